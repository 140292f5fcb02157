#pragma once
#include <QGroupBox>

namespace kvorn {

// A group box whose width is set by its contents, not by its caption: when it is narrower
// than the caption, the caption ends in an ellipsis and the full caption is the tooltip.
// The command script's group is laid out narrower than its caption, and the player can
// drag it narrower still.
class ElidedGroupBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit ElidedGroupBox(const QString& title, QWidget* parent = nullptr);

    // The caption as drawn at the present width.
    QString DisplayedTitle() const;

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void UpdateToolTip();
};

}  // namespace kvorn
