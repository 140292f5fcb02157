#include "window_placement.h"

#include <QEvent>
#include <QSettings>
#include <QSplitter>
#include <QWidget>

namespace kvorn {

namespace {

const QString GeometryKey = QStringLiteral("geometry");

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

}  // namespace

std::unique_ptr<QSettings> UserLayoutSettings() {
    // An INI file on every system (not the registry), in the user's configuration directory.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Kvorn"), QStringLiteral("Kvorn_2"));
}

bool RestoreWindowPlacement(QWidget* window) {
    const std::unique_ptr<QSettings> settings = UserLayoutSettings();
    settings->beginGroup(window->objectName());
    const QByteArray geometry = settings->value(GeometryKey).toByteArray();
    if (geometry.isEmpty() || !window->restoreGeometry(geometry)) return false;
    for (QSplitter* splitter : OwnSplitters(window)) {
        const QByteArray state = settings->value(splitter->objectName()).toByteArray();
        if (!state.isEmpty()) splitter->restoreState(state);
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
