#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRect>
#include <QSettings>
#include <QTest>
#include <memory>
#include <string>

#include "form/session.h"
#include "main_window.h"
#include "modal_closer.h"
#include "temp_dir.h"

namespace kvorn::test {

// "x,y wxh", for messages that say where a window stands.
inline std::string RectText(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// The chart and the comparison are windows of their own, no children of the main window.
inline QWidget* ShownWindow(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name) && window->isVisible()) return window;
    }
    return nullptr;
}

// A main window whose home directory is a fresh temporary directory, shown and active, with
// its modal boxes answered by a ModalCloser. The user's layout settings are a fresh directory
// too, so that no test finds the windows where another one left them.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(userConfig_.Path().string()));
        window_ = std::make_unique<MainWindow>(QString::fromStdString(home_.Dir() + "Kvorn_2"));
        window_->CreateDialogs();
        window_->show();
        window_->activateWindow();
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    void TearDown() override {
        // Destroyed without closing: FormCloseQuery is tested where it is meant to run.
        window_.reset();
    }

    template <class T>
    T* Find(const char* name) const {
        T* widget = window_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The eight fields that "from Clipboard" fills, as the window shows them.
    struct ImportedFields {
        QString planet, name, size, res, pop, ind, cap, col;
    };
    void ExpectImportedFields(const ImportedFields& f) const {
        EXPECT_EQ(Find<QLineEdit>("SEPlanet")->text(), f.planet);
        EXPECT_EQ(Find<QLineEdit>("EditNameP")->text(), f.name);
        EXPECT_EQ(Find<QLineEdit>("EditSize")->text(), f.size);
        EXPECT_EQ(Find<QLineEdit>("EditRes")->text(), f.res);
        EXPECT_EQ(Find<QLineEdit>("EditPop")->text(), f.pop);
        EXPECT_EQ(Find<QLineEdit>("EditIND")->text(), f.ind);
        EXPECT_EQ(Find<QLineEdit>("EditCAP")->text(), f.cap);
        EXPECT_EQ(Find<QLineEdit>("EditCOL")->text(), f.col);
    }

    MainForm& Form() { return window_->CurrentSession().Form; }
    Session& CurrentSession() { return window_->CurrentSession(); }

    TempDir home_;
    TempDir userConfig_;
    ModalCloser closer_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace kvorn::test
