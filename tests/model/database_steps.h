// The ten database files of a project in the current folder, a save's steps under the
// test's control, and the project before a save: shared by the tests of the save, its
// journal and its lock.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/safewrite_journal.h"
#include "tests/support/test_support.h"

namespace database_steps {

// The folder a save works in when nothing else has its name, its mark and its record.
extern const char kFolder[];
extern const char kBegun[];
extern const char kRecord[];
extern const char kLock[];
// What a save of an earlier build left beside the files.
extern const char kEarlierJournal[];
extern const char kEarlierPlan[];
// The ten project paths in file order.
extern const int kPaths[10];

// The file layer's steps under the test's control (tests/support): a crash is its Stop.
using StepScript = testing_support::FileStepScript;
using testing_support::RanToItsEnd;

std::string Data(int nPath);
// A database file's new file in the save's folder (host form).
std::string Fresh(int nPath);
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
// The user's files are named as a save's own might be: "<name>.new", ".old", ".copy", an
// earlier build's journal and plan, and those with ".new" and ".copy".
OldProject MakeOldProject(bool bBgmMissing, bool bUserFiles);
void LayOldProject(const OldProject& prj);
void ExpectUserFilesKept(const OldProject& prj);

// The ten files the new set (MakeEveryDatabaseDiffer) is saved as.
std::vector<std::string> NewFiles();

// The old project with the ten new files in a save's folder, as a save leaves them just
// before its first replace: its mark, and its record naming them (unless !bRecord);
// change(record bytes) then spoils the record. Returns its steps.
std::vector<JOURNALSTEP> LayJournalledSave(const OldProject& old, const std::vector<std::string>& newFiles,
                                           const std::function<void(std::string&)>& change, bool bRecord = true);

}  // namespace database_steps
