// A second start asks the running copy to come forward through a local socket of the user's
// own; the copy that listens receives the request, and its window comes to the front.
#include "raise_request.h"

#include <gtest/gtest.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

// Connections that send nothing (the same user's, left open) are let go after a second,
// and never more than a few are held, so that they cannot use up the window's file
// descriptors; a second start's request still goes through afterwards.
TEST_F(RaiseRequestTest, IdleConnectionsAreClosedAndFewAreHeld) {
    TempDir sockets;
    const QString name = QString::fromStdString(sockets.Dir() + "idle.raise");
    RaiseServer server(name);
    ASSERT_TRUE(server.IsListening());
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 12; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(name);
        ASSERT_TRUE(idle.back()->waitForConnected(10000)) << i;
    }
    std::size_t most = 0;
    const bool allClosed = QTest::qWaitFor(
        [&] {
            most = std::max(most, server.OpenConnections());
            return std::all_of(idle.begin(), idle.end(), [](const auto& socket) {
                return socket->state() == QLocalSocket::UnconnectedState;
            });
        },
        30000);
    EXPECT_TRUE(allClosed) << "idle connections are kept open";
    EXPECT_LE(most, RaiseServer::MostConnections);
    EXPECT_EQ(server.OpenConnections(), 0u);

    QSignalSpy requests(&server, &RaiseServer::RaiseRequested);
    EXPECT_TRUE(RequestRaise(name));
    ASSERT_TRUE(requests.wait());
}

// The socket's name follows the executable name's bytes: two names that are not UTF-8 (a
// copy named in CP1251) get sockets of their own, and a long name one whose path fits a
// socket's, where a copy listens and takes the request.
TEST_F(RaiseRequestTest, EveryFileNameGetsASocketOfItsOwn) {
    const QString first = RaiseSocketNameFor("Kvorn_\xC8\xE3");
    const QString second = RaiseSocketNameFor("Kvorn_\xC8\xE4");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    const QString longName = RaiseSocketNameFor(std::string(240, 'K'));
    ASSERT_FALSE(longName.isEmpty());
    EXPECT_NE(longName, RaiseSocketNameFor(std::string(239, 'K') + "x"));
    for (const QString& name : {first, longName}) {
        RaiseServer server(name);
        ASSERT_TRUE(server.IsListening()) << name.toStdString();
        QSignalSpy requests(&server, &RaiseServer::RaiseRequested);
        EXPECT_TRUE(RequestRaise(name)) << name.toStdString();
        ASSERT_TRUE(requests.wait()) << name.toStdString();
        QLocalServer::removeServer(name);
    }
}

TEST(RaiseSocketName, LiesBesideTheGuardsLockAndNoCopyListeningIsNoRequest) {
    const QString name = RaiseSocketName();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(name.startsWith(QString::fromStdString(LockDirectories().front())))
        << name.toStdString();
    EXPECT_TRUE(name.contains(QStringLiteral("/kvorn-raise-"))) << name.toStdString();
    TempDir sockets;
    EXPECT_FALSE(RequestRaise(QString::fromStdString(sockets.Dir() + "nobody.raise")));
}

}  // namespace
}  // namespace kvorn::test
