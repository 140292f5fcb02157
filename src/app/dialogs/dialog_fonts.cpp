#include "dialogs/dialog_fonts.h"

#include <QStringList>
#include <initializer_list>

namespace kvorn {
namespace {

// The families' names are ASCII.
QFont MakeFont(std::initializer_list<const char*> families, int pixelSize, bool bold) {
    QStringList names;
    for (const char* family : families) names << QLatin1String(family);
    QFont font;
    font.setFamilies(names);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

QFont DialogFont(int pixelSize, bool bold) {
    // Liberation Sans keeps Arial's widths, which are close to those of MS Sans Serif; the
    // wider DejaVu Sans that fontconfig would pick first could clip the fixed labels.
    return MakeFont({"MS Sans Serif", "Liberation Sans", "Arial", "Nimbus Sans", "DejaVu Sans"},
                    pixelSize, bold);
}

QFont ArialFont(int pixelSize, bool bold) {
    return MakeFont({"Arial", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"}, pixelSize, bold);
}

}  // namespace kvorn
