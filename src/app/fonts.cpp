#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "dialogs/dialog_fonts.h"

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

// The narrow faces first: the tool bar's captions were laid out for a narrow face.
QFont WindowFont() { return DialogFont(11); }

}  // namespace kvorn
