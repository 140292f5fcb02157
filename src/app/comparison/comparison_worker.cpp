#include "comparison_worker.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace kvorn {

ComparisonWorker::ComparisonWorker(ComparisonRequest request, QObject* parent)
    : BackgroundJob(parent) {
    // The thread has the request to itself; everything found is handed over on the window's
    // thread, where `this` lives.
    Start([this, request = std::move(request)] {
        CompareVariants(
            request,
            [this](std::size_t count) {
                Post([this, count] {
                    count_ = static_cast<int>(count);
                    emit Listed(count_);
                });
            },
            [this](ComparedVariant&& compared) {
                auto handed = std::make_shared<ComparedVariant>(std::move(compared));
                Post([this, handed] {
                    done_.push_back(std::move(*handed));
                    emit Progressed(++doneCount_, count_);
                });
            },
            [this] { return Stopped(); });
    });
}

std::vector<ComparedVariant> ComparisonWorker::TakeDone() { return std::exchange(done_, {}); }

}  // namespace kvorn
