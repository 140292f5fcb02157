#pragma once
#include <vector>

#include "background_job.h"
#include "comparison/variant_comparison.h"

// The comparison's calculations (comparison/variant_comparison.h), away from the window's
// event handling: a planet with a few long variants would otherwise freeze the window for as
// long as they take.
namespace kvorn {

// One comparison on a thread of its own (BackgroundJob). What it finds is handed to the
// thread of `this` (the window's) through its signals; an abandoned comparison hands over
// nothing more. Destroying it stops it and waits for its thread: at worst the end of the one
// variant being loaded.
class ComparisonWorker : public BackgroundJob {
    Q_OBJECT
  public:
    ComparisonWorker(ComparisonRequest request, QObject* parent);

    // The variants taken off the thread so far, in the list's order.
    std::vector<ComparedVariant> TakeDone();

  signals:
    // The variants were listed: `count` will be calculated.
    void Listed(int count);
    // One more variant is done (TakeDone holds it).
    void Progressed(int done, int count);

  private:
    int count_ = 0;
    int doneCount_ = 0;
    std::vector<ComparedVariant> done_;
};

}  // namespace kvorn
