/*
 * Counts nested asks under one mutex and holds arriving workers on a condition variable until the
 * count is back at 0.
 */
#include "common/threadpark.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

std::atomic<int> g_nParkAsks{0};

namespace {
std::mutex g_lock;
std::condition_variable g_released;
std::thread::id g_asker;
int g_nParked = 0;
}  // namespace

void ParkThreads() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_asker = std::this_thread::get_id();
  ++g_nParkAsks;
}

void ReleaseThreads() {
  {
    std::lock_guard<std::mutex> lock(g_lock);
    // A release without an ask changes nothing; with two asks standing, the first release leaves 1
    // and wakes nobody.
    if (g_nParkAsks == 0 || --g_nParkAsks > 0) return;
    g_asker = std::thread::id();
  }
  g_released.notify_all();
}

void ParkAndWait() {
  std::unique_lock<std::mutex> lock(g_lock);
  if (g_asker == std::this_thread::get_id()) return;
  ++g_nParked;
  // The predicate is tested again after each wake-up, so a spurious one lets no thread through.
  g_released.wait(lock, [] { return g_nParkAsks.load() == 0; });
  --g_nParked;
}

int ParkedThreads() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_nParked;
}
