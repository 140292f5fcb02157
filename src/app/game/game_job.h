#pragma once
#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

// The game window's work away from its event handling: the overview's calculations and the
// import of a table of many planets would freeze the window for as long as they take.
namespace kvorn {

// One piece of work on a thread of its own. Its progress and its end reach the thread of
// `this` (the window's) through the signals. Destroying it cancels it and waits for its
// thread: at worst the end of the one planet under way.
class GameJob : public QObject {
    Q_OBJECT
  public:
    using Work = std::function<void(GameJob& job)>;
    GameJob(Work work, QObject* parent);
    ~GameJob() override;
    GameJob(const GameJob&) = delete;
    GameJob& operator=(const GameJob&) = delete;

    // The work stops at its next step; Finished still comes.
    void Cancel() { cancelled_.store(true); }
    bool Cancelled() const { return cancelled_.load(); }
    // From the work: `done` of `total` steps are done.
    void Report(int done, int total) { emit Progressed(done, total); }

  signals:
    void Progressed(int done, int total);
    void Finished();

  private:
    std::atomic<bool> cancelled_{false};
    std::thread thread_;
};

}  // namespace kvorn
