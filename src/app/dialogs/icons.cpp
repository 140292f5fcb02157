#include "dialogs/icons.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <initializer_list>

// A static library's resources are linked in only when something refers to them.
static void InitKvornIconResources() { Q_INIT_RESOURCE(icons); }

namespace kvorn {
namespace {

void EnsureResources() {
    static const bool registered = [] {
        InitKvornIconResources();
        return true;
    }();
    (void)registered;
}

QString ResourcePath(const QString& name) { return ":/kvorn/icons/" + name + ".svg"; }

QImage Render(QSvgRenderer& renderer, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The disabled picture: the shapes stay recognisable, in light greys, a little faded.
QImage Greyed(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int grey = 96 + qGray(pixel) * 55 / 100;
            line[x] = qRgba(grey, grey, grey, qAlpha(pixel) * 3 / 4);
        }
    }
    return image;
}

QIcon IconFromSvg(const QString& path, std::initializer_list<int> sizes) {
    EnsureResources();
    if (!QFile::exists(path)) return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    QIcon icon;
    for (int side : sizes) {
        const QImage image = Render(renderer, QSize(side, side));
        icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(Greyed(image)), QIcon::Disabled);
    }
    return icon;
}

}  // namespace

QIcon ToolIcon(const QString& name) {
    if (name.isEmpty() || name == "planet") return {};
    return IconFromSvg(ResourcePath(name), {16, 20, 24, 32, 48});
}

QIcon ProgramIcon() { return IconFromSvg(ResourcePath("planet"), {16, 24, 32, 48, 64, 128, 256}); }

QPixmap ProgramPicture(const QSize& size, qreal devicePixelRatio) {
    EnsureResources();
    QSvgRenderer renderer(ResourcePath("planet"));
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(image);
}

}  // namespace kvorn
