#include "note_characters.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "encoding/cp1251.h"
#include "message_boxes.h"

namespace kvorn {

namespace {

// A character of `text` that the code page cannot hold: where it starts and how many UTF-16
// units it takes.
struct Foreign {
    int at;
    int length;
};

// The conversion writes one "?" for each character it cannot hold, so its bytes go along with
// the characters one by one. The document's paragraph separators are line ends, kept as such.
std::vector<Foreign> ForeignCharacters(const QString& text) {
    std::vector<Foreign> foreign;
    const std::string bytes = ToCp1251(text);
    std::size_t byte = 0;
    for (int i = 0; i < text.size(); ++byte) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() &&
                          text[i + 1].isLowSurrogate();
        const int length = pair ? 2 : 1;
        const bool lost = byte < bytes.size() && bytes[byte] == '?' && text[i] != u'?' &&
                          text[i] != QChar::ParagraphSeparator;
        if (lost) foreign.push_back({i, length});
        i += length;
    }
    return foreign;
}

class NoteKeeper : public QObject {
  public:
    explicit NoteKeeper(QPlainTextEdit* memo) : QObject(memo), memo_(memo) {
        connect(memo->document(), &QTextDocument::contentsChange, this, &NoteKeeper::Changed);
    }

  private:
    void Changed(int position, int /*removed*/, int added) {
        if (busy_ || added <= 0) return;
        QTextDocument* document = memo_->document();
        QTextCursor cursor(document);
        // The document's last position is its closing separator, which no cursor selects.
        const int end = std::min(position + added, document->characterCount() - 1);
        if (end <= position) return;
        cursor.setPosition(position);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        const std::vector<Foreign> foreign = ForeignCharacters(cursor.selectedText());
        if (foreign.empty()) return;

        busy_ = true;
        // Part of the player's own edit: one undo takes back the typing and the "?" together.
        cursor.joinPreviousEditBlock();
        // From the last one back, so that the places of the others stay as they were.
        for (auto it = foreign.rbegin(); it != foreign.rend(); ++it) {
            cursor.setPosition(position + it->at);
            cursor.setPosition(position + it->at + it->length, QTextCursor::KeepAnchor);
            cursor.insertText(QStringLiteral("?"));
        }
        cursor.endEditBlock();
        busy_ = false;

        if (told_) return;
        told_ = true;
        // Not inside the document's change: the box runs an event loop of its own.
        QTimer::singleShot(0, this, [this] {
            ShowMessageBox(memo_, QString::fromUtf8(NoteCharactersMessage));
        });
    }

    QPlainTextEdit* memo_;
    bool busy_ = false;
    bool told_ = false;
};

}  // namespace

void KeepNoteToCp1251(QPlainTextEdit* memo) { new NoteKeeper(memo); }

}  // namespace kvorn
