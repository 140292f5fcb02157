#pragma once
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QtGlobal>

namespace kvorn::test {

// Qt for Windows draws the offscreen platform's text with the fonts of one folder, the one
// QT_QPA_FONTDIR names (else a "fonts" folder beside Qt's libraries, which Qt does not ship),
// and without any font the widgets measure their text as nothing. The window's tests take
// the fonts the system has installed; elsewhere the platform asks fontconfig.
inline void UseTheSystemFontsOffscreen() {
#ifdef _WIN32
    if (!qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) return;
    const QString windows = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    qputenv("QT_QPA_FONTDIR",
            QDir::toNativeSeparators(windows + QStringLiteral("/Fonts")).toLocal8Bit());
#endif
}

}  // namespace kvorn::test
