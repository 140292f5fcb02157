#pragma once
#include <QLabel>
#include <QPointer>

class QPlainTextEdit;

namespace kvorn {

// The column heading Label10 above the result table: its text starts where the table's
// text starts inside the memo and moves with the table when the memo is scrolled sideways,
// so that each heading stays over its column. The heading may be wider than the window;
// it is cut off then, as the table is.
class TableHeading : public QLabel {
    Q_OBJECT
  public:
    explicit TableHeading(const QString& text, QWidget* parent = nullptr);

    // The memo whose columns the heading stands over.
    void FollowMemo(QPlainTextEdit* memo);

    // Where the heading's first character is drawn, in the heading's own coordinates.
    int TextLeft() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPointer<QPlainTextEdit> memo_;
};

}  // namespace kvorn
