#include "encoding/path_string.h"

#include <string>

#include "encoding/cp1251.h"

namespace kvorn {

QString PathToQString(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                             static_cast<qsizetype>(utf8.size()));
}

std::filesystem::path PathFromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // Qt writes "/" on every system; the program's paths use the system's own separator.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                               static_cast<std::size_t>(utf8.size())))
        .make_preferred();
}

QString ErrorMessageText(const PlatformError& error) {
    if (!error.File()) return FromCp1251(error.what());
    return FromCp1251(error.Before()) + PathToQString(*error.File()) + FromCp1251(error.After());
}

}  // namespace kvorn
