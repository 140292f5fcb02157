#include "dialogs/dialog_fonts.h"

#include <QStringList>
#include <initializer_list>

namespace kvorn {
namespace {

QFont MakeFont(const QStringList& families, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The families' names are ASCII.
QStringList Families(std::initializer_list<const char*> families) {
    QStringList names;
    for (const char* family : families) names << QLatin1String(family);
    return names;
}

}  // namespace

QStringList WindowFamilies() {
    // Liberation Sans keeps Arial's widths, which are close to those of MS Sans Serif; the
    // wider DejaVu Sans that fontconfig would pick first could clip the fixed labels.
#ifdef _WIN32
    const char* first = "Microsoft Sans Serif";
#else
    const char* first = "MS Sans Serif";
#endif
    return Families(
        {first, "Liberation Sans", "Arial", "Nimbus Sans", "DejaVu Sans", "sans-serif"});
}

QFont DialogFont(int pixelSize, bool bold) { return MakeFont(WindowFamilies(), pixelSize, bold); }

QFont ArialFont(int pixelSize, bool bold) {
    return MakeFont(Families({"Arial", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"}), pixelSize,
                    bold);
}

}  // namespace kvorn
