#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <vector>

#include "simulation/script_warnings.h"

class QPlainTextEdit;
class QPoint;

namespace kvorn {

class ScriptHighlighter;
class SpinEditWidget;

// The live marking of the command script while the player types: a line that a calculation
// would mark is underlined in red, a line that a calculation accepts but that can never act
// (its turn is never played, or the same switch stands earlier) is underlined in amber, a
// switch line that would change nothing is dimmed, and the tooltip of each tells why. It
// only draws: the text stays exactly as typed, and only a calculation marks lines in it.
class ScriptLineMarking : public QObject {
    Q_OBJECT
  public:
    // `startTurn` is the field of the turn a calculation starts from; the warnings follow it.
    ScriptLineMarking(QPlainTextEdit* script, SpinEditWidget* startTurn);
    ~ScriptLineMarking() override;

    // The tooltip of the script line at `viewportPos` (a point of the editor's viewport):
    // the message a calculation would write after " -> ", why the line never acts, a note
    // for a switch without effect, or nothing for any other line and outside the lines.
    QString TipAt(const QPoint& viewportPos) const;

    // The warning of line `line` (counted from 0) as it is shown now.
    ScriptLineWarning WarningOf(int line) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The warnings depend on the whole script and the start turn: they are worked out
    // afresh after every change of either, and the lines whose warning changed are redrawn.
    void RefreshWarnings();

    QPlainTextEdit* script_;
    SpinEditWidget* startTurn_;
    QObject* viewport_;
    QPointer<ScriptHighlighter> highlighter_;
    std::vector<ScriptLineDiagnosis> diagnoses_;
    std::vector<ScriptLineWarning> warnings_;
    std::int32_t warnedStartTurn_ = 0;
    int warnedLineCount_ = -1;
    // Set by the highlighter when a line was added or its turn, activity or kind of command
    // changed since the warnings were worked out.
    bool scriptChanged_ = true;
    bool refreshing_ = false;

    friend class ScriptHighlighter;
};

// The tooltip of a switch line that would change nothing.
QString SwitchWithoutEffectTip();

}  // namespace kvorn
