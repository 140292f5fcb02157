#pragma once
#include <QObject>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "comparison/stored_variants.h"
#include "comparison/variant_summary.h"
#include "form/memory_form.h"

// The comparison's calculations, away from the window's event handling: a planet with a few
// long variants would otherwise freeze the window for as long as they take. The calculations
// are the ones kvorn-calc --summary runs; nothing of Qt reaches them.
namespace kvorn {

// One variant of the planet as the comparison lists it.
struct ComparedVariant {
    StoredVariant Variant;
    VariantSummary Summary;
    // The planet's size at the end: the last row's with terraforming, else the stored one;
    // empty for a variant that could not be loaded.
    std::string EndSize;
};

// What one comparison needs of the main window, taken when it starts: the worker never
// looks at the window's state, which the player goes on changing meanwhile.
struct ComparisonRequest {
    // The current variant's directory, ending in the separator.
    std::filesystem::path Current;
    double MaxSizePlanet = 2500.0;
    // The window's separators for the starting values; 0 for ".".
    char DecimalSeparator = 0;
    char GroupSeparator = 0;
};

// Lists the variants beside `request.Current`, then calculates them one by one, calling
// `done` after each, in the list's order. `stopped` is asked before each variant and between
// two turns of a run: once it answers true, the comparison ends without another call.
// The window's worker runs it on its thread; tests run it directly for the expected result.
void CompareVariants(const ComparisonRequest& request,
                     const std::function<void(std::size_t count)>& listed,
                     const std::function<void(ComparedVariant&&)>& done,
                     const std::function<bool()>& stopped);

// One comparison on a thread of its own. What it finds is handed to the thread of `this`
// (the window's) through its signals; a cancelled comparison hands over nothing more.
// Destroying it cancels it and waits for its thread: at worst the end of the one variant
// being loaded.
class ComparisonWorker : public QObject {
    Q_OBJECT
  public:
    ComparisonWorker(ComparisonRequest request, QObject* parent);
    ~ComparisonWorker() override;
    ComparisonWorker(const ComparisonWorker&) = delete;
    ComparisonWorker& operator=(const ComparisonWorker&) = delete;

    // Nothing more is handed over; the thread stops at its next turn or variant. A cancelled
    // worker deletes itself once its thread has ended.
    void Cancel();
    bool Cancelled() const { return cancelled_.load(); }
    bool Running() const { return running_; }

    // The variants taken off the thread so far, in the list's order.
    std::vector<ComparedVariant> TakeDone();

  signals:
    // The variants were listed: `count` will be calculated.
    void Listed(int count);
    // One more variant is done (TakeDone holds it).
    void Progressed(int done, int count);
    // Every variant is done; not after Cancel.
    void Finished();

  private:
    void Run();
    void Compare();

    ComparisonRequest request_;
    std::atomic<bool> cancelled_{false};
    bool running_ = true;
    int count_ = 0;
    int doneCount_ = 0;
    std::vector<ComparedVariant> done_;
    std::thread thread_;
};

}  // namespace kvorn
