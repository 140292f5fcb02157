#pragma once
#include <QString>
#include <QWidget>

namespace kvorn {

// A one-line label that always holds its full text and shows as much of it as fits, with
// an ellipsis in the middle when it is too wide (the start and the end of a path are the
// parts a reader needs). The full text is the tooltip while the label is shortened.
class ElidedLabel : public QWidget {
    Q_OBJECT
  public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The text as drawn at the label's present width.
    QString DisplayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void UpdateToolTip();

    QString text_;
};

}  // namespace kvorn
