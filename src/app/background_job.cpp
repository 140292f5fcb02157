#include "background_job.h"

#include <QMetaObject>
#include <algorithm>
#include <exception>
#include <utility>

namespace kvorn {

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob() {
    cancelled_ = true;
    if (thread_.joinable()) thread_.join();
    // What the thread posted and was not delivered goes with this object.
}

void BackgroundJob::Start(std::function<void()> work) {
    running_ = true;
    thread_ = std::thread([this, work = std::move(work)] {
        // An exception leaving the thread would end the program: the work reports its own
        // failures, and anything else (a lack of memory) ends it with what it had.
        try {
            work();
        } catch (const std::exception&) {
        }
        QMetaObject::invokeMethod(
            this,
            [this] {
                running_ = false;
                if (abandoned_) {
                    deleteLater();
                } else {
                    emit Finished();
                }
            },
            Qt::QueuedConnection);
    });
}

bool BackgroundJob::ReportProgress(std::size_t done, std::size_t total) {
    // One report per percent is plenty for a progress bar.
    const int percent = total ? static_cast<int>(done * 100 / std::max(done, total)) : 0;
    if (!Stopped() && shownPercent_.exchange(percent) != percent) {
        emit ProgressChanged(static_cast<int>(done), static_cast<int>(total));
    }
    return !Stopped();
}

void BackgroundJob::Post(std::function<void()> deliver) {
    QMetaObject::invokeMethod(
        this,
        [this, deliver = std::move(deliver)] {
            if (!Cancelled()) deliver();
        },
        Qt::QueuedConnection);
}

void BackgroundJob::Abandon() {
    cancelled_ = true;
    if (abandoned_) return;
    abandoned_ = true;
    // A thread that has ended posts nothing more: nothing else would delete this.
    if (!running_) deleteLater();
}

}  // namespace kvorn
