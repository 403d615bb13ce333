/*
 * Builds a project's database folder at chosen stages of a save and reports what the folder holds,
 * so that tests can compare the two. MakeOldProject and NewFiles each run a real SaveAll in a
 * temporary folder and hand back only bytes. LayOldProject and LayJournalledSave then write those
 * bytes under the current folder. Paths are relative, so the caller must already stand in the
 * project folder it means.
 */
#include "tests/model/database_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/safewrite_journal.h"
#include "model/database_set.h"
#include "model/project_paths.h"
#include "tests/model/database_sets.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;
using testing_support::InTempFolder;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace database_steps {

const char kFolder[] = "data\\database\\Commit.saving";
const char kBegun[] = "data\\database\\Commit.saving\\begun";
const char kRecord[] = "data\\database\\Commit.saving\\record";
const char kLock[] = "data\\database\\Commit.lock";
const char kEarlierJournal[] = "data\\database\\Commit.jnl";
const char kEarlierPlan[] = "data\\database\\Commit.plan";
// This order is the index order of the vectors DatabaseFiles and NewFiles return;
// LayJournalledSave pairs newFiles[i] with kPaths[i].
const int kPaths[10] = {PP_DB_ANIME_SET, PP_DB_ANIME,        PP_DB_BMP_CHARA_EXC, PP_DB_SWORD_TYPE,
                        PP_DB_EFFECT,    PP_DB_CHARA_EFFECT, PP_DB_SCR_EFFECT,    PP_DB_PICTURE,
                        PP_DB_SOUND,     PP_DB_BGM};

std::string Data(int nPath) { return HostPath(ProjectPaths[nPath]); }
std::string Host(const std::string& path) { return HostPath(path.c_str()); }
// Where a file's new bytes wait during a save: Sound.dat becomes Commit.saving\Sound.dat.
std::string Fresh(int nPath) { return Host(JoinPath(kFolder, fs::path(Data(nPath)).filename().string().c_str())); }

// Gives the first match. A missing step fails the test without stopping it and yields
// steps.size(), so it compares as later than every real step.
size_t StepAt(const std::vector<std::string>& steps, const std::string& text) {
  const size_t at = static_cast<size_t>(std::find(steps.begin(), steps.end(), text) - steps.begin());
  EXPECT_LT(at, steps.size()) << "no step " << text;
  return at;
}

// A missing file gives an empty string, which keeps the result at ten entries but reads the same
// as an empty file.
std::vector<std::string> DatabaseFiles() {
  std::vector<std::string> files;
  for (int p : kPaths) files.push_back(fs::exists(Data(p)) ? ReadFile(Data(p)) : "");
  return files;
}

namespace {
bool IsLockFile(const fs::path& p) { return p.filename().string() == fs::path(Host(kLock)).filename().string(); }
}  // namespace

// Looks at the top level only, so a leftover folder counts as one name. The lock file is ignored
// because it stays after a finished save.
std::vector<std::string> LeftBehind() {
  std::vector<std::string> ten, left;
  for (int p : kPaths) ten.push_back(fs::path(Data(p)).filename().string());
  for (const auto& e : fs::directory_iterator(fs::path("data") / "database"))
    if (std::find(ten.begin(), ten.end(), e.path().filename().string()) == ten.end() && !IsLockFile(e.path()))
      left.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting lets callers compare with a fixed list.
  std::sort(left.begin(), left.end());
  return left;
}

// A folder is an entry of its own (its path with a final separator), so that an empty one
// is laid down again too.
Folder TakeFolder() {
  Folder f;
  for (const auto& e : fs::recursive_directory_iterator(fs::path("data") / "database")) {
    if (IsLockFile(e.path())) continue;
    if (e.is_directory()) f[(e.path() / "").string()] = "";
    else f[e.path().string()] = ReadFile(e.path().string());
  }
  return f;
}

// Makes the folder equal to f, rewriting only files whose bytes differ. A nested file in f needs
// its folder's entry too, or the removal below takes it along.
void LayFolder(const Folder& f) {
  const Folder now = TakeFolder();
  for (const auto& [path, bytes] : now)
    if (!f.count(path)) fs::remove_all(path);
  for (const auto& [path, bytes] : f) {
    const auto it = now.find(path);
    if (!path.empty() && path.back() == fs::path::preferred_separator) fs::create_directories(path);
    else if (it == now.end() || it->second != bytes) WriteFile(path, bytes);
  }
}

OldProject MakeOldProject(bool bBgmMissing, bool bUserFiles) {
  InTempFolder dir;
  fs::create_directories(fs::path("data") / "database");
  cDatabaseSet old;
  old.m_vSound[1].m_strName.Set("old sound");
  EXPECT_EQ(old.SaveAll(), 1);
  OldProject prj;
  prj.files = DatabaseFiles();
  if (bBgmMissing) {
    prj.strTwin = ReadFile(Data(PP_DB_BGM));
    fs::remove(Data(PP_DB_BGM));
  }
  // Taken after the removal: files has all ten, while onDisk has an empty string for a missing
  // Bgm.dat.
  prj.onDisk = DatabaseFiles();
  if (bUserFiles) {
    for (const char* lpName : {"Anime.dat.new", "Anime.dat.old", "Anime.dat.copy", "Bgm.dat.new", "Sound.dat.new",
                               "Effect.dat.old", "Commit.jnl", "Commit.plan", "Commit.jnl.new", "Commit.jnl.copy"}) {
      const std::string path = (fs::path("data") / "database" / lpName).string();
      prj.userFiles[path] = std::string("the user's ") + lpName;
      prj.userNames.push_back(lpName);
    }
    std::sort(prj.userNames.begin(), prj.userNames.end());
  }
  prj.data = TakeFolder();
  // The user's files exist only in this map until LayOldProject writes them out.
  prj.data.insert(prj.userFiles.begin(), prj.userFiles.end());
  return prj;
}

void LayOldProject(const OldProject& prj) {
  fs::create_directories(fs::path("data") / "database");
  fs::create_directories(fs::path("default") / "database");
  LayFolder(prj.data);
  if (!prj.strTwin.empty()) WriteFile(HostPath(DefaultTwin(PP_DB_BGM)), prj.strTwin);
}

void ExpectUserFilesKept(const OldProject& prj) {
  for (const auto& [path, bytes] : prj.userFiles) {
    EXPECT_TRUE(fs::exists(path)) << path << " is gone";
    if (fs::exists(path)) {
      EXPECT_EQ(ReadFile(path), bytes) << path;
    }
  }
}

std::vector<std::string> NewFiles() {
  InTempFolder dir;
  fs::create_directories(fs::path("data") / "database");
  cDatabaseSet db;
  MakeEveryDatabaseDiffer(db);
  EXPECT_EQ(db.SaveAll(), 1);
  return DatabaseFiles();
}

// Lays a save that stopped before any file was replaced. newFiles must hold ten entries; without
// bRecord it stops before the record too, and change is not called.
std::vector<JOURNALSTEP> LayJournalledSave(const OldProject& old, const std::vector<std::string>& newFiles,
                                           const std::function<void(std::string&)>& change, bool bRecord) {
  LayOldProject(old);
  fs::create_directories(Host(kFolder));
  WriteFile(Host(kBegun), "");
  std::vector<JOURNALSTEP> steps;
  for (int i = 0; i < 10; ++i) {
    WriteFile(Fresh(kPaths[i]), newFiles[static_cast<size_t>(i)]);
    steps.push_back(JOURNALSTEP{fs::path(Data(kPaths[i])).filename().string()});
  }
  if (!bRecord) return steps;
  EXPECT_EQ(WriteJournal(kFolder, "record", steps), 1);
  std::string bytes = ReadFile(Host(kRecord));
  // The record is valid until here; change may alter its bytes in any way, and must be callable.
  change(bytes);
  WriteFile(Host(kRecord), bytes);
  return steps;
}

}  // namespace database_steps
