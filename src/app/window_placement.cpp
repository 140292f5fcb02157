#include "window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QSplitter>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kvorn {

namespace {

const QString GeometryKey = QStringLiteral("geometry");

// Empty: the user's own file.
QString& LayoutFile() {
    static QString file;
    return file;
}

// The splitters that belong to `window` itself, not to a window of its own inside it (the
// chart window is the main window's child).
QList<QSplitter*> OwnSplitters(const QWidget* window) {
    QList<QSplitter*> own;
    for (QSplitter* splitter : window->findChildren<QSplitter*>()) {
        if (splitter->window() == window && !splitter->objectName().isEmpty()) {
            own.push_back(splitter);
        }
    }
    return own;
}

// Stores the window's placement when it is closed, once it has been seen: a window created
// but never shown has nothing of the user's to keep.
class PlacementKeeper : public QObject {
  public:
    explicit PlacementKeeper(QWidget* window) : QObject(window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            if (event->type() == QEvent::Show) shown_ = true;
            if (event->type() == QEvent::Close && shown_) SaveWindowPlacement(window_);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* window_;
    bool shown_ = false;
};

// The screen a window at `geometry` lands on: the one it covers most, else the one nearest
// to its middle (a window stored far off every screen), else the primary one.
QScreen* LandingScreen(const QRect& geometry) {
    QScreen* landing = nullptr;
    qint64 covered = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry() & geometry;
        const qint64 area = qint64(common.width()) * common.height();
        if (!common.isEmpty() && area > covered) {
            landing = screen;
            covered = area;
        }
    }
    if (landing) return landing;
    const QPoint middle(int((qint64(geometry.left()) + geometry.right()) / 2),
                        int((qint64(geometry.top()) + geometry.bottom()) / 2));
    qint64 nearest = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect bounds = screen->geometry();
        const qint64 dx = std::max({qint64(bounds.left()) - middle.x(),
                                    qint64(middle.x()) - bounds.right(), qint64(0)});
        const qint64 dy = std::max({qint64(bounds.top()) - middle.y(),
                                    qint64(middle.y()) - bounds.bottom(), qint64(0)});
        if (nearest < 0 || dx * dx + dy * dy < nearest) {
            landing = screen;
            nearest = dx * dx + dy * dy;
        }
    }
    return landing ? landing : QGuiApplication::primaryScreen();
}

// The frame the desktop puts round `window`. Its native window is made for it (it would be
// at the first showing anyway): a platform that knows the frame before the window is shown
// says so then; one that learns it from the desktop later gives none, and the desktop fits
// the frame in itself.
QMargins ExpectedFrame(QWidget* window) {
    window->winId();
    if (const QWindow* handle = window->windowHandle()) {
        const QMargins margins = handle->frameMargins();
        if (margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 &&
            margins.bottom() >= 0) {
            return margins;
        }
    }
    return {};
}

// The frame to keep inside the screen with `window`. A desktop that puts the frame round a
// window only once it is up (X11's window managers) tells none before: then a title bar and
// a border as the style draws them are kept free, so that the title bar, which the player
// moves the window by, never lies above the screen.
QMargins FrameToFit(QWidget* window) {
    const QMargins known = ExpectedFrame(window);
    if (!known.isNull() || (window->windowFlags() & Qt::FramelessWindowHint)) return known;
    const QStyle* style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(border, title, border, border);
}

// A stored geometry is a file of the user's: left by a larger screen or by a screen now gone,
// or edited by hand (a window of 2,000,000,000 pixels would be opened as large as the system
// allows, and take gigabytes). The window keeps its place and size where they fit; else it is
// made no larger than the usable area of the screen it lands on and moved inside it.
void FitIntoScreen(QWidget* window) {
    const QRect stored = window->geometry();
    QScreen* screen = LandingScreen(stored);
    if (!screen) return;
    const QRect area = screen->availableGeometry().marginsRemoved(FrameToFit(window));
    const QSize size = stored.size().boundedTo(area.size()).expandedTo(window->minimumSize());
    // Right and bottom first: a window whose minimum is larger than the screen keeps its top
    // left corner (its title bar) in view.
    const int x = std::max(area.left(), std::min(stored.left(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(stored.top(), area.bottom() + 1 - size.height()));
    const QRect fitted(QPoint(x, y), size);
    if (fitted != stored) window->setGeometry(fitted);
}

}  // namespace

void UseLayoutFile(const QString& file) { LayoutFile() = file; }

std::unique_ptr<QSettings> UserLayoutSettings() {
    if (!LayoutFile().isEmpty()) {
        return std::make_unique<QSettings>(LayoutFile(), QSettings::IniFormat);
    }
    // An INI file on every system (not the registry), in the user's configuration directory.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Kvorn"), QStringLiteral("Kvorn_2"));
}

bool RestoreWindowPlacement(QWidget* window) {
    const std::unique_ptr<QSettings> settings = UserLayoutSettings();
    settings->beginGroup(window->objectName());
    const QByteArray geometry = settings->value(GeometryKey).toByteArray();
    if (geometry.isEmpty() || !window->restoreGeometry(geometry)) return false;
    // A maximised window is fitted too: its normal size is the one it gets back.
    const Qt::WindowStates state = window->windowState();
    const Qt::WindowStates filling = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (state & filling) window->setWindowState(state & ~filling);
    FitIntoScreen(window);
    if (state & filling) window->setWindowState(state);
    for (QSplitter* splitter : OwnSplitters(window)) {
        const QByteArray sizes = settings->value(splitter->objectName()).toByteArray();
        if (!sizes.isEmpty()) splitter->restoreState(sizes);
    }
    return true;
}

void SaveWindowPlacement(const QWidget* window) {
    const std::unique_ptr<QSettings> settings = UserLayoutSettings();
    settings->beginGroup(window->objectName());
    settings->setValue(GeometryKey, window->saveGeometry());
    for (const QSplitter* splitter : OwnSplitters(window)) {
        settings->setValue(splitter->objectName(), splitter->saveState());
    }
}

bool KeepWindowPlacement(QWidget* window) {
    window->installEventFilter(new PlacementKeeper(window));
    return RestoreWindowPlacement(window);
}

}  // namespace kvorn
