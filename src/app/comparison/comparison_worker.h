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

#include "comparison/variant_comparison.h"

// The comparison's calculations (comparison/variant_comparison.h), away from the window's
// event handling: a planet with a few long variants would otherwise freeze the window for as
// long as they take.
namespace kvorn {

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
