#pragma once
#include <QObject>
#include <QString>

class QPlainTextEdit;
class QPoint;

namespace kvorn {

class ScriptHighlighter;

// The live marking of the command script while the player types: a line that a calculation
// would mark is underlined in red, a switch line that would change nothing is dimmed, and
// the tooltip of either tells why. It only draws: the text stays exactly as typed, and
// only a calculation marks lines in it.
class ScriptLineMarking : public QObject {
    Q_OBJECT
  public:
    explicit ScriptLineMarking(QPlainTextEdit* script);

    // The tooltip of the script line at `viewportPos` (a point of the editor's viewport):
    // the message a calculation would write after " -> ", a note for a switch without
    // effect, or nothing for any other line and outside the lines.
    QString TipAt(const QPoint& viewportPos) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPlainTextEdit* script_;
    QObject* viewport_;
    ScriptHighlighter* highlighter_;
};

// The tooltip of a switch line that would change nothing.
QString SwitchWithoutEffectTip();

}  // namespace kvorn
