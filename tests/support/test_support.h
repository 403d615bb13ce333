// Helpers shared by the tests: a scratch folder, a report file, hook recorders and the
// one limit every wait runs to.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// The most a test waits for what it checks to happen. A step waited for takes well under a
// second alone; two cores shared with other work slow it many times over, never to this,
// so only a step that never comes reaches the limit. A test that checks that something
// does not happen waits a time of its own instead, stated where it waits.
constexpr int kWaitLimitMs = 60000;

// The wait limit, counted from the object's making.
class cWaitLimit {
 public:
  cWaitLimit() : m_start(std::chrono::steady_clock::now()) {}
  long long ElapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start).count();
  }
  bool Passed() const { return ElapsedMs() >= kWaitLimitMs; }
  void Restart() { m_start = std::chrono::steady_clock::now(); }

 private:
  std::chrono::steady_clock::time_point m_start;
};

// What a failed wait last saw, for its message; may be empty.
using WaitSeen = std::function<std::string()>;

// Looks at done() every millisecond until it holds or the wait limit passes. A failure
// says how long it waited and what seen() tells of the last look.
::testing::AssertionResult WaitUntil(const std::function<bool()>& done, const WaitSeen& seen = nullptr);
// The failure a wait that ran out reports.
::testing::AssertionResult WaitFailure(const cWaitLimit& limit, const WaitSeen& seen);

// The processor time this thread has used, in milliseconds: what a step costs, however
// busy the machine is with other work.
double ThreadCpuMs();

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const;

 private:
  std::string m_path;
};

// A fresh temp folder made the current folder; the previous one is restored
// before the folder is removed.
class InTempFolder {
 public:
  InTempFolder();
  ~InTempFolder();
  const std::string& Path() const { return m_dir.Path(); }
  std::string File(const std::string& name) const { return m_dir.File(name); }

 private:
  TempDir m_dir;
  std::string m_old;
};

// Every folder a save of path (a host or project path) could write in is taken by a
// folder of someone else's, with a file in it, so that no save of it can be made;
// UnblockSavesOf removes them.
void BlockSavesOf(const std::string& path);
void UnblockSavesOf(const std::string& path);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// The file's lines without their line ends (CR LF or LF).
std::vector<std::string> ReadLines(const std::string& path);

// Starts a fresh report file in a temp folder for the test's lifetime and
// records the close-main-window and message-box hooks.
class ReportCapture {
 public:
  ReportCapture();
  ~ReportCapture();
  std::vector<std::string> Lines() const { return ReadLines(m_dir.File("Report.txt")); }
  bool HasLineContaining(const std::string& text) const;
  int CloseCalls() const;
  int LastCloseWay() const;
  const std::vector<std::string>& Boxes() const;

 private:
  TempDir m_dir;
};

// For its life, each box as "<owner>|<caption>|<text>" and answered from a queue (IDOK once
// it is empty): <owner> is lpName for a box owned by lpWindow, "main" for one with no owner
// (the main window's), "other" for another owner, and "active" for the error box, which the
// program shows owned by the active window. The hooks before it come back when it goes.
class BoxOwners {
 public:
  BoxOwners(const void* lpWindow, const char* lpName);
  ~BoxOwners();
  BoxOwners(const BoxOwners&) = delete;
  BoxOwners& operator=(const BoxOwners&) = delete;
  void Answer(int nAnswer);
  const std::vector<std::string>& Boxes() const;

 private:
  void* m_lpOldBox;
  void* m_lpOldError;
};

// The file layer's steps while it lives, each as "<step> <host path>" ("flush ...",
// "replace ...", "move ...", "copy ...", "remove ..."); a step named lpFailStep ("flush"), or that
// step on one file ("replace <host path>"), fails as the system would; so does each of
// failSteps. Reads are not listed, but fail in the same way ("read <host path>"). The hook
// before it comes back when it goes.
class FileSteps {
 public:
  explicit FileSteps(const char* lpFailStep = nullptr);
  explicit FileSteps(std::vector<std::string> failSteps);
  ~FileSteps();
  const std::vector<std::string>& Steps() const { return m_steps; }

 private:
  static int Record(const char* lpStep, const char* lpHostPath);
  std::vector<std::string> m_steps;
  std::vector<std::string> m_fail;
  void* m_lpOld;
};

