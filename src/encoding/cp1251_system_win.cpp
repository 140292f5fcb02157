#include <windows.h>

#include "encoding/cp1251_system.h"

namespace kvorn {

std::optional<std::array<char16_t, 256>> SystemCp1251Characters() {
    std::array<char16_t, 256> characters{};
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        wchar_t unit = 0;
        // Strict: a byte the table does not define fails instead of becoming a default.
        if (::MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &c, 1, &unit, 1) == 1) {
            characters[byte] = static_cast<char16_t>(unit);
        } else if (::GetLastError() == ERROR_INVALID_PARAMETER) {
            return std::nullopt;  // no such code page on this system
        } else {
            characters[byte] = NoCharacter;
        }
    }
    return characters;
}

}  // namespace kvorn
