#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

// A second start brings the running copy to the front: the first copy listens on a local
// socket of the user's own, named like its single-instance guard, and the second copy, after
// its message, asks there and ends.
namespace kvorn {

// The socket's name for the running executable: in the guard's directory of the user's own
// and after the guard's lock file; on Windows a pipe of the guard's name.
QString RaiseSocketName();

// The first copy's end of the socket: emits RaiseRequested for each request.
class RaiseServer : public QObject {
    Q_OBJECT
  public:
    // Listens at `name`; only this user may connect.
    explicit RaiseServer(const QString& name, QObject* parent = nullptr);
    bool IsListening() const;

  signals:
    void RaiseRequested();

  private:
    QLocalServer* server_;
};

// The second copy's request; true when the first copy took it.
bool RequestRaise(const QString& name);

}  // namespace kvorn
