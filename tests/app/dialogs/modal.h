#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace kvorn::test {

// Runs `action` on the modal window once one is shown; the caller then enters the modal
// call. Should none appear, the test fails. Should the window still be open long after the
// action, the test fails and the window is closed, so that the run goes on.
inline void WhenModal(std::function<void(QWidget*)> action, int timeoutMs = 10000) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            QTimer::singleShot(timeoutMs, modal, [modal] {
                if (modal->isVisible() && QApplication::activeModalWidget() == modal) {
                    ADD_FAILURE() << "modal window left open: "
                                  << modal->objectName().toStdString();
                    modal->close();
                }
            });
            action(modal);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
        }
    });
    timer->start();
}

}  // namespace kvorn::test
