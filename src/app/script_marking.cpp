#include "script_marking.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QToolTip>

#include "encoding/cp1251.h"
#include "simulation/command_script.h"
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

}  // namespace

// Draws the marks block by block; QSyntaxHighlighter redraws a block whenever its text
// changes. Each block's state is its ScriptLineKind.
class ScriptHighlighter : public QSyntaxHighlighter {
  public:
    explicit ScriptHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
        faulty_.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        faulty_.setUnderlineColor(QColor(0xE0, 0x00, 0x00));
        faulty_.setBackground(QColor(0xE8, 0xB4, 0xB4));
        withoutEffect_.setForeground(QColor(0x68, 0x68, 0x68));
        withoutEffect_.setFontItalic(true);
    }

  protected:
    void highlightBlock(const QString& text) override {
        const ScriptLineKind kind = Diagnose(text).Kind;
        setCurrentBlockState(static_cast<int>(kind));
        const auto [start, length] = TrimmedSpan(text);
        if (kind == ScriptLineKind::Faulty) setFormat(start, length, faulty_);
        if (kind == ScriptLineKind::SwitchWithoutEffect) setFormat(start, length, withoutEffect_);
    }

  private:
    QTextCharFormat faulty_;
    QTextCharFormat withoutEffect_;
};

QString SwitchWithoutEffectTip() { return Ui("Эта строка ни на что не влияет"); }

ScriptLineMarking::ScriptLineMarking(QPlainTextEdit* script)
    : QObject(script),
      script_(script),
      viewport_(script->viewport()),
      highlighter_(new ScriptHighlighter(script->document())) {
    viewport_->installEventFilter(this);
}

QString ScriptLineMarking::TipAt(const QPoint& viewportPos) const {
    const QTextBlock block = script_->cursorForPosition(viewportPos).block();
    if (!block.isValid()) return {};
    // The nearest line is found for any point; only a point on the line itself counts.
    const QRect line = script_->cursorRect(QTextCursor(block));
    if (viewportPos.y() < line.top() || viewportPos.y() > line.bottom()) return {};
    const ScriptLineDiagnosis diagnosis = Diagnose(block.text());
    switch (diagnosis.Kind) {
        case ScriptLineKind::Faulty:
            return FromCp1251(diagnosis.Message);
        case ScriptLineKind::SwitchWithoutEffect:
            return SwitchWithoutEffectTip();
        default:
            return {};
    }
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
