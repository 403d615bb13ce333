#include "common/sharedjob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "tests/support/test_support.h"

namespace {

using testing_support::WaitUntil;

// The waiter lets go while the job still runs (a game thread ended by force while a stage
// read held up by the disk goes on): the read answers later and writes its result into
// what it shares, which lives until then and goes with the thread.
TEST(SharedJob, AJobThatAnswersAfterItsWaiterIsGoneWritesIntoWhatLivesWithItsThread) {
  std::atomic<bool> bRunning{false}, bAnswer{false};
  std::weak_ptr<cSharedJob> watch;
  std::thread reader;
  {
    auto job = std::make_shared<cSharedJob>([&] {
      bRunning = true;
      WaitUntil([&] { return bAnswer.load(); });
      return 7;
    });
    watch = job;
    void* lpShare = cSharedJob::ShareForThread(job);
    reader = std::thread(cSharedJob::RunThreadShare, lpShare);
    ASSERT_TRUE(WaitUntil([&] { return bRunning.load(); }));
  }
  EXPECT_FALSE(watch.expired()) << "the job went with its waiter";
  bAnswer = true;
  reader.join();
  EXPECT_TRUE(watch.expired()) << "the job outlived its thread";
}

TEST(SharedJob, TheWaiterReadsTheResultOnceTheJobHasFinished) {
  for (int want : {0, 1, -2}) {
    auto job = std::make_shared<cSharedJob>([want] { return want; });
    std::thread t(cSharedJob::RunThreadShare, cSharedJob::ShareForThread(job));
    t.join();
    EXPECT_TRUE(job->Finished());
    EXPECT_EQ(job->Result(), want);
    EXPECT_EQ(job.use_count(), 1) << "the thread kept its share";
  }
}

TEST(SharedJob, AShareNoThreadTookIsGivenBack) {
  auto job = std::make_shared<cSharedJob>([] { return 1; });
  cSharedJob::DropThreadShare(cSharedJob::ShareForThread(job));
  EXPECT_EQ(job.use_count(), 1);
  EXPECT_FALSE(job->Finished());
}

}  // namespace
