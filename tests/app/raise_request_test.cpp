// A second start asks the running copy to come forward through a local socket of the user's
// own; the copy that listens receives the request, and its window comes to the front.
#include "raise_request.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QString>

#include "platform/single_instance.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

using RaiseRequestTest = WindowTest;

TEST_F(RaiseRequestTest, TheRunningCopyReceivesTheRequestAndComesForward) {
    TempDir sockets;
    const QString name =
        QString::fromStdString(sockets.Dir() + "kvorn-instance-Kvorn_2.lock.raise");
    RaiseServer server(name);
    ASSERT_TRUE(server.IsListening());
    QObject::connect(&server, &RaiseServer::RaiseRequested, window_.get(),
                     &MainWindow::BringToFront);
    QSignalSpy requests(&server, &RaiseServer::RaiseRequested);

    window_->showMinimized();
    EXPECT_TRUE(RequestRaise(name));
    ASSERT_TRUE(requests.wait());
    EXPECT_EQ(requests.count(), 1);
    EXPECT_FALSE(window_->isMinimized());
    EXPECT_TRUE(window_->isVisible());

    // A second server in the same place (a copy that ended without closing its socket left
    // it behind) takes the place over.
    RaiseServer next(name);
    EXPECT_TRUE(next.IsListening());
    QSignalSpy later(&next, &RaiseServer::RaiseRequested);
    EXPECT_TRUE(RequestRaise(name));
    ASSERT_TRUE(later.wait());
}

TEST(RaiseSocketName, LiesBesideTheGuardsLockAndNoCopyListeningIsNoRequest) {
    const QString name = RaiseSocketName();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(name.startsWith(QString::fromStdString(LockDirectories().front())))
        << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral(".lock.raise"))) << name.toStdString();
    TempDir sockets;
    EXPECT_FALSE(RequestRaise(QString::fromStdString(sockets.Dir() + "nobody.raise")));
}

}  // namespace
}  // namespace kvorn::test
