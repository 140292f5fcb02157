#include <QFile>
#include <QPainter>
#include <array>

#include "dialogs/picture_source.h"

// The PNG copies are rendered from the SVGs at build time, at the sizes the window asks for
// ("<name>-<side>.png", square). Another size is scaled smoothly from the next larger copy.
static void InitKvornIconResources() { Q_INIT_RESOURCE(icons_png); }

namespace kvorn {
namespace {

constexpr std::array<int, 9> RenderedSides{16, 20, 24, 32, 48, 64, 128, 256, 512};

QString CopyFor(const QString& name, int side) {
    int chosen = RenderedSides.back();
    for (int rendered : RenderedSides) {
        if (rendered >= side) {
            chosen = rendered;
            break;
        }
    }
    return QStringLiteral(":/kvorn/icons/") + name + QLatin1Char('-') + QString::number(chosen) +
           QStringLiteral(".png");
}

}  // namespace

QImage DrawPicture(const QString& name, const QSize& size, bool keepAspect) {
    static const bool registered = [] {
        InitKvornIconResources();
        return true;
    }();
    (void)registered;
    const QString path = CopyFor(name, qMax(size.width(), size.height()));
    if (!QFile::exists(path)) return {};
    const QImage copy(path);
    if (copy.isNull()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QImage scaled = copy.scaled(
        size, keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&image);
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2,
                      scaled);
    return image;
}

}  // namespace kvorn
