#include "model/database_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/files.h"
#include "model/project_paths.h"
#include "tests/model/database_sets.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;
using testing_support::I32;

namespace fs = std::filesystem;

namespace {


// A project folder as the current folder, with data\database\ and default\database\.
class ProjectFolder {
 public:
  explicit ProjectFolder(bool bDataFolder = true) {
    if (bDataFolder) fs::create_directories(fs::path("data") / "database");
    fs::create_directories(fs::path("default") / "database");
  }
  // The host name of a project path.
  static std::string Host(const char* lpPath) { return HostPath(lpPath); }
  static std::string Data(int nPath) { return Host(ProjectPaths[nPath]); }
  static std::string Default(int nPath) { return Host(DefaultTwin(nPath)); }

 private:
  testing_support::InTempFolder m_dir;
};

// Elements with a name and a file name (no string of the file left empty).
template <class T>
void SaveNamed(const std::string& path, std::initializer_list<const char*> names) {
  cCheckedVector<T> v;
  for (const char* n : names) {
    v.emplace_back();
    v.back().m_strName.Set(n);
    v.back().m_strFile.Set("file");
  }
  ASSERT_EQ(SaveRecordVector(path.c_str(), v), 1);
}

// The bytes a vector is saved as.
template <class T>
std::string Bytes(cCheckedVector<T>& v) {
  TempDir dir;
  std::string path = dir.File("v.dat");
  EXPECT_EQ(SaveRecordVector(path.c_str(), v), 1);
  return ReadFile(path);
}

std::string Names(const cCheckedVector<cEdSound>& v) {
  std::string s;
  for (const auto& e : v) s += std::string(e.m_strName.GetStr()) + ";";
  return s;
}

const std::string DAMAGED = I32(543) + I32(70000);  // a count the file cannot hold

}  // namespace

TEST(DatabaseSet, BuiltInDefaults) {
  cDatabaseSet db;
  const int counts[] = {db.m_vAnimeSet.Size(), db.m_vAnime.Size(),      db.m_vBmpCharaExc.Size(), db.m_vSwordType.Size(),
                        db.m_vEffect.Size(),   db.m_vCharaEffect.Size(), db.m_vScrEffect.Size(),   db.m_vPicture.Size(),
                        db.m_vSound.Size(),    db.m_vBgm.Size()};
  const int want[] = {1, 2, 2, 1, 2, 2, 2, 2, 2, 2};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(counts[i], want[i]) << i;
  EXPECT_STREQ(db.m_vAnime[0].m_strName.GetStr(), "なし");
  EXPECT_STREQ(db.m_vAnime[1].m_strName.GetStr(), "アクションA");
  EXPECT_EQ(db.m_vAnimeSet[0].m_vMotion.Size(), 4);
  EXPECT_EQ(db.m_vSwordType[0].m_vPos.Size(), 1);
  db.m_vSound.resize(7);
  db.Init();
  EXPECT_EQ(db.m_vSound.Size(), 2);
}

