#pragma once
#include <QLineEdit>
#include <cstdint>

class QToolButton;

namespace kvorn {

// The spin edit of the input grid: free text limited, while the player types, to the
// characters of a whole number (an optional leading "-", then digits), with no bounds, and
// up/down buttons and arrow keys that step the value by 1. A stock spin box does not fit:
// it rewrites a typed "007" and puts its last value back into an emptied field, where the
// program wants the text exactly as the player left it.
class SpinEditWidget : public QLineEdit {
    Q_OBJECT
  public:
    explicit SpinEditWidget(QWidget* parent = nullptr);

    // The text read as a whole number; 0 when it is not one.
    std::int32_t Value() const;
    // The text becomes the number in decimal.
    void SetValue(std::int32_t value);
    // Steps the value; the text is rewritten even when it was not a number (it reads as 0).
    void StepBy(int steps);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* MakeStepButton(Qt::ArrowType arrow, int steps);

    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace kvorn
