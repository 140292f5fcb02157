#pragma once
#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

// One search of the planner on a thread of its own, so that the window stays responsive:
// the work gets a progress callback that reports and may stop it, and its end is handed
// back to the window's thread.
namespace kvorn {

class PlannerSearchJob : public QObject {
    Q_OBJECT
  public:
    // `work` runs on the job's thread; it calls the given callback after each run with the
    // runs done and expected, and stops when it answers false. `finished` then runs on the
    // thread of `this`.
    using Progress = std::function<bool(std::size_t done, std::size_t total)>;
    PlannerSearchJob(std::function<void(const Progress&)> work, std::function<void()> finished,
                     QObject* parent);
    // Stops the work and waits for its thread.
    ~PlannerSearchJob() override;

    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }

  signals:
    void ProgressChanged(int done, int total);

  private:
    std::atomic<bool> cancelled_{false};
    std::atomic<int> shownDone_{-1};
    std::function<void()> finished_;
    std::thread thread_;
};

}  // namespace kvorn