// The file layer's steps while it lives, each as "<step> <host path>", with steps of the
// test's own (a writer's bytes) told through Step. The step numbered nStop (from 0) throws
// Stop, as a crash or a power cut ends the program there: neither it nor any later step
// happens. A refused step fails as the system would: every time it comes, or only its
// nTime-th time when nTime > 0, with nAnswer as the hook's answer (FILESTEP_OTHER_DRIVE: a
// move refused across drives); so does every step from the one numbered nRefuseFrom on
// (a disk that went away). Only the thread that makes it is scripted: the steps of other
// threads go ahead, counted by kind. The hook before comes back when it goes.
class FileStepScript {
 public:
  struct Stop {};
  struct Refusal {
    std::string strStep;
    int nTime = 0;
    int nAnswer = 1;
  };
  explicit FileStepScript(size_t nStop = static_cast<size_t>(-1), std::vector<Refusal> refuse = {},
                          size_t nRefuseFrom = static_cast<size_t>(-1));
  ~FileStepScript();
  FileStepScript(const FileStepScript&) = delete;
  FileStepScript& operator=(const FileStepScript&) = delete;
  const std::vector<std::string>& Steps() const { return m_steps; }
  // A step of the test's own through the live script (none: it goes ahead); 1 when refused.
  static int Step(const std::string& step);
  // Called with its number and text before each scripted step is taken.
  std::function<void(size_t, const std::string&)> onStep;
  // Reads ("read <host path>") are steps of the script too: numbered, stopped at and
  // refused. Unset, they go ahead unseen, as they change nothing on the disk.
  bool bReads = false;
  // The steps of that kind ("lock", ...) other threads have asked for.
  int OtherSteps(const std::string& kind);

  // A disk with a cache under the folder hostRoot, for a power cut: what each file there
  // holds now, and what it holds at each "flush" of it the script lets go ahead, is on the
  // disk; anything written after is only in the cache. Names (made, moved, removed) reach
  // the disk at once, as a journalled file system's do. A file is known by its identity, so
  // that its bytes on the disk follow it when it is moved. Nothing is watched where no power
  // cut is played (kPowerCutPlayed).
  void WatchDisk(const std::string& hostRoot);
  // The power cut: each file under the watched folder goes back to what is on the disk, and
  // a file never put there is found empty or, when bLoseNew, not at all: a disk may keep the
  // name of a file made and never flushed, or lose it with its bytes. Without it, the cache is
  // kept (a program killed).
  void DropUnflushed(bool bLoseNew = false);

 private:
  static int Hook(const char* lpStep, const char* lpHostPath);
  void DiskStep(const std::string& step);
  std::thread::id m_owner;
  std::mutex m_otherLock;
  std::map<std::string, int> m_others;
  size_t m_nStop;
  size_t m_nRefuseFrom;
  std::vector<Refusal> m_refuse;
  std::vector<int> m_seen;
  std::vector<std::string> m_steps;
  void* m_lpOld;
  std::string m_strDisk;
  std::map<unsigned long long, std::string> m_onDisk;  // a file's identity: its bytes on the disk
};

// A power cut is played where a file's identity follows it through a move (native hosts);
// under Wine the crash alone is.
#ifdef _WIN32
constexpr bool kPowerCutPlayed = false;
#else
constexpr bool kPowerCutPlayed = true;
#endif

// Windows takes names that differ only in the case of their letters, any letters (full-width,
// Greek), for one file; the native host's file system tells every byte apart.
#ifdef _WIN32
constexpr bool kNamesCaseBlind = true;
#else
constexpr bool kNamesCaseBlind = false;
#endif

// f() until the live script's stop; false when it stopped there.
template <class F>
bool RanToItsEnd(F f) {
  try {
    f();
    return true;
  } catch (const FileStepScript::Stop&) {
    return false;
  }
}

// Runs fn on a thread of its own. When it has not returned within the wait limit (a lock
// left taken, say), every later test would wait for ever too: the test program then ends
// at once, failed, with lpWhy.
void RunOrStopTests(const std::function<void()>& fn, const char* lpWhy);

// Two threads save nSaves times each (save(who, n): 1 when saved) while a third looks at the
// file (look(), called until both end); the three start together. lpWhy as for RunOrStopTests.
// Each thread's count of saves made.
std::vector<int> RaceTwoSavers(int nSaves, const std::function<int(int who, int n)>& save,
                               const std::function<void()>& look, const char* lpWhy);

// A host path as a program under Wine names it: drive Z: is the host's root.
std::string WinPath(const std::string& unixPath);

// For the scope's life the report (the error log) is written into lpPath; when it goes,
// neither is written any more.
class cReportInto {
 public:
  explicit cReportInto(const std::string& path);
  ~cReportInto();
  bool Opened() const { return m_bOpened; }

 private:
  bool m_bOpened;
};
class cErrorLogInto {
 public:
  explicit cErrorLogInto(const std::string& path);
  ~cErrorLogInto();
};

// Replaces a hook through its setter for the scope's life.
template <class F>
class cScopedHook {
 public:
  cScopedHook(F (*lpfnSet)(F), F fn) : m_lpfnSet(lpfnSet), m_old(lpfnSet(fn)) {}
  ~cScopedHook() { m_lpfnSet(m_old); }
  cScopedHook(const cScopedHook&) = delete;
  cScopedHook& operator=(const cScopedHook&) = delete;

 private:
  F (*m_lpfnSet)(F);
  F m_old;
};

// A process-wide value set for the scope's life; the old one comes back with it, also
// when the test fails.
template <class T>
class cScopedValue {
 public:
  cScopedValue(T& value, T set) : m_value(value), m_old(value) { m_value = set; }
  ~cScopedValue() { m_value = m_old; }
  cScopedValue(const cScopedValue&) = delete;
  cScopedValue& operator=(const cScopedValue&) = delete;

 private:
  T& m_value;
  T m_old;
};

}  // namespace testing_support
