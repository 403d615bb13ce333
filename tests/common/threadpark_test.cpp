#include "common/threadpark.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/support/test_support.h"

namespace {

using testing_support::WaitUntil;

// A worker counting units of work with a park point between them.
struct cWorker {
  std::atomic<int> nUnits{0};
  std::atomic<bool> bStop{false};
  std::thread thread{[this] {
    while (!bStop) {
      ++nUnits;
      ParkPoint();
    }
  }};
  ~cWorker() {
    bStop = true;
    thread.join();
  }
};

TEST(ThreadPark, WorkersWaitAtTheirPointUntilEveryAskIsReleased) {
  cWorker a, b;
  ASSERT_TRUE(WaitUntil([&] { return a.nUnits > 0 && b.nUnits > 0; }));
  ParkThreads();
  ParkThreads();  // a second ask, as a nested service would
  ASSERT_TRUE(WaitUntil([] { return ParkedThreads() == 2; }));
  // The asking thread passes its own point.
  ParkPoint();
  const int na = a.nUnits, nb = b.nUnits;
  // Nothing counts while they are parked. A worker let through would count again at once:
  // 100 ms is many thousands of its units and several of a busy scheduler's rounds.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(a.nUnits, na);
  EXPECT_EQ(b.nUnits, nb);
  ReleaseThreads();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // as long again, for the same reason
  EXPECT_EQ(a.nUnits, na);  // one ask is still open
  EXPECT_TRUE(ParkRequested());
  ReleaseThreads();
  EXPECT_FALSE(ParkRequested());
  EXPECT_TRUE(WaitUntil([&] { return a.nUnits > na && b.nUnits > nb; }));
  EXPECT_EQ(ParkedThreads(), 0);
  ReleaseThreads();  // a release without an ask changes nothing
  EXPECT_FALSE(ParkRequested());
}

}  // namespace
