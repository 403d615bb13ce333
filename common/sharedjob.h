// A job run on a thread of its own, and what that thread writes when the job ends. The
// thread and whoever waits for it each hold a share, so it lives as long as the longer of
// the two: a waiter ended by force, or one that stops waiting, leaves it to the thread,
// and a thread that could not be ended keeps it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

class cSharedJob {
 public:
  explicit cSharedJob(std::function<int()> job) : m_job(std::move(job)) {}
  cSharedJob(const cSharedJob&) = delete;
  cSharedJob& operator=(const cSharedJob&) = delete;

  int Result() const { return m_nResult.load(); }
  bool Finished() const { return m_bFinished.load(); }

  // The thread's share, as the argument its routine takes.
  static void* ShareForThread(const std::shared_ptr<cSharedJob>& job);
  // A share no thread took (its start failed).
  static void DropThreadShare(void* lpShare);
  // On the job's thread: runs the job, writes its result and lets the thread's share go.
  static void RunThreadShare(void* lpShare);

 private:
  std::function<int()> m_job;
  std::atomic<int> m_nResult{0};
  std::atomic<bool> m_bFinished{false};
};
