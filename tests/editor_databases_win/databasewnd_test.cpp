// The database window opened through the stage window's command on a copy of the sample
// project, its pages driven through their real procedures.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/files.h"
#include "common/safewrite_journal.h"
#include "common/frametimer.h"
#include "common/win/musicmanager.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/inputresid.h"
#include "editor/app/stagewnd.h"
#include "editor/core/animpreview.h"
#include "editor/databases/animepages.h"
#include "editor/databases/databasewnd.h"
#include "model/database_set.h"
#include "model/project_paths.h"
#include "model/record.h"
#include "tests/common/fakeclock.h"
#include "tests/editor_app_win/session.h"
#include "tests/editor_databases_win/dbwnd_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using editor_test::cBoxScript;
using editor_test::cProjectFolder;
using windriver::Click;
using windriver::Paste;
using windriver::Rows;
using windriver::SelectRows;
using windriver::Text;
namespace fs = std::filesystem;

namespace {
using namespace dbwnd_test;

const int kDatabasePaths[DBPAGE_COUNT] = {PP_DB_ANIME_SET, PP_DB_ANIME,        PP_DB_BMP_CHARA_EXC, PP_DB_SWORD_TYPE,
                                          PP_DB_EFFECT,    PP_DB_CHARA_EFFECT, PP_DB_SCR_EFFECT,    PP_DB_PICTURE,
                                          PP_DB_SOUND,     PP_DB_BGM};

template <class T>
std::string BytesOf(cCheckedVector<T>& v) {
  EXPECT_TRUE(SaveRecordVector("memory.dat", v));
  return testing_support::ReadFile("memory.dat");
}
// The bytes the database of page n would be saved as.
std::string DatabaseBytes(int nPage) {
  switch (nPage) {
    case DBPAGE_ANIMESET: return BytesOf(Database.m_vAnimeSet);
    case DBPAGE_ANIME: return BytesOf(Database.m_vAnime);
    case DBPAGE_BMPCHARAEXC: return BytesOf(Database.m_vBmpCharaExc);
    case DBPAGE_SWORDTYPE: return BytesOf(Database.m_vSwordType);
    case DBPAGE_EFFECT: return BytesOf(Database.m_vEffect);
    case DBPAGE_CHARAEFFECT: return BytesOf(Database.m_vCharaEffect);
    case DBPAGE_SCREFFECT: return BytesOf(Database.m_vScrEffect);
    case DBPAGE_PICTURE: return BytesOf(Database.m_vPicture);
    case DBPAGE_SOUND: return BytesOf(Database.m_vSound);
    default: return BytesOf(Database.m_vBgm);
  }
}
std::string FileBytes(int nPage) { return testing_support::ReadFile(ProjectPaths[kDatabasePaths[nPage]]); }

TEST_F(DatabaseWindow, OpensOverTheHiddenWindowsAndEveryCloseShowsThemAgain) {
  struct Case {
    const char* lpWhat;
    int nButton;
    bool bEdit;
  };
  const Case cases[] = {{"cancel, untouched", PSBTN_CANCEL, false},
                        {"cancel after an edit", PSBTN_CANCEL, true},
                        {"OK after an edit", PSBTN_OK, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    ASSERT_TRUE(StageShown());
    cDatabaseWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    char title[64] = "";
    GetWindowTextA(Sheet(), title, sizeof title);
    EXPECT_STREQ(title, "データベース");
    EXPECT_FALSE(IsWindowVisible(pCurStageWnd->GetHwnd()));
    EXPECT_FALSE(IsWindowEnabled(pCurStageWnd->GetHwnd()));
    if (c.bEdit) Paste(ShowPage(DBPAGE_ANIME), IDC_DB_NAME, "closing");
    Press(c.nButton);
    EXPECT_EQ(CurrentDatabaseWnd(), nullptr);
    EXPECT_TRUE(StageShown());
    EXPECT_EQ(Database.m_vAnime.At(1).m_strName.GetStr() == std::string("closing"), c.nButton == PSBTN_OK);
  }
}

// Opened, paged through and closed with OK: no page lit Apply, and OK wrote no file (each
// is marked read-only meanwhile, a mark a file written anew would not carry).
TEST_F(DatabaseWindow, PagingThroughIsNoChangeAndOkLeavesEveryFileAsItWas) {
  const int* kPaths = kDatabasePaths;
  std::string before[DBPAGE_COUNT];
  for (int i = 0; i < DBPAGE_COUNT; ++i) before[i] = testing_support::ReadFile(ProjectPaths[kPaths[i]]);
  ASSERT_NE(Open(), nullptr);
  for (int page = 0; page < DBPAGE_COUNT; ++page) {
    ShowPage(page);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Sheet(), 0x3021))) << "Apply lit on page " << page;
  }
  ShowPage(DBPAGE_ANIMESET);
  for (int path : kDatabasePaths) SetFileAttributesA(ProjectPaths[path], FILE_ATTRIBUTE_READONLY);
  Press(PSBTN_OK);
  for (int path : kDatabasePaths) {
    EXPECT_TRUE(GetFileAttributesA(ProjectPaths[path]) & FILE_ATTRIBUTE_READONLY) << ProjectPaths[path] << " written";
    SetFileAttributesA(ProjectPaths[path], FILE_ATTRIBUTE_NORMAL);
  }
  EXPECT_EQ(CurrentDatabaseWnd(), nullptr);
  EXPECT_TRUE(m_boxes.Boxes().empty());
  for (int i = 0; i < DBPAGE_COUNT; ++i) {
    const std::string after = testing_support::ReadFile(ProjectPaths[kPaths[i]]);
    EXPECT_EQ(after.size(), before[i].size()) << ProjectPaths[kPaths[i]];
    for (size_t b = 0; b < after.size() && b < before[i].size(); ++b)
      if (after[b] != before[i][b]) {
        ADD_FAILURE() << ProjectPaths[kPaths[i]] << " byte " << b << ": " << int(before[i][b]) << " to "
                      << int(after[b]);
        break;
      }
  }
}

