/*
 * Picks the faces for the window's general text and for its fixed-pitch text, with sizes in pixels
 * so that they do not follow the screen's DPI.
 */
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace kvorn {

QString FixedPitchFamily() {
    const QStringList families = QFontDatabase::families();
    // The order is the preference: the first face installed wins, whatever the case of its
    // installed name.
    for (const char* wanted : {"Courier New", "Liberation Mono"}) {
        if (families.contains(QString::fromLatin1(wanted), Qt::CaseInsensitive)) {
            return QString::fromLatin1(wanted);
        }
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QFont FixedPitchFont(int pixelSize, bool bold) {
    // Looked up once and then kept, so a font installed while the program runs is not noticed. The
    // first call needs the QGuiApplication to exist.
    static const QString family = FixedPitchFamily();
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont WindowFont() {
    QFont font;
    // The narrow faces first: the tool bar's captions were laid out for a narrow face.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

}  // namespace kvorn
