#include "comparison_worker.h"

#include <QMetaObject>
#include <memory>
#include <new>
#include <utility>

#include "settings/files.h"

namespace kvorn {

namespace {

// Thrown between two turns of a run that is no longer wanted; it passes the calculation's
// own error handling, which knows only the platform's errors and a lack of memory.
struct ComparisonStopped {};

std::string EndSizeOf(const ComparedVariant& compared) {
    const VariantSummary& summary = compared.Summary;
    const bool terraforming = summary.Table.Layout == ResultTableLayout::WithSizeAndRes;
    if (terraforming && !summary.Table.Rows.empty()) return summary.Table.Rows.back().Size.Text;
    // Without terraforming the size never changes: the stored one.
    if (summary.Line.Variant.empty()) return std::string();
    return IniReadString(compared.Variant.Dir / SettingsFileName, "CONST", "SIZE", "");
}

}  // namespace

void CompareVariants(const ComparisonRequest& request,
                     const std::function<void(std::size_t count)>& listed,
                     const std::function<void(ComparedVariant&&)>& done,
                     const std::function<bool()>& stopped) {
    if (stopped()) return;
    std::vector<StoredVariant> variants = StoredVariantsBeside(request.Current);
    if (stopped()) return;
    listed(variants.size());
    // Each variant is calculated as the window would calculate it: the window's decimal
    // separator for the starting values and its size ceiling.
    MemoryPlatform platform;
    platform.FixedDecimalSeparator = request.DecimalSeparator;
    platform.FixedGroupSeparator = request.GroupSeparator;
    platform.OnProcessEvents = [&stopped] {
        if (stopped()) throw ComparisonStopped{};
    };
    for (StoredVariant& variant : variants) {
        if (stopped()) return;
        ComparedVariant compared;
        compared.Variant = std::move(variant);
        try {
            compared.Summary =
                SummarizeVariant(compared.Variant.Dir, request.MaxSizePlanet, platform);
            compared.EndSize = EndSizeOf(compared);
        } catch (const ComparisonStopped&) {
            return;
        } catch (const std::bad_alloc&) {
            // The calculation turns its own lack of memory into its error; this is what is
            // left around it. What was calculated goes, so that the line finds room.
            compared.Summary = VariantSummary{};
            compared.Summary.Failed = true;
            compared.Summary.Failure = PlatformError(OutOfMemoryText);
            compared.Summary.Line.Note = OutOfMemoryText;
            compared.EndSize.clear();
        }
        done(std::move(compared));
    }
}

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
