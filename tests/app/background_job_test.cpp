// Work on a thread of the job's own: what it hands over and its end come on the job's thread,
// in order; asked to stop it stops; abandoned or destroyed mid-run it is dropped safely.
#include "background_job.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <vector>

namespace kvorn::test {
namespace {

// Work that runs until it is asked to stop, reporting each round.
void UntilStopped(BackgroundJob& job, std::atomic<int>& rounds) {
    while (job.ReportProgress(static_cast<std::size_t>(++rounds % 100), 100)) {
        QThread::msleep(1);
    }
}

TEST(BackgroundJob, HandsOverOnItsOwnThreadInOrderThenFinishes) {
    BackgroundJob job(nullptr);
    std::vector<int> handed;
    bool onItsThread = true;
    QSignalSpy progress(&job, &BackgroundJob::ProgressChanged);
    QSignalSpy finished(&job, &BackgroundJob::Finished);
    job.Start([&job, &handed, &onItsThread] {
        for (int i = 0; i < 1000; ++i) {
            job.ReportProgress(static_cast<std::size_t>(i + 1), 1000);
            job.Post([&, i] {
                onItsThread = onItsThread && QThread::currentThread() == job.thread();
                handed.push_back(i);
            });
        }
    });
    EXPECT_TRUE(job.Running());
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_FALSE(job.Running());
    ASSERT_EQ(handed.size(), 1000u);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(handed[i], i);
    EXPECT_TRUE(onItsThread);
    // One report per percent: 0 % (the first 9 runs) to 100 %.
    ASSERT_EQ(progress.count(), 101);
    EXPECT_EQ(progress.last(), (QList<QVariant>{1000, 1000}));
    EXPECT_FALSE(job.Cancelled());
}

TEST(BackgroundJob, CancelledItStopsAndStillFinishes) {
    BackgroundJob job(nullptr);
    std::atomic<int> rounds{0};
    QSignalSpy finished(&job, &BackgroundJob::Finished);
    job.Start([&] { UntilStopped(job, rounds); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return rounds > 3; }, 30000));
    job.Cancel();
    EXPECT_TRUE(job.Stopped());
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_TRUE(job.Cancelled());
    EXPECT_FALSE(job.Running());
}

TEST(BackgroundJob, AbandonedItHandsOverNothingMoreAndGoesByItself) {
    auto* job = new BackgroundJob(nullptr);
    QPointer<BackgroundJob> alive(job);
    std::atomic<int> rounds{0};
    int handed = 0;
    QSignalSpy finished(job, &BackgroundJob::Finished);
    job->Start([job, &rounds, &handed] {
        while (!job->Stopped()) {
            job->Post([&handed] { ++handed; });
            ++rounds;
            QThread::msleep(1);
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return handed > 3; }, 30000));
    // Posts pile up meanwhile, not delivered yet: they go with the job.
    const int posted = rounds;
    while (rounds < posted + 20) QThread::msleep(1);
    job->Abandon();
    const int handedWhenAbandoned = handed;
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 30000));
    EXPECT_EQ(handed, handedWhenAbandoned);
    EXPECT_EQ(finished.count(), 0);
}

TEST(BackgroundJob, DestroyedMidRunItWaitsForItsThread) {
    std::atomic<int> rounds{0};
    std::atomic<bool> ended{false};
    {
        BackgroundJob job(nullptr);
        job.Start([&] {
            UntilStopped(job, rounds);
            ended = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return rounds > 3; }, 30000));
    }
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace kvorn::test
