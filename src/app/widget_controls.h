#pragma once
#include <QMetaObject>
#include <string>

#include "form/controls.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The controls of the form over real widgets. Texts cross the encoding boundary here: the
// widgets hold Unicode, the program CP1251.
namespace kvorn {

class SpinEditWidget;

class LineEditControl : public TextControl {
  public:
    explicit LineEditControl(QLineEdit* edit) : edit_(edit) {}
    std::string Text() const override;
    void SetText(const std::string& text) override;

  private:
    QLineEdit* edit_;
};

class LabelControl : public TextControl {
  public:
    explicit LabelControl(QLabel* label) : label_(label) {}
    std::string Text() const override;
    void SetText(const std::string& text) override;

  private:
    QLabel* label_;
};

class SpinEditControl : public SpinEdit {
  public:
    explicit SpinEditControl(SpinEditWidget* spin) : spin_(spin) {}
    std::string Text() const override;
    void SetText(const std::string& text) override;

  private:
    SpinEditWidget* spin_;
};

// Every change of state runs the state-changed handler, the program's own changes too (a
// loaded variant must update the heading as a click does).
class CheckBoxControl : public CheckBox {
  public:
    explicit CheckBoxControl(QCheckBox* box);
    ~CheckBoxControl() override;
    CheckBoxControl(const CheckBoxControl&) = delete;
    CheckBoxControl& operator=(const CheckBoxControl&) = delete;

    bool Checked() const override;
    void SetChecked(bool checked) override;

  private:
    QCheckBox* box_;
    QMetaObject::Connection toggled_;
};

}  // namespace kvorn