TEST_F(DatabaseWindow, ClosingStopsTheMusicOfATestPlay) {
  cMusicManager& music = EditorMusic();
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(music.SetFile(0, "bgm\\Title.ogg"));
  ASSERT_TRUE(music.Play(0, 0, 1, 0, 1));
  ASSERT_EQ(music.Vox().Current(), 0);
  Press(PSBTN_CANCEL);
  EXPECT_EQ(music.Vox().Current(), -1);
}

TEST_F(DatabaseWindow, ASecondOpeningDeletesTheFirstUnapplied) {
  const std::string before = Database.m_vAnime.At(1).m_strName.GetStr();
  ASSERT_NE(Open(), nullptr);
  Paste(ShowPage(DBPAGE_ANIME), IDC_DB_NAME, "unapplied");
  EXPECT_EQ(AnimePage()->Work().At(1).m_strName.GetStr(), std::string("unapplied"));
  HWND first = Sheet();
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_NE(Sheet(), first);
  EXPECT_EQ(EditorWindows().Sheets().size(), 1u);
  EXPECT_EQ(Database.m_vAnime.At(1).m_strName.GetStr(), before);
  // The new window shows the databases, and the other windows stay hidden under it.
  EXPECT_EQ(AnimePage()->Work().At(1).m_strName.GetStr(), before);
  EXPECT_FALSE(IsWindowVisible(pCurStageWnd->GetHwnd()));
}

