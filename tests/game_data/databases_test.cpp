#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files.h"
#include "common/safewrite_journal.h"
#include "game/data/startup.h"
#include "model/database_set.h"
#include "model/project_paths.h"
#include "tests/game_data/fixture.h"
#include "tests/support/bytes.h"

using gamedata_test::cPlayFolder;
using gamedata_test::GameDataTest;
using testing_support::I32;
using testing_support::ReportCapture;

namespace {

class PlayDatabases : public GameDataTest {
 protected:
  cPlayFolder m_folder;
};

const char* const kFiles[] = {"AnimeSet", "Anime", "Bmp_CharaExc", "SwordType", "Effect",
                              "CharaEffect", "ScrEffect", "Picture", "Sound", "Bgm"};

std::string DataFile(int i) { return std::string("data\\database\\") + kFiles[i] + ".dat"; }

// The element counts of the ten databases.
std::vector<int> Counts(const cDatabaseSet& db) {
  std::vector<int> n;
  for (int d = 0; d < DATABASES; ++d) n.push_back(db.Size(d));
  return n;
}

// A database file of n elements of T as the editor writes it.
template <class T>
void WriteElements(const std::string& path, int n) {
  cCheckedVector<T> v(static_cast<size_t>(n));
  ASSERT_EQ(SaveRecordVector(path.c_str(), v), 1);
}

}  // namespace

TEST_F(PlayDatabases, TheTenFilesOfDataAreReadInOrder) {
  WriteElements<cEdSound>("data\\database\\Sound.dat", 5);
  WriteElements<cEdAnimeSet>("data\\database\\AnimeSet.dat", 3);
  ReportCapture cap;
  ASSERT_EQ(Database.LoadForPlay(), 1);
  EXPECT_EQ(Database.m_vSound.Size(), 5);
  EXPECT_EQ(Database.m_vAnimeSet.Size(), 3);
  EXPECT_EQ(GetDatabaseLimits(), &Database);
  EXPECT_TRUE(cap.Boxes().empty());
  EXPECT_TRUE(cap.Lines().empty());
}

// The first file that cannot be used stops the load: one box names it, no
// later file is opened, and a whole default\database\ does not help.
TEST_F(PlayDatabases, TheFirstUnusableFileStopsTheLoad) {
  struct Case {
    const char* what;
    int file;
    std::string bytes;  // empty: the file is removed
  } cases[] = {{"missing", 1, ""},
               {"damaged", 1, I32(543) + I32(70000)},
               {"newer", 4, I32(544) + I32(0)},
               {"missing last", 9, ""}};
  for (const Case& c : cases) {
    cPlayFolder folder;
    // Seven elements in every file: a database read shows it.
    cDatabaseSet seven;
    seven.m_vAnimeSet.resize(7);
    seven.m_vAnime.resize(7);
    seven.m_vBmpCharaExc.resize(7);
    seven.m_vSwordType.resize(7);
    seven.m_vEffect.resize(7);
    seven.m_vCharaEffect.resize(7);
    seven.m_vScrEffect.resize(7);
    seven.m_vPicture.resize(7);
    seven.m_vSound.resize(7);
    seven.m_vBgm.resize(7);
    ASSERT_EQ(seven.SaveAll(), 1);
    for (int i = 0; i < 10; ++i)
      ASSERT_TRUE(CopyNewFile(DataFile(i).c_str(), (std::string("default\\database\\") + kFiles[i] + ".dat").c_str()));
    if (c.bytes.empty())
      RemoveFile(DataFile(c.file).c_str());
    else
      cPlayFolder::Write(DataFile(c.file).c_str(), c.bytes);
    Database.Init();
    const std::vector<int> before = Counts(Database);
    ReportCapture cap;
    EXPECT_EQ(Database.LoadForPlay(), 0) << c.what;
    ASSERT_EQ(cap.Boxes().size(), 1u) << c.what;
    EXPECT_EQ(cap.Boxes()[0], "エラー|" + DataFile(c.file) + " のロードに失敗！") << c.what;
    const std::vector<int> after = Counts(Database);
    for (int d = 0; d < c.file; ++d) EXPECT_EQ(after[d], 7) << c.what << " database " << d;
    for (int d = c.file; d < 10; ++d) EXPECT_EQ(after[d], before[d]) << c.what << " database " << d;
    EXPECT_NE(GetDatabaseLimits(), &Database) << c.what;
  }
}

