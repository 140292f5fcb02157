#include "comparison_worker.h"

#include <QMetaObject>
#include <memory>
#include <new>
#include <utility>

namespace kvorn {

ComparisonWorker::ComparisonWorker(ComparisonRequest request, QObject* parent)
    : QObject(parent), request_(std::move(request)) {
    thread_ = std::thread([this] { Run(); });
}

ComparisonWorker::~ComparisonWorker() {
    cancelled_ = true;
    if (thread_.joinable()) thread_.join();
    // What the thread posted and was not delivered goes with this object.
}

void ComparisonWorker::Run() {
    // An exception leaving the thread would end the program: a lack of memory outside the
    // calculations ends the comparison with what it had.
    try {
        Compare();
    } catch (const std::bad_alloc&) {
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            running_ = false;
            if (cancelled_) {
                deleteLater();
            } else {
                emit Finished();
            }
        },
        Qt::QueuedConnection);
}

void ComparisonWorker::Compare() {
    // Everything found is handed over on the window's thread, where `this` lives; the
    // thread itself touches only the request and the flag.
    CompareVariants(
        request_,
        [this](std::size_t count) {
            QMetaObject::invokeMethod(
                this,
                [this, count] {
                    if (cancelled_) return;
                    count_ = static_cast<int>(count);
                    emit Listed(count_);
                },
                Qt::QueuedConnection);
        },
        [this](ComparedVariant&& compared) {
            auto handed = std::make_shared<ComparedVariant>(std::move(compared));
            QMetaObject::invokeMethod(
                this,
                [this, handed] {
                    if (cancelled_) return;
                    done_.push_back(std::move(*handed));
                    emit Progressed(++doneCount_, count_);
                },
                Qt::QueuedConnection);
        },
        [this] { return cancelled_.load(); });
}

void ComparisonWorker::Cancel() {
    if (cancelled_.exchange(true)) return;
    // A thread that has ended posts nothing more: nothing else would delete this.
    if (!running_) deleteLater();
}

std::vector<ComparedVariant> ComparisonWorker::TakeDone() { return std::exchange(done_, {}); }

}  // namespace kvorn
