#include "script_marking.h"

#include <QHelpEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextCharFormat>
#include <QToolTip>

#include "accessibility.h"
#include "encoding/cp1251.h"
#include "palette_colours.h"
#include "simulation/command_script.h"
#include "spin_edit.h"
#include "ui_text.h"

namespace kvorn {

namespace {

// The text between the blanks at either end of a line, where its mark is drawn.
std::pair<int, int> TrimmedSpan(const QString& text) {
    int first = 0;
    int last = static_cast<int>(text.size());
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return {first, last - first};
}

ScriptLineDiagnosis Diagnose(const QString& text) {
    // The calculation reads the CP1251 text; a character outside it reads as "?" there too.
    const std::string line = ToCp1251(text);
    return DiagnoseScriptLine(line);
}

// What is known of one line: its diagnosis, made when its text was last drawn, and the
// warning drawn with it. The warnings of the whole script are made from the kept diagnoses,
// so that an edit diagnoses only the lines it changed.
class LineData : public QTextBlockUserData {
  public:
    ScriptLineDiagnosis Diagnosis;
    ScriptLineWarning ShownWarning;
};

LineData* DataOf(const QTextBlock& block) { return static_cast<LineData*>(block.userData()); }

// What of a line the warnings depend on: a delivery's or a working switch's turn, and a
// switch's activity. Other changes of a line (a fault marked, a comment typed) leave the
// warnings of the script as they are.
struct WarningKey {
    ScriptLineKind Kind = ScriptLineKind::Ignored;
    std::int32_t Turn = 0;
    int Activity = 0;
    friend bool operator==(const WarningKey&, const WarningKey&) = default;
};

WarningKey KeyOf(const ScriptLineDiagnosis& line) {
    if (line.Kind != ScriptLineKind::Delivery && line.Kind != ScriptLineKind::Switch) return {};
    return {line.Kind, line.Turn, line.Activity};
}

}  // namespace

// Draws the marks block by block; QSyntaxHighlighter redraws a block whenever its text
// changes. Each block's state is its ScriptLineKind.
class ScriptHighlighter : public QSyntaxHighlighter {
  public:
    ScriptHighlighter(QTextDocument* document, ScriptLineMarking& marking)
        : QSyntaxHighlighter(document), marking_(marking) {
        // Each mark has a cue beside its colour: a fault a wavy underline, a warning a dashed
        // one, a line without effect italics.
        const QPalette palette = marking.script_->palette();
        const LineMarkColours faulty = FaultyLineColours(palette);
        faulty_.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        faulty_.setUnderlineColor(faulty.Underline);
        faulty_.setBackground(faulty.Background);
        const LineMarkColours warned = WarnedLineColours(palette);
        warned_.setUnderlineStyle(QTextCharFormat::DashUnderline);
        warned_.setUnderlineColor(warned.Underline);
        warned_.setBackground(warned.Background);
        withoutEffect_.setForeground(WithoutEffectText(palette));
        withoutEffect_.setFontItalic(true);
    }

    // The editor's document, and this with it, may go before the marking: from then on no
    // change of the document may reach the marking, which would ask this for redrawing.
    ~ScriptHighlighter() override {
        if (document()) QObject::disconnect(document(), nullptr, &marking_, nullptr);
    }

  protected:
    void highlightBlock(const QString& text) override {
        auto* data = static_cast<LineData*>(currentBlockUserData());
        const bool newLine = data == nullptr;
        if (newLine) {
            data = new LineData;
            setCurrentBlockUserData(data);
        }
        const WarningKey before = KeyOf(data->Diagnosis);
        data->Diagnosis = Diagnose(text);
        if (newLine || KeyOf(data->Diagnosis) != before) marking_.scriptChanged_ = true;
        // The warnings of the script before this edit; when the edit changed this line's
        // warning, the marking redraws the line once it has worked them out again.
        data->ShownWarning = marking_.WarningOf(currentBlock().blockNumber());
        const ScriptLineKind kind = data->Diagnosis.Kind;
        setCurrentBlockState(static_cast<int>(kind));
        const auto [start, length] = TrimmedSpan(text);
        if (kind == ScriptLineKind::Faulty) setFormat(start, length, faulty_);
        if (kind == ScriptLineKind::SwitchWithoutEffect) setFormat(start, length, withoutEffect_);
        if (data->ShownWarning.Kind != ScriptWarningKind::None) setFormat(start, length, warned_);
    }

