#include "dialogs/dialog_fonts.h"

#include <QStringList>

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
