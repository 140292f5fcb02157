#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <vector>

#include "simulation/script_warnings.h"

class QPlainTextEdit;
class QPoint;
class QTextBlock;

namespace kvorn {

class ScriptHighlighter;
class SpinEditWidget;

// The live marking of the command script while the player types: a line that a calculation
// would mark has a wavy red underline, a line that a calculation accepts but that can never
// act (its turn is never played, or the same switch stands earlier) a dashed amber one, a
// switch line that would change nothing is dimmed and italic, and the tooltip of each tells
// why (so does Ctrl+F1 at the caret, and the memo's accessible description). It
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

    // Why the line under the caret is marked (as its tooltip says), or nothing.
    QString CaretReason() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The warnings depend on the whole script and the start turn: they are worked out
    // afresh after every change of either, and the lines whose warning changed are redrawn.
    void RefreshWarnings();
    QString ReasonOf(const QTextBlock& block) const;
    // The memo's description is its hint followed by the reason of the caret's line.
    void DescribeCaretLine();
    void ShowCaretReason();

    QPlainTextEdit* script_;
    SpinEditWidget* startTurn_;
    QObject* viewport_;
    QString hint_;
    QString describedReason_;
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
