#include "common/threadpark.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

bool WaitFor(const std::function<bool()>& ok) {
  for (int i = 0; i < 2000 && !ok(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return ok();
}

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
  ASSERT_TRUE(WaitFor([&] { return a.nUnits > 0 && b.nUnits > 0; }));
  ParkThreads();
  ParkThreads();  // a second ask, as a nested service would
  ASSERT_TRUE(WaitFor([] { return ParkedThreads() == 2; }));
  // The asking thread passes its own point.
  ParkPoint();
  const int na = a.nUnits, nb = b.nUnits;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(a.nUnits, na);
  EXPECT_EQ(b.nUnits, nb);
  ReleaseThreads();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(a.nUnits, na);  // one ask is still open
  EXPECT_TRUE(ParkRequested());
  ReleaseThreads();
  EXPECT_FALSE(ParkRequested());
  EXPECT_TRUE(WaitFor([&] { return a.nUnits > na && b.nUnits > nb; }));
  EXPECT_EQ(ParkedThreads(), 0);
  ReleaseThreads();  // a release without an ask changes nothing
  EXPECT_FALSE(ParkRequested());
}

}  // namespace