TEST(DatabaseSet, FallbackChainDataThenDefaultThenBuiltIn) {
  ReportCapture cap;
  ProjectFolder prj;
  // Sound: only the default file. Picture: a data file (old version, not rewritten).
  SaveNamed<cEdSound>(prj.Default(PP_DB_SOUND), {"s0", "s1", "s2"});
  SaveNamed<cEdSound>(prj.Data(PP_DB_BGM), {"b0", "b1", "b2", "b3"});
  SaveNamed<cEdBgm>(prj.Default(PP_DB_BGM), {"not used"});
  std::string oldPicture = I32(152) + I32(1) + I32(1) + I32(1) + I32(2) + I32(2) + "p" + '\0' + I32(2) + "f" + '\0';
  WriteFile(prj.Data(PP_DB_PICTURE), oldPicture);

  cDatabaseSet db;
  ASSERT_EQ(db.LoadAll(), 1);

  EXPECT_EQ(Names(db.m_vSound), "s0;s1;s2;");
  EXPECT_EQ(ReadFile(prj.Data(PP_DB_SOUND)), ReadFile(prj.Default(PP_DB_SOUND)));  // written at once
  EXPECT_EQ(db.m_vBgm.Size(), 4);
  EXPECT_STREQ(db.m_vBgm[3].m_strName.GetStr(), "b3");
  ASSERT_EQ(db.m_vPicture.Size(), 1);
  EXPECT_STREQ(db.m_vPicture[0].m_strName.GetStr(), "p");
  EXPECT_EQ(db.m_vPicture[0].m_bSameAsFile, 0);
  EXPECT_EQ(ReadFile(prj.Data(PP_DB_PICTURE)), oldPicture);  // upgraded in memory only

  // Neither file: the built-ins stay and are written.
  EXPECT_EQ(db.m_vSwordType.Size(), 1);
  EXPECT_EQ(ReadFile(prj.Data(PP_DB_SWORD_TYPE)).substr(0, 8), I32(543) + I32(1));
  ASSERT_EQ(db.m_vAnime.Size(), 2);
  cCheckedVector<cEdAnime> anime;
  ASSERT_EQ(LoadRecordVector(prj.Data(PP_DB_ANIME).c_str(), anime), 1);
  ASSERT_EQ(anime.Size(), 2);
  EXPECT_STREQ(anime[1].m_strName.GetStr(), "アクションA");
  for (int p = PP_DB_ANIME_SET; p <= PP_DB_BGM; p += 2) EXPECT_TRUE(fs::exists(prj.Data(p))) << ProjectPaths[p];
  EXPECT_FALSE(cap.HasLineContaining("damaged"));
}

TEST(DatabaseSet, BuiltInFallbackResizesWithoutTouchingKeptElements) {
  ProjectFolder prj;
  cDatabaseSet db;
  db.m_vSound.resize(5);
  db.m_vSound[1].m_strName.Set("kept");
  db.m_vAnime.resize(1);
  ASSERT_EQ(db.LoadAll(), 1);
  ASSERT_EQ(db.m_vSound.Size(), 2);
  EXPECT_STREQ(db.m_vSound[1].m_strName.GetStr(), "kept");
  ASSERT_EQ(db.m_vAnime.Size(), 2);
  EXPECT_STREQ(db.m_vAnime[1].m_strName.GetStr(), "");  // appended as a default element
}

TEST(DatabaseSet, DamagedDataFileIsKeptAndReported) {
  // 0: the default file is used; 1: there is none; 2: it is damaged too.
  for (int variant = 0; variant < 3; ++variant) {
    ReportCapture cap;
    ProjectFolder prj;
    WriteFile(prj.Data(PP_DB_SOUND), DAMAGED);
    if (variant == 0) SaveNamed<cEdSound>(prj.Default(PP_DB_SOUND), {"d0", "d1", "d2"});
    if (variant == 2) WriteFile(prj.Default(PP_DB_SOUND), DAMAGED);
    cDatabaseSet db;
    db.m_vSound[0].m_strName.Set("built-in");
    ASSERT_EQ(db.LoadAll(), 1);

    EXPECT_EQ(Names(db.m_vSound), variant == 0 ? "d0;d1;d2;" : "built-in;;") << variant;
    // The damaged bytes are kept beside the file, and the fallback took the file's place.
    EXPECT_EQ(ReadFile(prj.Data(PP_DB_SOUND) + ".damaged"), DAMAGED) << variant;
    EXPECT_EQ(ReadFile(prj.Data(PP_DB_SOUND)), Bytes(db.m_vSound)) << variant;
    EXPECT_TRUE(cap.HasLineContaining("Sound.dat")) << variant;
    EXPECT_TRUE(cap.HasLineContaining("damaged")) << variant;
    if (variant == 2) {
      EXPECT_EQ(ReadFile(prj.Default(PP_DB_SOUND)), DAMAGED);  // default\ is never written
    }
  }
}

