#include "dialogs/icons.h"

#include <QImage>
#include <initializer_list>

#include "dialogs/picture_source.h"

namespace kvorn {
namespace {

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

QIcon IconOf(const QString& name, std::initializer_list<int> sizes) {
    QIcon icon;
    for (int side : sizes) {
        const QImage image = DrawPicture(name, QSize(side, side), false);
        if (image.isNull()) return {};
        icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(Greyed(image)), QIcon::Disabled);
    }
    return icon;
}

}  // namespace

QIcon ToolIcon(const QString& name) {
    if (name.isEmpty() || name == "planet") return {};
    return IconOf(name, {16, 20, 24, 32, 48});
}

QIcon ProgramIcon() { return IconOf("planet", {16, 24, 32, 48, 64, 128, 256}); }

QPixmap ProgramPicture(const QSize& size, qreal devicePixelRatio) {
    QImage image = DrawPicture("planet", size * devicePixelRatio, true);
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(image);
}

}  // namespace kvorn
