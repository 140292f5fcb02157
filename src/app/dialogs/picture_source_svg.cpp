/*
 * Draws a named SVG from the program's resources into a new transparent image, and gives a null
 * image when the file is absent or does not parse.
 */
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "dialogs/picture_source.h"

// A static library's resources are linked in only when something refers to them.
static void InitKvornIconResources() { Q_INIT_RESOURCE(icons); }

namespace kvorn {

QImage DrawPicture(const QString& name, const QSize& size, bool keepAspect) {
    static const bool registered = [] {
        InitKvornIconResources();
        return true;
    }();
    (void)registered;
    const QString path = QStringLiteral(":/kvorn/icons/") + name + QStringLiteral(".svg");
    if (!QFile::exists(path)) return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    // Unless this is set, the renderer stretches the drawing over the whole image, whatever its
    // own proportions.
    if (keepAspect) renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

}  // namespace kvorn