  private:
    ScriptLineMarking& marking_;
    QTextCharFormat faulty_;
    QTextCharFormat warned_;
    QTextCharFormat withoutEffect_;
};

QString SwitchWithoutEffectTip() { return Ui("Эта строка ни на что не влияет"); }

ScriptLineMarking::ScriptLineMarking(QPlainTextEdit* script, SpinEditWidget* startTurn)
    : QObject(script),
      script_(script),
      startTurn_(startTurn),
      viewport_(script->viewport()),
      hint_(script->accessibleDescription()),
      highlighter_(new ScriptHighlighter(script->document(), *this)) {
    viewport_->installEventFilter(this);
    // The reason of the line under the caret reaches those who do not see the marks: it is
    // told to assistive tools as the memo's description, and Ctrl+F1 shows it at the caret.
    connect(script, &QPlainTextEdit::cursorPositionChanged, this,
            &ScriptLineMarking::DescribeCaretLine);
    auto* showReason = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1), script);
    showReason->setContext(Qt::WidgetShortcut);
    connect(showReason, &QShortcut::activated, this, &ScriptLineMarking::ShowCaretReason);
    // Connected after the highlighter, so that the changed lines are diagnosed first.
    connect(script->document(), &QTextDocument::contentsChange, this,
            &ScriptLineMarking::RefreshWarnings);
    connect(startTurn_, &QLineEdit::textChanged, this, &ScriptLineMarking::RefreshWarnings);
    RefreshWarnings();
}

ScriptLineMarking::~ScriptLineMarking() {
    // Still there when the marking goes first: it must not draw for a marking that is gone.
    delete highlighter_.data();
}

ScriptLineWarning ScriptLineMarking::WarningOf(int line) const {
    if (line < 0 || static_cast<std::size_t>(line) >= warnings_.size()) return {};
    return warnings_[static_cast<std::size_t>(line)];
}

void ScriptLineMarking::RefreshWarnings() {
    // Redrawing a line changes the document's formats, which is reported as a change too.
    if (refreshing_) return;
    QTextDocument* document = script_->document();
    // A calculation marks its faulty lines one by one, in a script of thousands of lines:
    // most changes leave every warning as it was, and are told apart cheaply.
    const std::int32_t startTurn = startTurn_->Value();
    if (!scriptChanged_ && document->blockCount() == warnedLineCount_ &&
        startTurn == warnedStartTurn_) {
        return;
    }
    refreshing_ = true;
    diagnoses_.clear();
    diagnoses_.reserve(static_cast<std::size_t>(document->blockCount()));
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A line not drawn yet (the first drawing of a new document comes later) is drawn now.
        if (!DataOf(block)) highlighter_->rehighlightBlock(block);
        diagnoses_.push_back(DataOf(block) ? DataOf(block)->Diagnosis : Diagnose(block.text()));
    }
    warnedStartTurn_ = startTurn;
    warnedLineCount_ = document->blockCount();
    warnings_ = WarnScriptLines(diagnoses_, warnedStartTurn_);
    std::size_t i = 0;
    for (QTextBlock block = document->begin(); block.isValid() && i < warnings_.size();
         block = block.next(), ++i) {
        const LineData* data = DataOf(block);
        if (!data || data->ShownWarning != warnings_[i]) highlighter_->rehighlightBlock(block);
    }
    scriptChanged_ = false;
    refreshing_ = false;
    DescribeCaretLine();
}

QString ScriptLineMarking::ReasonOf(const QTextBlock& block) const {
    const ScriptLineDiagnosis diagnosis = Diagnose(block.text());
    switch (diagnosis.Kind) {
        case ScriptLineKind::Faulty:
            return FromCp1251(diagnosis.Message);
        case ScriptLineKind::SwitchWithoutEffect:
            return SwitchWithoutEffectTip();
        default:
            return FromCp1251(
                ScriptWarningText(diagnosis, WarningOf(block.blockNumber()), warnedStartTurn_));
    }
}

QString ScriptLineMarking::CaretReason() const {
    return ReasonOf(script_->textCursor().block());
}

void ScriptLineMarking::DescribeCaretLine() {
    const QString reason = CaretReason();
    if (reason == describedReason_) return;
    describedReason_ = reason;
    const QString description =
        reason.isEmpty() ? hint_ : (hint_.isEmpty() ? reason : hint_ + QStringLiteral(". ") + reason);
    script_->setAccessibleDescription(description);
    AnnounceDescriptionChange(script_);
}

void ScriptLineMarking::ShowCaretReason() {
    const QString reason = CaretReason();
    const QRect caret = script_->cursorRect();
    QToolTip::showText(script_->viewport()->mapToGlobal(caret.bottomLeft()),
                       reason.isEmpty() ? Ui("В этой строке ничего не отмечено") : reason,
                       script_->viewport(), caret);
}

QString ScriptLineMarking::TipAt(const QPoint& viewportPos) const {
    const QTextBlock block = script_->cursorForPosition(viewportPos).block();
    if (!block.isValid()) return {};
    // The nearest line is found for any point; only a point on the line itself counts.
    const QRect line = script_->cursorRect(QTextCursor(block));
    if (viewportPos.y() < line.top() || viewportPos.y() > line.bottom()) return {};
    return ReasonOf(block);
}

bool ScriptLineMarking::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the filter also sees the events of the editor's destruction, when
    // the editor must no longer be asked for anything.
    if (event->type() == QEvent::ToolTip && watched == viewport_) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = TipAt(help->pos());
        // Elsewhere the memo's own hint shows, as before.
        if (tip.isEmpty()) return false;
        const QRect line = script_->cursorRect(script_->cursorForPosition(help->pos()));
        const QRect area(0, line.top(), script_->viewport()->width(), line.height());
        QToolTip::showText(help->globalPos(), tip, script_->viewport(), area);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kvorn
