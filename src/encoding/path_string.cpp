#include "encoding/path_string.h"

#include <QStringDecoder>
#include <string>
#include <string_view>

#include "encoding/cp1251.h"

namespace kvorn {

namespace {

// One name of a path: UTF-8 as the system's names are meant to be; a name that is not (a
// folder from an archive made on Windows, in CP1251) shows in CP1251, in which every byte is
// a letter, rather than as a row of replacement marks.
QString NameText(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? FromCp1251(bytes) : text;
}

}  // namespace

QString PathToQString(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    const std::string_view bytes(reinterpret_cast<const char*>(utf8.data()), utf8.size());
    QString text;
    for (std::size_t start = 0;;) {
        const std::size_t end = bytes.find('/', start);
        text += NameText(bytes.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return text;
        text += QLatin1Char('/');
        start = end + 1;
    }
}

std::filesystem::path PathFromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // Qt writes "/" on every system; the program's paths use the system's own separator.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                               static_cast<std::size_t>(utf8.size())))
        .make_preferred();
}

}  // namespace kvorn
