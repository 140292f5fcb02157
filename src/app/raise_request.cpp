#include "raise_request.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>

#include "encoding/path_string.h"
#include "platform/process.h"
#include "platform/single_instance.h"

namespace kvorn {

namespace {

// What the second copy sends; anything else is ignored.
const QByteArray RaiseWord = QByteArrayLiteral("raise\n");
constexpr int WaitMilliseconds = 2000;
// A second start sends its word at once; a connection that does not is let go, so that
// connections left idle cannot use up the window's file descriptors.
constexpr int IdleMilliseconds = 1000;
#ifndef _WIN32
// The longest socket path a listening socket can take: the 108 bytes of sockaddr_un less
// its terminating zero, and less the 8 bytes that a private socket's temporary directory
// beside its place adds while it is set up.
constexpr std::size_t LongestSocketPath = 107 - 8;
#endif

std::string RunningGuardName() {
    // The guard's own name for this executable, as the guard spells it.
    const std::filesystem::path executable = RunningExecutablePath();
    if (executable.empty()) {
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8().toStdString();
    }
    const std::u8string bytes = executable.filename().u8string();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

QString RaiseSocketName() { return RaiseSocketNameFor(RunningGuardName()); }

QString RaiseSocketNameFor(const std::string& guardName) {
#ifdef _WIN32
    return QString::fromUtf8(LockFileName(guardName)) + QStringLiteral(".raise");
#else
    // A directory of the user's alone: nobody else can put a socket of that name there. Qt
    // takes a socket's name as text, so only a path that is UTF-8 reaches it unchanged.
    for (const std::string& dir : LockDirectories()) {
        const std::string path = dir + RaiseSocketFileName(guardName);
        const QString name = QString::fromUtf8(path);
        if (path.size() <= LongestSocketPath && name.toUtf8().toStdString() == path) return name;
    }
    return {};
#endif
}

RaiseServer::RaiseServer(const QString& name, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    if (name.isEmpty()) return;
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Left behind by a copy that ended without closing it: this copy holds the guard now.
    QLocalServer::removeServer(name);
    if (!server_->listen(name)) return;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) Hold(socket);
    });
}

void RaiseServer::Hold(QLocalSocket* socket) {
    std::erase_if(open_, [](const QPointer<QLocalSocket>& held) { return held.isNull(); });
    while (open_.size() >= MostConnections) {
        if (QLocalSocket* oldest = open_.front()) {
            oldest->abort();
            oldest->deleteLater();
        }
        open_.pop_front();
    }
    open_.emplace_back(socket);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->bytesAvailable() < RaiseWord.size()) return;
        if (socket->read(RaiseWord.size()) == RaiseWord) emit RaiseRequested();
        socket->disconnectFromServer();
    });
    QTimer::singleShot(IdleMilliseconds, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}

std::size_t RaiseServer::OpenConnections() const {
    return static_cast<std::size_t>(
        std::count_if(open_.begin(), open_.end(),
                      [](const QPointer<QLocalSocket>& held) { return !held.isNull(); }));
}

bool RaiseServer::IsListening() const { return server_->isListening(); }

bool RequestRaise(const QString& name) {
    if (name.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(WaitMilliseconds)) return false;
    socket.write(RaiseWord);
    const bool sent = socket.waitForBytesWritten(WaitMilliseconds);
    socket.disconnectFromServer();
    return sent;
}

}  // namespace kvorn
