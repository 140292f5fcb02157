/*
 * Starts the given work on the job's thread with a callback that passes on progress and the answer
 * whether to continue.
 */
#include "planner_search_job.h"

#include <utility>

namespace kvorn {

PlannerSearchJob::PlannerSearchJob(std::function<void(const Progress&)> work,
                                   std::function<void()> finished, QObject* parent)
    : BackgroundJob(parent) {
    // Connected before the start, so that the end of a very short work is not missed.
    connect(this, &BackgroundJob::Finished, this, std::move(finished));
    Start([this, work = std::move(work)] {
        work([this](std::size_t done, std::size_t total) { return ReportProgress(done, total); });
    });
}

}  // namespace kvorn
