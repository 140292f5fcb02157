#pragma once
#include <QObject>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>

// Work on a thread of its own, so that the window stays responsive while it runs: a flag that
// asks it to stop, its progress, what it hands over and its end all reach the thread of the
// job (the window's) through queued calls. The comparison of variants, the planner's
// searches, the game's overview and import run on it; so does whatever next takes longer
// than a click should.
namespace kvorn {

class BackgroundJob : public QObject {
    Q_OBJECT
  public:
    explicit BackgroundJob(QObject* parent);
    // Stops the work and waits for its thread; nothing more is handed over. The work must not
    // use the members of a class derived from this one: they are gone by then.
    ~BackgroundJob() override;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Runs `work` on the job's thread; once per job.
    void Start(std::function<void()> work);

    // For the work, on the job's thread. Whether it has been asked to stop.
    bool Stopped() const { return cancelled_.load(); }
    // `done` of `total`: ProgressChanged, at most once per percent. Answers whether the work
    // goes on (not Stopped()).
    bool ReportProgress(std::size_t done, std::size_t total);
    // Runs `deliver` on the thread of `this`, unless the job is cancelled by then.
    void Post(std::function<void()> deliver);

    // For the owner, on the thread of `this`. Asks the work to stop; Finished still comes.
    void Cancel() { cancelled_ = true; }
    // Asks the work to stop and hands over nothing more, Finished neither: the job deletes
    // itself once its thread has ended.
    void Abandon();
    bool Cancelled() const { return cancelled_.load(); }
    // Until Finished (or, abandoned, until the end of its thread).
    bool Running() const { return running_; }

  signals:
    void ProgressChanged(int done, int total);
    // The work has returned, stopped or not; not after Abandon.
    void Finished();

  private:
    std::atomic<bool> cancelled_{false};
    std::atomic<int> shownPercent_{-1};
    bool abandoned_ = false;
    bool running_ = false;
    std::thread thread_;
};

}  // namespace kvorn