TEST(DatabaseSet, AnEarlierDamagedCopyIsNotOverwritten) {
  ReportCapture cap;
  ProjectFolder prj;
  WriteFile(prj.Data(PP_DB_BGM) + ".damaged", "older");
  WriteFile(prj.Data(PP_DB_BGM), DAMAGED);
  cDatabaseSet db;
  db.LoadAll();
  EXPECT_EQ(ReadFile(prj.Data(PP_DB_BGM) + ".damaged"), "older");
  EXPECT_EQ(ReadFile(prj.Data(PP_DB_BGM) + ".damaged2"), DAMAGED);
  EXPECT_EQ(ReadFile(prj.Data(PP_DB_BGM)).substr(0, 8), I32(543) + I32(2));
}

TEST(DatabaseSet, FirstEffectElementStandsForNoEffect) {
  ProjectFolder prj;
  cCheckedVector<cEdCharaEffect> fx(2);
  fx[0].m_nKind = 5;
  fx[0].m_strName.Set("zero");
  fx[0].m_nParam[2] = 77;
  fx[1].m_nKind = 5;
  fx[1].m_strName.Set("one");
  ASSERT_EQ(SaveRecordVector(prj.Data(PP_DB_CHARA_EFFECT).c_str(), fx), 1);
  cDatabaseSet db;
  db.LoadAll();
  EXPECT_EQ(db.m_vCharaEffect[0].m_nKind, 0);
  EXPECT_STREQ(db.m_vCharaEffect[0].m_strName.GetStr(), "zero");
  EXPECT_EQ(db.m_vCharaEffect[0].m_nParam[2], 77);
  EXPECT_EQ(db.m_vCharaEffect[1].m_nKind, 5);
  EXPECT_EQ(db.m_vScrEffect[0].m_nKind, 0);

  db.m_vScrEffect[0].m_nKind = 9;
  db.m_vScrEffect[1].m_strName.Set("one");
  ASSERT_EQ(db.SaveAll(), 1);
  cCheckedVector<cEdScrEffect> back;
  ASSERT_EQ(LoadRecordVector(prj.Data(PP_DB_SCR_EFFECT).c_str(), back), 1);
  EXPECT_EQ(back[0].m_nKind, 0);
}

TEST(DatabaseSet, EmptyEffectDatabaseIsReportedNotFatal) {
  ReportCapture cap;
  ProjectFolder prj;
  WriteFile(prj.Data(PP_DB_CHARA_EFFECT), I32(543) + I32(0));
  cDatabaseSet db;
  EXPECT_EQ(db.LoadAll(), 1);
  EXPECT_EQ(db.m_vCharaEffect.Size(), 0);
  EXPECT_TRUE(cap.HasLineContaining("err V[0"));
  EXPECT_EQ(cap.CloseCalls(), 1);
  EXPECT_EQ(db.m_vScrEffect[0].m_nKind, 0);  // the other rule still ran
}

// Every file of a set, each holding one thing the others lack.
void SaveDistinctFiles() {
  cDatabaseSet old;
  old.m_vSound[1].m_strName.Set("old sound");
  ASSERT_EQ(old.SaveAll(), 1);
}

// Every file holds what it held before the save (the bytes in before), and no new file,
// old file or save's folder is left beside it.
void ExpectNothingWritten(const std::string before[10]) {
  for (int p = PP_DB_ANIME_SET, i = 0; p <= PP_DB_BGM; p += 2, ++i)
    if (!fs::is_directory(ProjectFolder::Data(p))) {
      EXPECT_EQ(ReadFile(ProjectFolder::Data(p)), before[i]) << ProjectPaths[p];
    }
  for (const auto& e : fs::directory_iterator(fs::path("data") / "database")) {
    EXPECT_EQ(e.path().string().find(".new"), std::string::npos) << e.path();
    EXPECT_EQ(e.path().string().find(".old"), std::string::npos) << e.path();
    EXPECT_EQ(e.path().string().find(".saving"), std::string::npos) << e.path();
  }
}