// Start-up step 4: the file's box, then the step's own message everywhere.
TEST_F(PlayDatabases, TheStartUpStepReportsTheFailure) {
  RemoveFile("data\\database\\Anime.dat");
  ReportCapture cap;
  testing_support::TempDir logs;
  InitErrorLog(1, logs.File("EC_Game.txt").c_str());
  EXPECT_EQ(LoadGameDatabases(), 0);
  InitErrorLog(0, "");
  EXPECT_EQ(cap.Boxes(), (std::vector<std::string>{"エラー|data\\database\\Anime.dat のロードに失敗！",
                                                   "エラー|データベースの読み込みに失敗…"}));
  EXPECT_TRUE(cap.HasLineContaining("データベースの読み込みに失敗…"));
  EXPECT_EQ(testing_support::ReadLines(logs.File("EC_Game.txt")),
            std::vector<std::string>{"データベースの読み込みに失敗…"});
}

TEST_F(PlayDatabases, StringsLoseTheirCarriageReturnsInTheGame) {
  cCheckedVector<cEdPicture> pics(2);
  pics[1].m_strName.Set("一行目\r\n二行目");
  ASSERT_EQ(SaveRecordVector("data\\database\\Picture.dat", pics), 1);
  SetGameDataMode();
  ASSERT_EQ(LoadGameDatabases(), 1);
  EXPECT_STREQ(Database.m_vPicture[1].m_strName.GetStr(), "一行目\n二行目");
}

TEST_F(PlayDatabases, ElementZeroOfTheEffectDatabasesIsNoEffect) {
  struct Case {
    int chara, scr;  // stored element counts
  } cases[] = {{3, 2}, {0, 2}, {2, 0}, {0, 0}};
  for (const Case& c : cases) {
    cCheckedVector<cEdCharaEffect> ce(static_cast<size_t>(c.chara));
    for (auto& e : ce) e.m_nKind = 3;
    cCheckedVector<cEdScrEffect> se(static_cast<size_t>(c.scr));
    for (auto& e : se) e.m_nKind = 5;
    ASSERT_EQ(SaveRecordVector("data\\database\\CharaEffect.dat", ce), 1);
    ASSERT_EQ(SaveRecordVector("data\\database\\ScrEffect.dat", se), 1);
    ReportCapture cap;
    ASSERT_EQ(LoadGameDatabases(), 1) << c.chara << "," << c.scr;
    ASSERT_EQ(Database.m_vCharaEffect.Size(), c.chara > 0 ? c.chara : 1);
    ASSERT_EQ(Database.m_vScrEffect.Size(), c.scr > 0 ? c.scr : 1);
    EXPECT_EQ(Database.m_vCharaEffect[0].m_nKind, 0);
    EXPECT_EQ(Database.m_vScrEffect[0].m_nKind, 0);
    if (c.chara > 1) {
      EXPECT_EQ(Database.m_vCharaEffect[1].m_nKind, 3);
    }
    if (c.scr > 1) {
      EXPECT_EQ(Database.m_vScrEffect[1].m_nKind, 5);
    }
    EXPECT_EQ(cap.HasLineContaining("CharaEffect.dat holds no element"), c.chara == 0);
    EXPECT_EQ(cap.HasLineContaining("ScrEffect.dat holds no element"), c.scr == 0);
    EXPECT_EQ(cap.CloseCalls(), 0);
    EXPECT_TRUE(cap.Boxes().empty());
  }
}

