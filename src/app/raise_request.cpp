#include "raise_request.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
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

}  // namespace

QString RaiseSocketName() {
    // The guard's own name for this executable, as the guard spells it.
    const std::filesystem::path executable = RunningExecutablePath();
    std::string guardName;
    if (!executable.empty()) {
        const std::u8string bytes = executable.filename().u8string();
        guardName.assign(bytes.begin(), bytes.end());
    } else {
        guardName =
            QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8().toStdString();
    }
    const QString file = QString::fromUtf8(LockFileName(guardName)) + QStringLiteral(".raise");
#ifdef _WIN32
    return file;
#else
    // A directory of the user's alone: nobody else can put a socket of that name there.
    const std::vector<std::string> dirs = LockDirectories();
    if (dirs.empty()) return {};
    return QString::fromUtf8(dirs.front()) + file;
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
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->bytesAvailable() < RaiseWord.size()) return;
                if (socket->read(RaiseWord.size()) == RaiseWord) emit RaiseRequested();
                socket->disconnectFromServer();
            });
        }
    });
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
