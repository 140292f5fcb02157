#include "dialogs/icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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

// The offered sizes drawn only when first asked for, each state once: a window asks for one
// or two of them, and drawing every size from its SVG at every start took longer than
// building the rest of the window. Which size serves a request, and how it is scaled down
// to fit, is as for an icon of ready pixmaps.
class PictureEngine : public QIconEngine {
  public:
    PictureEngine(QString name, std::vector<int> sides) : name_(std::move(name)) {
        for (int side : sides) pictures_.push_back({side, {}, {}});
    }

    // False when the resources hold no such picture.
    bool DrawFirst() { return !Drawn(pictures_.front(), QIcon::Normal).isNull(); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize actual = Best(size).Side();
        if (actual.width() > size.width() || actual.height() > size.height()) {
            actual.scale(size, Qt::KeepAspectRatio);
        }
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap drawn = Drawn(Best(size), mode);
        const QSize actual = actualSize(size, mode, state);
        if (drawn.size() != actual) {
            drawn = drawn.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        return drawn;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const Picture& picture : pictures_) sizes.push_back(picture.Side());
        return sizes;
    }

    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new PictureEngine(*this); }

  private:
    struct Picture {
        int side;
        QPixmap normal, disabled;
        QSize Side() const { return {side, side}; }
    };

    // The smallest offered size that covers the request, else the largest.
    Picture& Best(const QSize& size) {
        const qint64 asked = qint64(size.width()) * size.height();
        Picture* best = &pictures_.front();
        for (Picture& picture : pictures_) {
            const qint64 a = qint64(best->side) * best->side;
            const qint64 b = qint64(picture.side) * picture.side;
            if ((std::min(a, b) >= asked ? std::min(a, b) : std::max(a, b)) == b) best = &picture;
        }
        return *best;
    }

    const QPixmap& Drawn(Picture& picture, QIcon::Mode mode) {
        if (picture.normal.isNull()) {
            picture.normal = QPixmap::fromImage(DrawPicture(name_, picture.Side(), false));
        }
        if (mode != QIcon::Disabled) return picture.normal;
        if (picture.disabled.isNull() && !picture.normal.isNull()) {
            picture.disabled = QPixmap::fromImage(Greyed(picture.normal.toImage()));
        }
        return picture.disabled;
    }

    QString name_;
    std::vector<Picture> pictures_;
};

QIcon IconOf(const QString& name, std::vector<int> sides) {
    auto engine = std::make_unique<PictureEngine>(name, std::move(sides));
    if (!engine->DrawFirst()) return {};
    return QIcon(engine.release());
}

}  // namespace

QIcon ToolIcon(const QString& name) {
    if (name.isEmpty() || name == QLatin1String("planet")) return {};
    return IconOf(name, {16, 20, 24, 32, 48});
}

QIcon ProgramIcon() { return IconOf(QStringLiteral("planet"), {16, 24, 32, 48, 64, 128, 256}); }

QPixmap ProgramPicture(const QSize& size, qreal devicePixelRatio) {
    QImage image = DrawPicture(QStringLiteral("planet"), size * devicePixelRatio, true);
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(image);
}

}  // namespace kvorn