TEST(DatabaseSet, SaveAllWritesEveryFileOrNone) {
  {
    ProjectFolder prj;
    cDatabaseSet db;
    EXPECT_EQ(db.SaveAll(), 1);
    for (int p = PP_DB_ANIME_SET; p <= PP_DB_BGM; p += 2)
      EXPECT_EQ(ReadFile(prj.Data(p)).substr(0, 4), I32(543)) << ProjectPaths[p];
  }
  // A file that cannot be replaced, each in turn: a folder in its place, a file marked
  // read-only. The other nine keep their bytes though all ten changed.
  for (int blocked = PP_DB_ANIME_SET; blocked <= PP_DB_BGM; blocked += 2) {
    for (bool bFolder : {true, false}) {
      SCOPED_TRACE(std::string(ProjectPaths[blocked]) + (bFolder ? " a folder" : " read-only"));
      ReportCapture cap;
      ProjectFolder prj;
      SaveDistinctFiles();
      if (bFolder) {
        fs::remove(prj.Data(blocked));
        fs::create_directory(prj.Data(blocked));
      } else {
        fs::permissions(prj.Data(blocked), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
      }
      std::string before[10];
      for (int p = PP_DB_ANIME_SET, i = 0; p <= PP_DB_BGM; p += 2, ++i)
        if (!bFolder || p != blocked) before[i] = ReadFile(prj.Data(p));
      cDatabaseSet db;
      MakeEveryDatabaseDiffer(db);
      std::vector<std::string> failed;
      EXPECT_EQ(db.SaveAll("", &failed), 0);
      ASSERT_EQ(failed.size(), 1u);
      EXPECT_EQ(failed[0], ProjectPaths[blocked]);
      EXPECT_TRUE(cap.HasLineContaining(std::string(ProjectPaths[blocked]) + " could not be written"));
      EXPECT_TRUE(cap.HasLineContaining("no database file was written"));
      if (bFolder) {
        EXPECT_TRUE(fs::is_directory(prj.Data(blocked)));
      }
      ExpectNothingWritten(before);
      fs::permissions(prj.Data(blocked), fs::perms::owner_write, fs::perm_options::add);
    }
  }
}

// A file that passed the check yet refuses its new bytes once the record is on the disk:
// the save stands and is never undone. The file is named as waiting and keeps its old
// bytes, its new ones and the record stay, and the next save or load puts them in place.
TEST(DatabaseSet, AReplaceRefusedAfterTheJournalWaitsAndIsFinishedNeverUndone) {
  for (int refused : {PP_DB_ANIME_SET, PP_DB_EFFECT, PP_DB_BGM}) {
    for (bool bSaveAgain : {false, true}) {
      SCOPED_TRACE(std::string(ProjectPaths[refused]) + (bSaveAgain ? ", then saved again" : ", then loaded"));
      ReportCapture cap;
      ProjectFolder prj;
      SaveDistinctFiles();
      std::string before[10];
      for (int p = PP_DB_ANIME_SET, i = 0; p <= PP_DB_BGM; p += 2, ++i) before[i] = ReadFile(prj.Data(p));
      cDatabaseSet db;
      MakeEveryDatabaseDiffer(db);
      std::vector<std::string> failed, waiting;
      {
        testing_support::FileSteps refuse(("replace " + prj.Data(refused)).c_str());
        EXPECT_EQ(db.SaveAll("", &failed, &waiting), DATABASE_SAVE_WAITS);
      }
      EXPECT_TRUE(failed.empty());
      EXPECT_EQ(waiting, std::vector<std::string>{ProjectPaths[refused]});
      EXPECT_TRUE(cap.HasLineContaining(std::string(ProjectPaths[refused]) + " could not be replaced yet"));
      for (int p = PP_DB_ANIME_SET, i = 0; p <= PP_DB_BGM; p += 2, ++i)
        EXPECT_EQ(ReadFile(prj.Data(p)) == before[i], p == refused) << ProjectPaths[p];
      EXPECT_TRUE(fs::exists(prj.Host("data\\database\\Commit.saving\\record")));
      const std::string name = fs::path(prj.Data(refused)).filename().string();
      EXPECT_TRUE(fs::exists(prj.Host("data\\database\\Commit.saving\\") + name));
      cDatabaseSet next;
      if (bSaveAgain) {
        // Nothing is refused now: the save first finishes the one before.
        MakeEveryDatabaseDiffer(next);
        EXPECT_EQ(next.SaveAll(), DATABASE_SAVED);
      } else {
        EXPECT_EQ(next.LoadAll(), 1);
        EXPECT_EQ(next.m_vBgm.Size(), 12);
      }
      // Every file holds what the set is saved as anywhere, and nothing is left beside them.
      fs::create_directories(fs::path("other") / "data" / "database");
      ASSERT_EQ(db.SaveAll("other"), DATABASE_SAVED);
      for (int p = PP_DB_ANIME_SET; p <= PP_DB_BGM; p += 2)
        EXPECT_EQ(ReadFile(prj.Data(p)), ReadFile((fs::path("other") / prj.Data(p)).string())) << ProjectPaths[p];
      for (const auto& e : fs::directory_iterator(fs::path("data") / "database"))
        EXPECT_TRUE(e.path().extension() == ".dat" || e.path().filename() == "Commit.lock") << e.path();
    }
  }
}

// A save stands (one replace refused) and then what it waits on changes: its record cannot
// be put on the disk at the load (nothing is replaced on its word), or its new file is
// removed or cut by someone (the file holds neither the recorded bytes nor has them waiting:
// a cut new file never takes its place). The
// load never calls such a save finished: it says so, and the file keeps what it holds. A lost
// file can never be finished, so its folder does not stand in the way of the next save.
TEST(DatabaseSet, ASaveThatStandsIsFinishedOnlyFromWhatIsOnTheDiskAndNeverCalledDoneWhenLost) {
  const struct {
    const char* lpWhat;
    bool bRemoveNewFile;
    bool bRefuseJournalFlush;
    const char* lpLine;
    bool bCutNewFile = false;
  } cases[] = {
      {"the new file removed", true, false, "Sound.dat holds neither the bytes the save record"},
      {"the journal not put on the disk", false, true, "could not be put on the disk; no file it names is replaced"},
      {"nothing changed", false, false, "was found: the save it names is finished"},
      {"the new file cut", false, false, "Sound.dat holds neither the bytes the save record", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    ReportCapture cap;
    ProjectFolder prj;
    SaveDistinctFiles();
    const std::string sound = prj.Data(PP_DB_SOUND), journal = prj.Host("data\\database\\Commit.saving\\record");
    const std::string fresh = prj.Host("data\\database\\Commit.saving\\Sound.dat");
    const std::string before = ReadFile(sound);
    cDatabaseSet db;
    MakeEveryDatabaseDiffer(db);
    {
      testing_support::FileSteps refuse(("replace " + sound).c_str());
      ASSERT_EQ(db.SaveAll(), DATABASE_SAVE_WAITS);
    }
    if (c.bRemoveNewFile) {
      ASSERT_TRUE(fs::remove(fresh));
    }
    if (c.bCutNewFile) fs::resize_file(fresh, fs::file_size(fresh) / 2);
    std::vector<std::string> steps;
    {
      testing_support::FileSteps refuse(c.bRefuseJournalFlush ? ("flush " + journal).c_str() : nullptr);
      cDatabaseSet next;
      EXPECT_EQ(next.LoadAll(), 1);
      steps = refuse.Steps();
    }
    const bool bFinished = !c.bRemoveNewFile && !c.bRefuseJournalFlush && !c.bCutNewFile;
    EXPECT_TRUE(cap.HasLineContaining(c.lpLine));
    EXPECT_EQ(cap.HasLineContaining("was found: the save it names is finished"), bFinished);
    EXPECT_EQ(fs::exists(journal), c.bRefuseJournalFlush);
    EXPECT_EQ(ReadFile(sound) == before, !bFinished);
    EXPECT_FALSE(fs::exists(fresh) && !c.bRefuseJournalFlush) << "the folder of a save done with is left";
    if (c.bRemoveNewFile || c.bCutNewFile) {
      // The user goes on: the set read now is saved whole.
      cDatabaseSet again;
      EXPECT_EQ(again.LoadAll(), 1);
      again.m_vSound[1].m_strName.Set("saved again");
      EXPECT_EQ(again.SaveAll(), DATABASE_SAVED);
      cDatabaseSet read;
      read.LoadAll();
      EXPECT_STREQ(read.m_vSound[1].m_strName.GetStr(), "saved again");
    }
    // The record, and then the new file, are flushed before the file is replaced.
    if (bFinished) {
      const size_t flushJournal = std::find(steps.begin(), steps.end(), "flush " + journal) - steps.begin();
      const size_t flushNew = std::find(steps.begin(), steps.end(), "flush " + fresh) - steps.begin();
      const size_t replace = std::find(steps.begin(), steps.end(), "replace " + sound) - steps.begin();
      EXPECT_LT(flushJournal, flushNew);
      EXPECT_LT(flushNew, replace);
      EXPECT_LT(replace, steps.size());
    } else {
      EXPECT_EQ(std::find(steps.begin(), steps.end(), "replace " + sound), steps.end());
    }
  }
}

// The save's folder is made and marked, the mark on the disk, before any new file; each
// changed file, and then the record naming them, is on the disk before a file is replaced;
// the folder goes once all have, its record and then its mark last. The eight unchanged
// files only see their new bytes made, compared and removed.
TEST(DatabaseSet, EachChangedFileAndThenTheRecordAreOnTheDiskBeforeAFileIsReplaced) {
  ProjectFolder prj;
  SaveDistinctFiles();
  cDatabaseSet db;
  db.m_vSound[1].m_strName.Set("old sound");
  db.m_vAnime.Reset(3);
  db.m_vBgm.Reset(3);
  testing_support::FileSteps steps;
  EXPECT_EQ(db.SaveAll(), 1);
  const std::string anime = prj.Data(PP_DB_ANIME), bgm = prj.Data(PP_DB_BGM);
  const std::string folder = ProjectFolder::Host("data\\database\\Commit.saving");
  const std::string freshAnime = ProjectFolder::Host("data\\database\\Commit.saving\\Anime.dat");
  const std::string freshBgm = ProjectFolder::Host("data\\database\\Commit.saving\\Bgm.dat");
  const std::string record = ProjectFolder::Host("data\\database\\Commit.saving\\record");
  const std::string begun = ProjectFolder::Host("data\\database\\Commit.saving\\begun");
  auto unchanged = [&](const std::string& step) {
    const std::string path = step.substr(step.find(' ') + 1);
    const std::string inFolder = ProjectFolder::Host("data\\database\\Commit.saving\\");
    return path.compare(0, inFolder.size(), inFolder) == 0 && path != freshAnime && path != freshBgm &&
           path != record && path != begun;
  };
  std::vector<std::string> commit;
  for (const std::string& step : steps.Steps())
    if (!unchanged(step)) commit.push_back(step);
  EXPECT_EQ(commit, (std::vector<std::string>{"lock " + ProjectFolder::Host("data\\database\\Commit.lock"),
                                               "create " + folder, "create " + begun, "flush " + begun, "create " + freshAnime,
                                               "create " + freshBgm, "flush " + freshAnime, "flush " + freshBgm,
                                               "create " + record, "flush " + record, "replace " + anime,
                                               "replace " + bgm, "remove " + record, "remove " + begun}));
  EXPECT_EQ(std::count_if(steps.Steps().begin(), steps.Steps().end(), unchanged), 16) << "eight made, eight removed";
  EXPECT_FALSE(fs::exists(folder));
}

TEST(DatabaseSet, SaveAllNamesTheFilesNotWrittenUnderItsRoot) {
  ReportCapture cap;
  ProjectFolder prj;
  // The set writes under a root of its own, not under the current folder.
  fs::create_directories(fs::path("other") / "data" / "database");
  fs::create_directory(fs::path("other") / prj.Data(PP_DB_ANIME));
  fs::create_directory(fs::path("other") / prj.Data(PP_DB_BGM));
  cDatabaseSet db;
  std::vector<std::string> failed;
  EXPECT_EQ(db.SaveAll("other", &failed), 0);
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_NE(failed[0].find("Anime.dat"), std::string::npos);
  EXPECT_NE(failed[1].find("Bgm.dat"), std::string::npos);
  EXPECT_EQ(failed[0].find("other"), 0u);
  EXPECT_FALSE(fs::exists(fs::path("other") / prj.Data(PP_DB_SOUND)));
  EXPECT_FALSE(fs::exists(prj.Data(PP_DB_SOUND)));
  // A full save names nothing.
  fs::remove(fs::path("other") / prj.Data(PP_DB_ANIME));
  fs::remove(fs::path("other") / prj.Data(PP_DB_BGM));
  failed.clear();
  EXPECT_EQ(db.SaveAll("other", &failed), 1);
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(ReadFile((fs::path("other") / prj.Data(PP_DB_SOUND)).string()).substr(0, 4), I32(543));
}

TEST(DatabaseSet, MissingDataFolderLeavesTheFallbackLoaded) {
  ReportCapture cap;
  ProjectFolder prj(false);
  SaveNamed<cEdSound>(prj.Default(PP_DB_SOUND), {"a", "b", "c"});
  cDatabaseSet db;
  EXPECT_EQ(db.LoadAll(), 1);
  EXPECT_EQ(db.m_vSound.Size(), 3);
  EXPECT_FALSE(fs::exists("data"));
  EXPECT_TRUE(cap.HasLineContaining("could not be written"));
}

TEST(DatabaseSet, SwordTimeIsCapped) {
  cDatabaseSet db;
  db.m_vSwordType.resize(2);
  db.m_vSwordType[0].m_vPos[0].m_nTime = 3;
  db.m_vSwordType[1].m_vPos.resize(3);
  db.m_vSwordType[1].m_vPos[0].m_nTime = 5000;
  db.m_vSwordType[1].m_vPos[1].m_nTime = 4999;
  db.m_vSwordType[1].m_vPos[2].m_nTime = 1;
  EXPECT_EQ(db.GetSwordTime(0), 3);
  EXPECT_EQ(db.GetSwordTime(1), 9999);
}

// Waits for the record reader to accept an empty string at the very end of a
// file (stored as its length 1 alone): built-in sounds end in one, so today a
// second start finds the files it wrote itself damaged.
TEST(DatabaseSet, FilesWrittenFromBuiltInsReadBackCleanly) {
  ReportCapture cap;
  ProjectFolder prj;
  cDatabaseSet first;
  first.LoadAll();
  cDatabaseSet second;
  second.LoadAll();
  EXPECT_FALSE(cap.HasLineContaining("damaged"));
  EXPECT_FALSE(fs::exists(prj.Data(PP_DB_SOUND) + ".damaged"));
}

TEST(DatabaseSet, LoadedSetIsWhatReferencesAreCheckedAgainst) {
  const cDatabaseLimits* before = GetDatabaseLimits();
  {
    ProjectFolder prj;
    SaveNamed<cEdSound>(prj.Default(PP_DB_SOUND), {"a", "b", "c"});
    cDatabaseSet db;
    db.m_vSwordType[0].m_vPos.resize(2);
    db.m_vSwordType[0].m_vPos[1].m_nTime = 6;
    EXPECT_EQ(GetDatabaseLimits(), before);  // not before its files are loaded
    db.LoadAll();
    ASSERT_EQ(GetDatabaseLimits(), &db);
    EXPECT_EQ(db.Size(DB_SOUND), 3);
    EXPECT_EQ(db.Size(DB_ANIME), 2);
    EXPECT_EQ(db.Size(DB_BGM), 2);
    EXPECT_EQ(db.Size(DATABASES), 0);
    EXPECT_EQ(db.SwordPositions(0), 2);
    EXPECT_EQ(db.SwordPositions(1), 0);
    EXPECT_EQ(db.SwordPositionTime(0, 1), 6);
    EXPECT_EQ(db.GetSwordTime(0), 7);
  }
  EXPECT_EQ(GetDatabaseLimits(), nullptr);  // gone with the set
  SetDatabaseLimits(before);
}
