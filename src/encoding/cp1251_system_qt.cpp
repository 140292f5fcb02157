/*
 * Builds the byte-to-character table by giving Qt's decoder one byte at a time.
 */
#include <QStringDecoder>

#include "encoding/cp1251_system.h"

namespace kvorn {

std::optional<std::array<char16_t, 256>> SystemCp1251Characters() {
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid()) return std::nullopt;
    std::array<char16_t, 256> characters{};
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const QString decoded = decoder.decode(QByteArrayView(&c, 1));
        // An entry holds one UTF-16 unit, so an empty or longer result becomes NoCharacter.
        characters[byte] = decoded.size() == 1 ? decoded[0].unicode() : NoCharacter;
    }
    return characters;
}

}  // namespace kvorn
