/*
 * Passes texts and the check state straight between the form's controls and their widgets, keeping
 * no copy; texts are converted on each call.
 */
#include "widget_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "encoding/cp1251.h"
#include "spin_edit.h"

namespace kvorn {

std::string LineEditControl::Text() const { return ToCp1251(edit_->text()); }
void LineEditControl::SetText(const std::string& text) { edit_->setText(FromCp1251(text)); }

std::string LabelControl::Text() const { return ToCp1251(label_->text()); }
void LabelControl::SetText(const std::string& text) { label_->setText(FromCp1251(text)); }

std::string SpinEditControl::Text() const { return ToCp1251(spin_->text()); }
void SpinEditControl::SetText(const std::string& text) { spin_->setText(FromCp1251(text)); }

CheckBoxControl::CheckBoxControl(QCheckBox* box) : box_(box) {
    // Qt emits toggled only on an actual change, so setting the same state again notifies nobody.
    toggled_ = QObject::connect(box_, &QCheckBox::toggled, box_, [this] { NotifyStateChanged(); });
}

// The lambda holds this and box_ may outlive the control, so the link must be cut here.
CheckBoxControl::~CheckBoxControl() { QObject::disconnect(toggled_); }

bool CheckBoxControl::Checked() const { return box_->isChecked(); }
void CheckBoxControl::SetChecked(bool checked) { box_->setChecked(checked); }

}  // namespace kvorn