namespace {

// A set of n elements in every database.
void SaveSetOf(int n) {
  cDatabaseSet db;
  const size_t s = static_cast<size_t>(n);
  db.m_vAnimeSet.resize(s);
  db.m_vAnime.resize(s);
  db.m_vBmpCharaExc.resize(s);
  db.m_vSwordType.resize(s);
  db.m_vEffect.resize(s);
  db.m_vCharaEffect.resize(s);
  db.m_vScrEffect.resize(s);
  db.m_vPicture.resize(s);
  db.m_vSound.resize(s);
  db.m_vBgm.resize(s);
  ASSERT_EQ(db.SaveAll(), 1);
}

// The folder a save of the editor works in, its mark and its record.
const char kSaveFolder[] = "data\\database\\Commit.saving";
const char kSaveRecord[] = "data\\database\\Commit.saving\\record";
std::string NewFile(int i) { return std::string(kSaveFolder) + "\\" + kFiles[i] + ".dat"; }

// The ten files of a set of 7 in every database, and in a save's folder beside them the new
// files of a set of 9 as a save wrote them, before its record; the old bytes of each file go
// to lpOld.
std::vector<JOURNALSTEP> LaySaveOf9Over7(std::string lpOld[10]) {
  SaveSetOf(7);
  std::vector<JOURNALSTEP> steps;
  for (int i = 0; i < 10; ++i) {
    lpOld[i] = cPlayFolder::Read(DataFile(i).c_str());
    steps.push_back(JOURNALSTEP{std::string(kFiles[i]) + ".dat"});
  }
  SaveSetOf(9);
  EXPECT_TRUE(MakeNewFolder(kSaveFolder));
  cPlayFolder::Write((std::string(kSaveFolder) + "\\begun").c_str(), "");
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(RenameNew(DataFile(i).c_str(), NewFile(i).c_str()));
    cPlayFolder::Write(DataFile(i).c_str(), lpOld[i]);
    // The bytes each file is to hold, as the save recorded them.
    const std::string fresh = cPlayFolder::Read(NewFile(i).c_str());
    steps[i].bRecorded = true;
    steps[i].nSize = fresh.size();
    steps[i].nHash = JournalHash(fresh);
  }
  return steps;
}

}  // namespace

// The game starts on what a save of the editor left when it was stopped: a record put on
// the disk is finished, a save stopped before its record is dropped; either way its folder
// goes.
TEST_F(PlayDatabases, TheStartUpFinishesOrDropsASaveThatWasStopped) {
  const struct {
    const char* lpWhat;
    int nReplaced;  // files that took their new bytes before the stop
    bool bRecord;   // its record is on the disk
    int nCount;     // the elements of every database the game then reads
  } cases[] = {
      {"stopped before its record", 0, false, 7},
      {"stopped after its record", 0, true, 9},
      {"stopped after three replaces", 3, true, 9},
      {"stopped after its last replace", 10, true, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    cPlayFolder folder;
    std::string oldBytes[10];
    const std::vector<JOURNALSTEP> save = LaySaveOf9Over7(oldBytes);
    if (c.bRecord) {
      ASSERT_EQ(WriteJournal(kSaveFolder, "record", save), 1);
    }
    for (int i = 0; i < c.nReplaced; ++i) ASSERT_TRUE(RenameReplacing(NewFile(i).c_str(), DataFile(i).c_str()));
    ReportCapture cap;
    SetGameDataMode();
    ASSERT_EQ(LoadGameDatabases(), 1);
    EXPECT_EQ(Counts(Database), std::vector<int>(10, c.nCount));
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(cPlayFolder::Read(DataFile(i).c_str()) == oldBytes[i], c.nCount == 7) << DataFile(i);
    EXPECT_FALSE(PathExists(kSaveFolder));
    EXPECT_TRUE(cap.HasLineContaining("database save"));
    EXPECT_TRUE(cap.Boxes().empty());
  }
}

// The start-up step holds the database files while it finishes a stopped save and reads
// them: while the editor holds them past the wait, it finishes nothing and reads the set the
// save stands for, from its new files; once they are let go, it finishes the save.
TEST_F(PlayDatabases, TheStartUpReadsTheDatabasesWhileItHoldsTheirFiles) {
  std::string oldBytes[10];
  const std::vector<JOURNALSTEP> save = LaySaveOf9Over7(oldBytes);
  ASSERT_EQ(WriteJournal(kSaveFolder, "record", save), 1);
  SetGameDataMode();
  {
    // The editor here never lets go: the game's own wait, made short, runs out.
    const int wait = SetDatabaseLockWait(200);
    cFileLock editor;
    ASSERT_EQ(editor.Take(DatabaseLockPath().c_str()), cFileLock::TAKEN);
    ReportCapture cap;
    ASSERT_EQ(LoadGameDatabases(), 1);
    SetDatabaseLockWait(wait);
    EXPECT_EQ(Counts(Database), std::vector<int>(10, 9)) << "not the set of the save that stands";
    EXPECT_TRUE(PathExists(kSaveRecord));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(cPlayFolder::Read(DataFile(i).c_str()), oldBytes[i]) << DataFile(i);
    EXPECT_TRUE(cap.HasLineContaining("held by another program"));
  }
  ReportCapture cap;
  ASSERT_EQ(LoadGameDatabases(), 1);
  EXPECT_EQ(Counts(Database), std::vector<int>(10, 9));
  EXPECT_FALSE(PathExists(kSaveFolder));
  EXPECT_FALSE(cap.HasLineContaining("held by another program"));
}
