#include "memo_control.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <stdexcept>

#include "encoding/cp1251.h"

namespace kvorn {

namespace {

// One line as the editor shows it. A line break inside a line would shift every later
// block against its line, so it is shown as a blank; the cache keeps the line as it is.
QString DisplayLine(const std::string& line) {
    QString text = FromCp1251(line);
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
    }
    return text;
}

}  // namespace

// Marks the program's own changes so that they do not count as the player's edits.
class PlainTextMemo::OwnEdit {
  public:
    explicit OwnEdit(PlainTextMemo& memo) : memo_(memo) { memo_.ownEdit_ = true; }
    ~OwnEdit() { memo_.ownEdit_ = false; }

  private:
    PlainTextMemo& memo_;
};

PlainTextMemo::PlainTextMemo(QPlainTextEdit* edit) : edit_(edit) {
    changed_ = QObject::connect(edit_->document(), &QTextDocument::contentsChanged, edit_, [this] {
        if (!ownEdit_) {
            stale_ = true;
            Changed();
        }
    });
    stale_ = true;
}

PlainTextMemo::~PlainTextMemo() { QObject::disconnect(changed_); }

void PlainTextMemo::Refresh() const {
    if (!stale_) return;
    lines_.clear();
    const QTextDocument* doc = edit_->document();
    lines_.reserve(static_cast<std::size_t>(doc->blockCount()));
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        lines_.push_back(ToCp1251(block.text()));
    }
    if (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
    shown_ = lines_.size();
    outdated_.clear();
    stale_ = false;
}

bool PlainTextMemo::EditorMatchesCache() const {
    // After the program's own writes the editor has one block more than lines (the empty
    // block after the last break); after the player's edits it may lack that last break.
    const auto blocks = static_cast<std::size_t>(edit_->document()->blockCount());
    return blocks == shown_ + 1 || (blocks == shown_ && shown_ > 0);
}

const std::vector<std::string>& PlainTextMemo::Lines() const {
    Refresh();
    return lines_;
}

void PlainTextMemo::WriteEditor() {
    QString text;
    for (const std::string& line : lines_) {
        text += DisplayLine(line);
        text += QLatin1Char('\n');
    }
    {
        OwnEdit own(*this);
        edit_->setPlainText(text);
    }
    shown_ = lines_.size();
    outdated_.clear();
}

void PlainTextMemo::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    stale_ = false;
    WriteEditor();
    Changed();
}

void PlainTextMemo::SetLine(std::size_t index, std::string line) {
    Refresh();
    if (index >= lines_.size()) throw std::out_of_range("PlainTextMemo::SetLine");
    lines_[index] = std::move(line);
    if (index < shown_) outdated_.push_back(index);
    if (!held_) CatchUp();
    Changed();
}

void PlainTextMemo::Add(std::string line) {
    Refresh();
    lines_.push_back(std::move(line));
    if (!held_) CatchUp();
    Changed();
}

void PlainTextMemo::Clear() { SetLines({}); }

void PlainTextMemo::Hold() { held_ = true; }

void PlainTextMemo::Release() {
    CatchUp();
    held_ = false;
}

void PlainTextMemo::CatchUp() {
    Refresh();
    if (shown_ == lines_.size() && outdated_.empty()) return;
    if (!EditorMatchesCache()) {
        WriteEditor();
        return;
    }
    QTextDocument* doc = edit_->document();
    OwnEdit own(*this);
    QTextCursor cursor(doc);
    // One edit block: the editor lays out what changed once, at its end, and the cursor
    // finds its column only when it is next moved.
    cursor.beginEditBlock();
    for (const std::size_t index : outdated_) {
        const QTextBlock block = doc->findBlockByNumber(static_cast<int>(index));
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(DisplayLine(lines_[index]));
    }
    const bool added = shown_ < lines_.size();
    if (added) {
        cursor.movePosition(QTextCursor::End);
        QString text;
        // The player may have removed the break after the last line.
        if (doc->lastBlock().length() > 1) text += QLatin1Char('\n');
        for (std::size_t i = shown_; i < lines_.size(); ++i) {
            text += DisplayLine(lines_[i]);
            text += QLatin1Char('\n');
        }
        cursor.insertText(text);
    }
    cursor.endEditBlock();
    shown_ = lines_.size();
    outdated_.clear();
    // The memo follows its newest line, so a growing table is seen growing.
    if (added) edit_->setTextCursor(cursor);
}

}  // namespace kvorn
