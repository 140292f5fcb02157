#include "encoding/cp1251.h"

#include "encoding/cp1251_table.h"

namespace kvorn {

QString FromCp1251(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) *out++ = QChar(Cp1251Character(c));
    return text;
}

// One "?" stands for each character the code page cannot hold; a character beyond the
// basic plane (a surrogate pair in the QString) is one character and gives one "?". Qt's
// encoder is not used: it writes 0x1A (or a zero byte, by its flags) for such a character.
std::string ToCp1251(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            bytes.push_back('?');
            ++i;
            continue;
        }
        // A lone surrogate has no byte either: the table gives "?".
        bytes.push_back(Cp1251Byte(ch.unicode()));
    }
    return bytes;
}

}  // namespace kvorn
