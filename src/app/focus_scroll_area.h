#pragma once
#include <QScrollArea>

namespace kvorn {

// A scroll area that keeps the whole of the control with the keyboard focus in view, however
// the focus came to it (Tab, Shift+Tab, a click, the program), not just its text cursor.
class FocusScrollArea : public QScrollArea {
    Q_OBJECT
  public:
    explicit FocusScrollArea(QWidget* parent = nullptr);
    ~FocusScrollArea() override;

    // Scrolls just far enough for all of `child` to be seen.
    void ShowWhole(QWidget* child);

  protected:
    bool focusNextPrevChild(bool next) override;

  private:
    QMetaObject::Connection focusChanged_;
};

}  // namespace kvorn
