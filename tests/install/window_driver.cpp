// Plays a player's part in an installed window, for the end-to-end test of the package
// (scripts/check-package). Loaded into the real program with LD_PRELOAD, so the program
// itself carries no test code: once the main window shows, it writes what the window
// loaded to stderr ("drive: NAME=VALUE"), then, with KVORN_DRIVE=calculate, names the
// planet $KVORN_DRIVE_PLANET, ticks the autosave, presses Calculate and waits for the run
// to end; in every case it then closes the window as the player would.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

namespace {

constexpr int PollMilliseconds = 50;
constexpr qint64 GiveUpMilliseconds = 30000;

void Tell(const char* name, const QString& value) {
    std::fprintf(stderr, "drive: %s=%s\n", name, value.toUtf8().constData());
}

QWidget* ShownMainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("Form1") && window->isVisible()) return window;
    }
    return nullptr;
}

template <class T>
T* Control(QWidget* form, const char* name) {
    T* control = form->findChild<T*>(QLatin1String(name));
    if (!control) Tell("missing", QLatin1String(name));
    return control;
}

void CloseWhenTheRunHasEnded(QWidget* form, QElapsedTimer clock) {
    auto* calculate = Control<QToolButton>(form, "SpeedButton1");
    auto* table = Control<QPlainTextEdit>(form, "Memo1");
    const bool ended = calculate && table && calculate->isEnabled() && !table->document()->isEmpty();
    if (!ended && clock.elapsed() < GiveUpMilliseconds) {
        QTimer::singleShot(PollMilliseconds, form, [form, clock] { CloseWhenTheRunHasEnded(form, clock); });
        return;
    }
    Tell("Memo1.lines", table ? QString::number(table->document()->blockCount()) : QString());
    form->close();
}

void Drive() {
    QWidget* form = ShownMainWindow();
    if (!form) {
        QTimer::singleShot(PollMilliseconds, Drive);
        return;
    }
    auto* planet = Control<QLineEdit>(form, "EditNameP");
    auto* autosave = Control<QCheckBox>(form, "CheckBox2");
    if (!planet || !autosave) {
        form->close();
        return;
    }
    Tell("EditNameP", planet->text());
    Tell("CheckBox2", autosave->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (qEnvironmentVariable("KVORN_DRIVE") != QLatin1String("calculate")) {
        form->close();
        return;
    }
    planet->setText(qEnvironmentVariable("KVORN_DRIVE_PLANET"));
    autosave->setChecked(true);
    if (auto* calculate = Control<QToolButton>(form, "SpeedButton1")) calculate->click();
    QElapsedTimer clock;
    clock.start();
    CloseWhenTheRunHasEnded(form, clock);
}

// Runs when the program creates its application object; the window comes later.
void StartDriving() { QTimer::singleShot(0, Drive); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriving)
