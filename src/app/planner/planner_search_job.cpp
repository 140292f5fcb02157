#include "planner_search_job.h"

#include <QMetaObject>
#include <QPointer>

namespace kvorn {

PlannerSearchJob::PlannerSearchJob(std::function<void(const Progress&)> work,
                                   std::function<void()> finished, QObject* parent)
    : QObject(parent), finished_(std::move(finished)) {
    thread_ = std::thread([this, work = std::move(work)] {
        work([this](std::size_t done, std::size_t total) {
            // One report per percent is plenty for a progress bar.
            const int percent = total ? static_cast<int>(done * 100 / std::max(done, total)) : 0;
            if (shownDone_.exchange(percent) != percent) {
                emit ProgressChanged(static_cast<int>(done), static_cast<int>(total));
            }
            return !cancelled_.load();
        });
        QMetaObject::invokeMethod(
            this, [this] { finished_(); }, Qt::QueuedConnection);
    });
}

PlannerSearchJob::~PlannerSearchJob() {
    cancelled_ = true;
    if (thread_.joinable()) thread_.join();
}

}  // namespace kvorn
