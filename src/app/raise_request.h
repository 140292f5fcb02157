#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <deque>
#include <string>

class QLocalServer;
class QLocalSocket;

// A second start brings the running copy to the front: the first copy listens on a local
// socket of the user's own, named like its single-instance guard, and the second copy, after
// its message, asks there and ends.
namespace kvorn {

// The socket's name for the running executable (RaiseSocketNameFor its file name).
QString RaiseSocketName();
// The socket's name for the executable file name `guardName` (the system's bytes): in the
// first of the guard's directories of the user's own where its whole path fits a local
// socket's, named after the name's bytes (RaiseSocketFileName); empty when none will do. On
// Windows a pipe of the guard's name.
QString RaiseSocketNameFor(const std::string& guardName);

// The first copy's end of the socket: emits RaiseRequested for each request.
class RaiseServer : public QObject {
    Q_OBJECT
  public:
    // Listens at `name`; only this user may connect.
    explicit RaiseServer(const QString& name, QObject* parent = nullptr);
    bool IsListening() const;
    // The connections held open now: a connection that sends nothing within a second is
    // closed, and the oldest goes when a new one would make more than MostConnections.
    std::size_t OpenConnections() const;
    static constexpr std::size_t MostConnections = 4;

  signals:
    void RaiseRequested();

  private:
    void Hold(QLocalSocket* socket);
    QLocalServer* server_;
    std::deque<QPointer<QLocalSocket>> open_;  // oldest first
};

// The second copy's request; true when the first copy took it.
bool RequestRaise(const QString& name);

}  // namespace kvorn