TEST_F(DatabaseWindow, ApplyWritesAndSavesAndALaterCancelKeepsIt) {
  ASSERT_NE(Open(), nullptr);
  HWND page = ShowPage(DBPAGE_ANIME);
  Paste(page, IDC_DB_NAME, "applied");
  Press(PSBTN_APPLYNOW);
  ASSERT_NE(CurrentDatabaseWnd(), nullptr);  // the window stays open
  EXPECT_EQ(Database.m_vAnime.At(1).m_strName.GetStr(), std::string("applied"));
  EXPECT_EQ(ReadDatabaseFile<cEdAnime>(PP_DB_ANIME).At(1).m_strName.GetStr(), std::string("applied"));
  Paste(page, IDC_DB_NAME, "dropped");
  Press(PSBTN_CANCEL);
  EXPECT_EQ(Database.m_vAnime.At(1).m_strName.GetStr(), std::string("applied"));
  EXPECT_EQ(ReadDatabaseFile<cEdAnime>(PP_DB_ANIME).At(1).m_strName.GetStr(), std::string("applied"));
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(DatabaseWindow, APageNeverShownKeepsItsDatabaseButItsMinimumSize) {
  struct Case {
    const char* lpWhat;
    int nAnimeSize;
    int nButton;
    int nExpected;
  };
  const Case cases[] = {{"empty, cancelled", 0, PSBTN_CANCEL, 2},
                        {"one element, applied", 1, PSBTN_OK, 2},
                        {"three elements, applied", 3, PSBTN_OK, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    Database.m_vAnime.resize(static_cast<size_t>(c.nAnimeSize));
    for (int i = 0; i < c.nAnimeSize; ++i) Database.m_vAnime.At(i).m_strName.Format("kept%d", i);
    ASSERT_NE(Open(), nullptr);
    // Only page 0 is shown; the animation page's copy is changed behind its back.
    AnimePage()->Work().push_back(cEdAnime());
    Press(c.nButton);
    ASSERT_EQ(Database.m_vAnime.Size(), c.nExpected);
    for (int i = 0; i < c.nAnimeSize; ++i) {
      cString name;
      name.Format("kept%d", i);
      EXPECT_STREQ(Database.m_vAnime.At(i).m_strName.GetStr(), name.GetStr());
    }
  }
}

TEST_F(DatabaseWindow, AFileThatCannotBeWrittenIsNamedAndTheApplyIsNotDone) {
  std::string before[DBPAGE_COUNT];
  for (int i = 0; i < DBPAGE_COUNT; ++i) before[i] = FileBytes(i);
  ASSERT_NE(Open(), nullptr);
  Paste(ShowPage(DBPAGE_ANIME), IDC_DB_NAME, "tried");
  Click(ShowPage(DBPAGE_BGM), IDC_DB_NEW);
  // A folder where the file should go cannot be replaced by it.
  fs::remove(ProjectPaths[PP_DB_ANIME]);
  fs::create_directory(ProjectPaths[PP_DB_ANIME]);
  Press(PSBTN_OK);
  ASSERT_EQ(m_boxes.Boxes().size(), 1u);
  EXPECT_NE(m_boxes.Boxes()[0].find("Anime.dat"), std::string::npos) << m_boxes.Boxes()[0];
  EXPECT_EQ(m_boxes.Boxes()[0].find("Bgm.dat"), std::string::npos);
  // Not closed as if it were done: the sheet and its working copies stay. No other file
  // was written, and the databases stay as the files hold them, also after Cancel.
  ASSERT_NE(CurrentDatabaseWnd(), nullptr);
  EXPECT_EQ(AnimePage()->Work().At(1).m_strName.GetStr(), std::string("tried"));
  EXPECT_NE(Database.m_vAnime.At(1).m_strName.GetStr(), std::string("tried"));
  Press(PSBTN_CANCEL);
  EXPECT_EQ(CurrentDatabaseWnd(), nullptr);
  EXPECT_NE(Database.m_vAnime.At(1).m_strName.GetStr(), std::string("tried"));
  for (int i = 0; i < DBPAGE_COUNT; ++i) {
    if (i == DBPAGE_ANIME) continue;
    EXPECT_TRUE(FileBytes(i) == before[i]) << ProjectPaths[kDatabasePaths[i]] << " written";
    EXPECT_TRUE(DatabaseBytes(i) == before[i]) << ProjectPaths[kDatabasePaths[i]] << " differs in memory";
  }
}

// The databases name each other's elements: with one change on every page and one file
// marked read-only, OK writes none of the ten and names that file; the databases stay as
// the files hold them. With every file writable, OK writes all ten.
TEST_F(DatabaseWindow, OneOkWritesAllTenFilesOrNone) {
  std::string before[DBPAGE_COUNT];
  for (int i = 0; i < DBPAGE_COUNT; ++i) before[i] = FileBytes(i);
  ASSERT_NE(Open(), nullptr);
  for (int page = 0; page < DBPAGE_COUNT; ++page) Click(ShowPage(page), IDC_DB_NEW);
  for (int locked = 0; locked < DBPAGE_COUNT; ++locked) {
    const char* lpLocked = ProjectPaths[kDatabasePaths[locked]];
    SCOPED_TRACE(lpLocked);
    ASSERT_TRUE(SetFileAttributesA(lpLocked, FILE_ATTRIBUTE_READONLY));
    const size_t boxes = m_boxes.Boxes().size();
    Press(PSBTN_OK);
    SetFileAttributesA(lpLocked, FILE_ATTRIBUTE_NORMAL);
    ASSERT_NE(CurrentDatabaseWnd(), nullptr) << "refused, the window stays";
    ASSERT_EQ(m_boxes.Boxes().size(), boxes + 1);
    const std::string& box = m_boxes.Boxes().back();
    for (int i = 0; i < DBPAGE_COUNT; ++i) {
      EXPECT_EQ(box.find(ProjectPaths[kDatabasePaths[i]]) != std::string::npos, i == locked) << box;
      EXPECT_TRUE(FileBytes(i) == before[i]) << ProjectPaths[kDatabasePaths[i]] << " written";
      EXPECT_TRUE(DatabaseBytes(i) == before[i]) << ProjectPaths[kDatabasePaths[i]] << " differs in memory";
    }
  }
  Press(PSBTN_OK);
  EXPECT_EQ(CurrentDatabaseWnd(), nullptr);
  for (int i = 0; i < DBPAGE_COUNT; ++i) {
    EXPECT_FALSE(FileBytes(i) == before[i]) << ProjectPaths[kDatabasePaths[i]] << " not written";
    EXPECT_TRUE(FileBytes(i) == DatabaseBytes(i)) << ProjectPaths[kDatabasePaths[i]];
  }
  EXPECT_EQ(ReadDatabaseFile<cEdBgm>(PP_DB_BGM).Size(), Database.m_vBgm.Size());

}

// While another program (the game, at its start) holds the database files past the wait,
// OK writes nothing, names the lock file and says why; the window stays for another try.
TEST_F(DatabaseWindow, OkWhileTheGameHoldsTheFilesWritesNoneAndSaysWhy) {
  std::string before[DBPAGE_COUNT];
  for (int i = 0; i < DBPAGE_COUNT; ++i) before[i] = FileBytes(i);
  ASSERT_NE(Open(), nullptr);
  for (int page = 0; page < DBPAGE_COUNT; ++page) Click(ShowPage(page), IDC_DB_NEW);
  {
    // The holder here never lets go: the editor's own wait, made short, runs out.
    const int wait = SetDatabaseLockWait(200);
    cFileLock game;
    ASSERT_EQ(game.Take(DatabaseLockPath().c_str()), cFileLock::TAKEN);
    Press(PSBTN_OK);
    SetDatabaseLockWait(wait);
  }
  ASSERT_NE(CurrentDatabaseWnd(), nullptr) << "refused, the window stays";
  ASSERT_EQ(m_boxes.Boxes().size(), 1u);
  const std::string& box = m_boxes.Boxes()[0];
  EXPECT_NE(box.find("データベースの保存に失敗しました！"), std::string::npos) << box;
  EXPECT_NE(box.find(DatabaseLockPath()), std::string::npos) << box;
  EXPECT_NE(box.find("ほかのプログラム（ゲームなど）"), std::string::npos) << box;
  for (int i = 0; i < DBPAGE_COUNT; ++i) {
    EXPECT_TRUE(FileBytes(i) == before[i]) << ProjectPaths[kDatabasePaths[i]] << " written";
    EXPECT_TRUE(DatabaseBytes(i) == before[i]) << ProjectPaths[kDatabasePaths[i]] << " differs in memory";
  }
  Press(PSBTN_OK);
  EXPECT_EQ(CurrentDatabaseWnd(), nullptr);
  for (int i = 0; i < DBPAGE_COUNT; ++i) EXPECT_TRUE(FileBytes(i) == DatabaseBytes(i));
}

// OK refused because of what an earlier save left writes nothing of the window's set, and
// the box says what holds it back and what to do: the files an earlier save still waits to
// replace, the record of a save that stands which another program holds past the wait, or a
// save that stands which the databases were read before (finished then: the box names the
// file it changed and says the window's edits cannot be saved). Once that is cleared, OK
// saves.
TEST_F(DatabaseWindow, ARefusalForAnEarlierSaveSaysWhatHoldsItBack) {
  const std::string effect = ProjectPaths[PP_DB_EFFECT], sound = ProjectPaths[PP_DB_SOUND];
  const std::string folder = "data\\database\\Commit.saving", journal = folder + "\\record";
  // A save of Sound.dat that stands: its folder holds its mark, the new file and its record.
  auto laySave = [&folder, &sound](const std::string& bytes) {
    ASSERT_TRUE(MakeNewFolder(folder.c_str()));
    testing_support::WriteFile(folder + "\\begun", "");
    testing_support::WriteFile(folder + "\\Sound.dat", bytes);
    ASSERT_EQ(WriteJournal(folder.c_str(), "record", {JOURNALSTEP{"Sound.dat"}}), JOURNAL_ON_DISK);
  };
  const struct {
    const char* lpWhat;
    const char* lpSays;
    bool bNamesJournal;  // the box names the journal
  } cases[] = {
      {"an earlier save waits for a read-only file", "前回の保存がまだ終わっていません", false},
      {"the record of a save that stands is held by another program", "前回の保存がまだ終わっていません", true},
      {"a save stands that the databases were read before", "このウインドウの変更は失われます", false},
  };
  for (int n = 0; n < 3; ++n) {
    const auto& c = cases[n];
    SCOPED_TRACE(c.lpWhat);
    if (n == 0) {
      // The earlier save: Effect.dat refuses its new bytes, and then stays read-only.
      ASSERT_NE(Open(), nullptr);
      Click(ShowPage(DBPAGE_EFFECT), IDC_DB_NEW);
      {
        testing_support::FileSteps refuse(("replace " + effect).c_str());
        Press(PSBTN_OK);
      }
      ASSERT_EQ(CurrentDatabaseWnd(), nullptr);
      ASSERT_TRUE(SetFileAttributesA(effect.c_str(), FILE_ATTRIBUTE_READONLY));
    } else if (n == 1) {
      // Its new bytes are those Sound.dat holds: finished, it changes nothing the window read.
      laySave(testing_support::ReadFile(sound));
    } else {
      // Another save of Sound.dat stands, its step not done.
      cCheckedVector<cEdSound> more(7);
      ASSERT_TRUE(SaveRecordVector((sound + ".new").c_str(), more));
      laySave(testing_support::ReadFile(sound + ".new"));
      ASSERT_TRUE(fs::remove(sound + ".new"));
    }
    // What the files hold after the refusal: a save that stands is finished by it.
    std::string after[DBPAGE_COUNT];
    for (int i = 0; i < DBPAGE_COUNT; ++i) after[i] = FileBytes(i);
    std::string journalAfter = fs::exists(journal) ? testing_support::ReadFile(journal) : "";
    if (n == 2) {
      after[DBPAGE_SOUND] = testing_support::ReadFile(folder + "\\Sound.dat");
      journalAfter = "";
    }
    ASSERT_NE(Open(), nullptr);
    Click(ShowPage(DBPAGE_BGM), IDC_DB_NEW);
    const size_t boxes = m_boxes.Boxes().size();
    {
      // Another program holds the record past the (short) wait.
      const int wait = SetDatabaseLockWait(n == 1 ? 200 : testing_support::kWaitLimitMs);
      testing_support::FileSteps held(n == 1 ? ("read " + journal).c_str() : nullptr);
      Press(PSBTN_OK);
      SetDatabaseLockWait(wait);
    }
    ASSERT_NE(CurrentDatabaseWnd(), nullptr) << "refused, the window stays";
    ASSERT_EQ(m_boxes.Boxes().size(), boxes + 1);
    const std::string& box = m_boxes.Boxes().back();
    EXPECT_NE(box.find("データベースの保存に失敗しました！"), std::string::npos) << box;
    EXPECT_NE(box.find(c.lpSays), std::string::npos) << box;
    if (n == 2) {
      // Who changed the files, that nothing of the window's set was written, and that the
      // way to a set that saves loses the window's edits.
      for (const char* lpSays : {"ほかのプログラム", "保存を取り消してしまうため、保存できません",
                                 "この変更はファイルに何も書き込んでおらず", "エディターを起動し直して"})
        EXPECT_NE(box.find(lpSays), std::string::npos) << box;
    }
    EXPECT_EQ(box.find(effect) != std::string::npos, n == 0) << box;
    EXPECT_EQ(box.find(sound) != std::string::npos, n == 2) << box;
    EXPECT_EQ(box.find(journal) != std::string::npos, c.bNamesJournal) << box;
    for (int i = 0; i < DBPAGE_COUNT; ++i) EXPECT_TRUE(FileBytes(i) == after[i]) << ProjectPaths[kDatabasePaths[i]];
    EXPECT_EQ(fs::exists(journal) ? testing_support::ReadFile(journal) : "", journalAfter);
    // Cleared as the box says (the project read again by a fresh start), OK saves.
    if (n == 0) {
      SetFileAttributesA(effect.c_str(), FILE_ATTRIBUTE_NORMAL);
    } else if (n == 1) {
      // Let go: the next OK finishes that save and saves.
    } else {
      Press(PSBTN_CANCEL);
      Database.LoadAll();
      ASSERT_NE(Open(), nullptr);
      Click(ShowPage(DBPAGE_BGM), IDC_DB_NEW);
    }
    Press(PSBTN_OK);
    EXPECT_EQ(CurrentDatabaseWnd(), nullptr);
    EXPECT_FALSE(fs::exists(folder));
    for (int i = 0; i < DBPAGE_COUNT; ++i) EXPECT_TRUE(FileBytes(i) == DatabaseBytes(i)) << ProjectPaths[kDatabasePaths[i]];
  }
}

// A replace refused once the save's journal is on the disk: the save stands. The box
// names the file that waits and says the save will be finished; the editor keeps the new
// set, which the next load of the files (here the game's) puts whole on the disk.
TEST_F(DatabaseWindow, AReplaceRefusedAfterTheJournalNamesTheFileThatWaitsAndKeepsTheNewSet) {
  std::string before[DBPAGE_COUNT];
  for (int i = 0; i < DBPAGE_COUNT; ++i) before[i] = FileBytes(i);
  ASSERT_NE(Open(), nullptr);
  for (int page = 0; page < DBPAGE_COUNT; ++page) Click(ShowPage(page), IDC_DB_NEW);
  {
    testing_support::FileSteps refuse((std::string("replace ") + ProjectPaths[PP_DB_EFFECT]).c_str());
    Press(PSBTN_OK);
  }
  EXPECT_EQ(CurrentDatabaseWnd(), nullptr) << "the save stands: OK closes the window";
  ASSERT_EQ(m_boxes.Boxes().size(), 1u);
  const std::string& box = m_boxes.Boxes()[0];
  EXPECT_NE(box.find("データベースの保存はまだ終わっていません"), std::string::npos) << box;
  EXPECT_NE(box.find("次の保存か、エディターまたはゲームの次の起動のときに行われます"), std::string::npos) << box;
  for (int i = 0; i < DBPAGE_COUNT; ++i) {
    EXPECT_EQ(box.find(ProjectPaths[kDatabasePaths[i]]) != std::string::npos, i == DBPAGE_EFFECT) << box;
    EXPECT_FALSE(DatabaseBytes(i) == before[i]) << ProjectPaths[kDatabasePaths[i]] << " not kept in memory";
    EXPECT_EQ(FileBytes(i) == DatabaseBytes(i), i != DBPAGE_EFFECT) << ProjectPaths[kDatabasePaths[i]];
  }
  EXPECT_TRUE(FileBytes(DBPAGE_EFFECT) == before[DBPAGE_EFFECT]);
  cDatabaseSet game;
  ASSERT_EQ(game.LoadForPlay(), 1);
  SetDatabaseLimits(&Database);
  for (int i = 0; i < DBPAGE_COUNT; ++i)
    EXPECT_TRUE(FileBytes(i) == DatabaseBytes(i)) << ProjectPaths[kDatabasePaths[i]];
  EXPECT_EQ(game.m_vEffect.Size(), Database.m_vEffect.Size());
}

// The file layer's steps of this thread, refused as asked; at the step named in
// startAt the game's load starts on a thread of its own, as a game started then (by
// hand, or for a test play) would, and the step waits until the game has found the files
// held (a second try) or has read them. The game's own steps go ahead.
class cGameDuringSave {
 public:
  cGameDuringSave(const std::string& startAt, const std::string& refuse)
      : m_startAt(startAt), m_refuse(refuse), m_owner(GetCurrentThreadId()) {
    s_lpLive = this;
    m_old = SetFileStepFault(Hook);
  }
  ~cGameDuringSave() {
    Join();
    SetFileStepFault(m_old);
    s_lpLive = nullptr;
  }
  void Join() {
    if (m_thread.joinable()) m_thread.join();
  }
  bool Started() const { return m_bStarted; }
  cDatabaseSet& Game() { return m_game; }
  int Loaded() const { return m_nLoaded; }

 private:
  static int Hook(const char* lpStep, const char* lpPath) {
    cGameDuringSave& s = *s_lpLive;
    const std::string step = std::string(lpStep) + " " + lpPath;
    if (GetCurrentThreadId() != s.m_owner) {
      if (std::string(lpStep) == "lock") ++s.m_nGameTries;
      return 0;
    }
    if (step == s.m_startAt && !s.m_bStarted) {
      s.m_bStarted = true;
      s.m_thread = std::thread([&s] {
        s.m_nLoaded = s.m_game.LoadForPlay();
        s.m_bDone = true;
      });
      EXPECT_TRUE(testing_support::WaitUntil([&s] { return s.m_bDone || s.m_nGameTries >= 2; }));
      // Every step named comes after the save took the files: the game must wait.
      EXPECT_FALSE(s.m_bDone.load()) << "the game read the files while the save held them";
    }
    return step == s.m_refuse ? 1 : 0;
  }
  static inline cGameDuringSave* s_lpLive = nullptr;
  std::string m_startAt, m_refuse;
  DWORD m_owner;
  std::thread m_thread;
  cDatabaseSet m_game;
  std::atomic<int> m_nGameTries{0}, m_nLoaded{-1};
  std::atomic<bool> m_bStarted{false}, m_bDone{false};
  FileStepFault m_old;
};

// The game started in the middle of an Apply, under Wine's own sharing of the lock file:
// it waits while the editor holds the files, then reads one save's files, the very set
// the editor holds after the Apply; the box says what the save did, and the files agree.
TEST_F(DatabaseWindow, AGameStartedDuringTheSaveReadsWhatTheEditorHoldsAndTheBoxTellsTheTruth) {
  const int wait = SetDatabaseLockWait(testing_support::kWaitLimitMs);
  const std::string db = "data\\database\\";
  const struct {
    const char* lpStartAt;  // the save's step the game starts at
    std::string strRefuse;  // a step of the save refused
    int nSaved;
  } cases[] = {
      {"flush data\\database\\Commit.saving\\AnimeSet.dat", "", DATABASE_SAVED},
      {"create data\\database\\Commit.saving\\record", "", DATABASE_SAVED},
      {"replace data\\database\\AnimeSet.dat", "", DATABASE_SAVED},
      {"remove data\\database\\Commit.saving\\record", "", DATABASE_SAVED},
      {"replace data\\database\\Bgm.dat", "replace " + db + "Effect.dat", DATABASE_SAVE_WAITS},
      {"remove data\\database\\Commit.saving\\begun", "flush " + db + "Commit.saving\\Effect.dat", DATABASE_NOT_SAVED},
  };
  ASSERT_NE(Open(), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("the game starts at ") + c.lpStartAt);
    for (int page = 0; page < DBPAGE_COUNT; ++page) Click(ShowPage(page), IDC_DB_NEW);
    std::string before[DBPAGE_COUNT];
    for (int i = 0; i < DBPAGE_COUNT; ++i) before[i] = FileBytes(i);
    const size_t boxes = m_boxes.Boxes().size();
    cGameDuringSave game(c.lpStartAt, c.strRefuse);
    // The Apply button's own work, so that nothing else runs until the game is done.
    EXPECT_EQ(CurrentDatabaseWnd()->ApplyAll(), c.nSaved == DATABASE_NOT_SAVED ? 0 : 1);
    game.Join();
    Pump();
    ASSERT_TRUE(game.Started());
    ASSERT_EQ(game.Loaded(), 1);
    SetDatabaseLimits(&Database);
    ASSERT_NE(CurrentDatabaseWnd(), nullptr);
    for (int i = 0; i < DBPAGE_COUNT; ++i) {
      // What the editor holds: the new set unless the save was refused.
      EXPECT_EQ(DatabaseBytes(i) == before[i], c.nSaved == DATABASE_NOT_SAVED) << ProjectPaths[kDatabasePaths[i]];
      EXPECT_TRUE(FileBytes(i) == DatabaseBytes(i)) << ProjectPaths[kDatabasePaths[i]];
    }
    EXPECT_EQ(game.Game().m_vAnimeSet.Size(), Database.m_vAnimeSet.Size());
    EXPECT_EQ(game.Game().m_vEffect.Size(), Database.m_vEffect.Size());
    EXPECT_EQ(game.Game().m_vBgm.Size(), Database.m_vBgm.Size());
    const std::string box = m_boxes.Boxes().size() > boxes ? m_boxes.Boxes().back() : "";
    EXPECT_EQ(m_boxes.Boxes().size(), boxes + (c.nSaved == DATABASE_SAVED ? 0 : 1));
    if (c.nSaved == DATABASE_SAVE_WAITS) {
      EXPECT_NE(box.find("まだ終わっていません"), std::string::npos) << box;
      EXPECT_NE(box.find(ProjectPaths[PP_DB_EFFECT]), std::string::npos) << box;
    }
    if (c.nSaved == DATABASE_NOT_SAVED) {
      EXPECT_NE(box.find("データベースの保存に失敗しました！"), std::string::npos) << box;
      EXPECT_NE(box.find(ProjectPaths[PP_DB_EFFECT]), std::string::npos) << box;
    }
  }
  SetDatabaseLockWait(wait);
}

TEST_F(DatabaseWindow, TheIdleTickStepsThePreviewOncePerDueFrameOnTheAnimationPages) {
  cScopedClock clock;
  ASSERT_NE(Open(), nullptr);
  HWND page = ShowPage(DBPAGE_ANIME);
  // Frames of one tenth each: the preview moves to the second frame after 6 steps.
  cEdAnime& a = AnimePage()->Buffer();
  a.m_vFrame.assign(2, cEdAnimeFrame());
  a.m_vFrame.At(1).m_nFrame = 1;
  BuildAnimPreview(a, &SharedAnimPreview());
  g_now = 1000;
  ResetFrameTimer();
  int steps = 0;
  for (int tick = 0; tick < 12; ++tick) {
    const int before = SharedAnimPreview().FrameCount() + 100 * SharedAnimPreview().CurrentEntry();
    // Half of the ticks come before the next frame is due.
    if (tick % 2 == 0) g_now += 17;
    PostMessageA(page, WM_NULL, 0, 0);
    IdleTick();
    const int after = SharedAnimPreview().FrameCount() + 100 * SharedAnimPreview().CurrentEntry();
    if (after != before) ++steps;
    Pump();
  }
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(SharedAnimPreview().CurrentEntry(), 1);
  // Without the window the tick neither paces nor steps anything.
  Press(PSBTN_CANCEL);
  const int entry = SharedAnimPreview().CurrentEntry(), count = SharedAnimPreview().FrameCount();
  g_now += 100;
  PostMessageA(pCurStageWnd->GetHwnd(), WM_NULL, 0, 0);
  IdleTick();
  EXPECT_EQ(SharedAnimPreview().CurrentEntry(), entry);
  EXPECT_EQ(SharedAnimPreview().FrameCount(), count);
}

}  // namespace
