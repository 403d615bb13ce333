// The ten database files of a project in the current folder, a save's steps under the
// test's control, and the project before a save: shared by the tests of the save, its
// journal and its lock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/files.h"
#include "common/safewrite_journal.h"

namespace database_steps {

extern const char kJournal[];
extern const char kPlan[];
extern const char kLock[];
// The ten project paths in file order.
extern const int kPaths[10];

// The file layer under the test's control while it lives, for the thread that makes it.
// Its step numbered nCrash (from 0) throws Crash, as a crash or a power cut stops the
// program there: neither that step nor any after it happens. A refused step ("<step>
// <host path>", only its nTime-th coming when nTime > 0), and every step from the one
// numbered nRefuseFrom on, fails as the system would. Steps of other threads go ahead,
// counted by kind. The hook before comes back when it goes.
class StepScript {
 public:
  struct Crash {};
  struct Refusal {
    std::string strStep;
    int nTime;
  };
  explicit StepScript(size_t nCrash = SIZE_MAX, std::vector<Refusal> refuse = {}, size_t nRefuseFrom = SIZE_MAX);
  ~StepScript();
  const std::vector<std::string>& Steps() const { return m_steps; }
  // Called with its number and text before each step of the script's thread is taken.
  std::function<void(size_t, const std::string&)> onStep;
  // The steps of that kind ("lock", ...) other threads have asked for.
  int OtherSteps(const std::string& kind);

 private:
  static int Hook(const char* lpStep, const char* lpHostPath);
  static StepScript* s_lpLive;
  std::thread::id m_owner;
  size_t m_nCrash, m_nRefuseFrom;
  std::vector<Refusal> m_refuse;
  std::vector<int> m_seen;
  std::vector<std::string> m_steps;
  std::mutex m_otherLock;
  std::map<std::string, int> m_others;
  FileStepFault m_old;
};

// f() until the running script's crash; false when it stopped there.
template <class F>
bool RanToItsEnd(F f) {
  try {
    f();
    return true;
  } catch (const StepScript::Crash&) {
    return false;
  }
}

std::string Data(int nPath);
std::string Host(const std::string& path);
// The number of the first step that is text; fails the test when there is none.
size_t StepAt(const std::vector<std::string>& steps, const std::string& text);

// The bytes of the ten database files in order ("" for a missing one).
std::vector<std::string> DatabaseFiles();
// The names of whatever lies in data\database\ beside the ten and the lock file, sorted.
std::vector<std::string> LeftBehind();

// What data\database\ holds but the lock file, to be laid down again (without flushing a
// file).
using Folder = std::map<std::string, std::string>;
Folder TakeFolder();
void LayFolder(const Folder& f);

// The project before the save: the ten files of the old set, or nine and the twin of
// the tenth in default\, and the user's files beside them when asked. Made once and laid
// down for each case without flushing.
struct OldProject {
  Folder data;
  std::string strTwin;                // default\'s Bgm.dat, when data\ has none
  std::vector<std::string> files;     // what a load reads: the twin in place of a missing file
  std::vector<std::string> onDisk;    // the ten as they are ("" for the missing one)
  Folder userFiles;                   // host path: bytes
  std::vector<std::string> userNames;  // their names, sorted
};
// The user's files are named as a save's own might be: "<name>.new", ".old", ".copy",
// the journal's names with ".new" and ".copy", and the next name a save would try.
OldProject MakeOldProject(bool bBgmMissing, bool bUserFiles);
void LayOldProject(const OldProject& prj);
void ExpectUserFilesKept(const OldProject& prj);

// The ten files the new set (MakeEveryDatabaseDiffer) is saved as.
std::vector<std::string> NewFiles();

// The old project with the ten new files as "<name>.new" beside the old ones, as a save
// leaves them just before its first replace: its plan, and its journal naming them;
// change(journal bytes) then spoils the journal. Returns its steps.
std::vector<JOURNALSTEP> LayJournalledSave(const OldProject& old, const std::vector<std::string>& newFiles,
                       const std::function<void(std::string&)>& change, bool bPlan = true, bool bJournal = true);

}  // namespace database_steps
