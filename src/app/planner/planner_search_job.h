#pragma once
#include <cstddef>
#include <functional>

#include "background_job.h"

// One search of the planner on a thread of its own (BackgroundJob), so that the window stays
// responsive: the work gets a progress callback that reports and may stop it, and its end is
// handed back to the window's thread.
namespace kvorn {

class PlannerSearchJob : public BackgroundJob {
    Q_OBJECT
  public:
    // `work` runs on the job's thread; it calls the given callback after each run with the
    // runs done and expected, and stops when it answers false. `finished` then runs on the
    // thread of `this`, after Cancel too.
    using Progress = std::function<bool(std::size_t done, std::size_t total)>;
    PlannerSearchJob(std::function<void(const Progress&)> work, std::function<void()> finished,
                     QObject* parent);
};

}  // namespace kvorn
