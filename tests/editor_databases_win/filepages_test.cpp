// The pages whose element is a named file: the name that follows the picked file, the
// giant-size combo, the bitmaps rebuilt on apply, and the sound and music test plays.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/hooks.h"
#include "common/win/mci.h"
#include "editor/app/editorservices.h"
#include "editor/controls/combosound.h"
#include "editor/databases/bgmpage.h"
#include "editor/databases/bmpcharapage.h"
#include "editor/databases/picturepage.h"
#include "editor/databases/soundpage.h"
#include "tests/editor_databases_win/onepagesheet.h"
#include "tests/support/win/mcirecorder.h"
#include "tests/support/win/windriver.h"

using namespace windriver;
using testing_support::cScopedHook;

namespace {

// Drives the picture, giant-character bitmap, sound and music pages through real windows and
// checks the page's working copy, the message boxes shown and the calls made to the players. Each
// test builds a database with Files, puts a page over it and then shows that page in a one-page
// sheet, which is declared later and so is destroyed first. Scoped hooks put the recording
// functions below in place of the file picker, the message box and the players. What they record
// stays in namespace-level variables from one test to the next, so a test clears or sets these
// before it relies on them.
std::vector<std::string> g_vBoxes;
// Answers IDOK at once, so a box raised inside a click is recorded without stopping the test for a
// user.
int RecordFileBox(const char* lpText, const char*, unsigned int) {
  g_vBoxes.push_back(lpText);
  return IDOK;
}

std::string g_strFilePicked;
// Joins the current folder and g_strFilePicked into a full path, as a real pick would give. A
// result of 0 means nothing was picked, and it is also returned when the path and its terminating
// null do not fit in dwSize bytes.
int PickFilePageFile(HWND, char* lpBuffer, DWORD dwSize, const FILEPICKSPEC&) {
  char dir[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, dir);
  std::string full = std::string(dir) + "\\" + g_strFilePicked;
  if (full.size() + 1 > dwSize) return 0;
  memcpy(lpBuffer, full.c_str(), full.size() + 1);
  return 1;
}

// The vector starts with one element that no file fills, so the first file becomes element 1. List
// rows count from 0: row 0 shows element 1, row 3 element 4.
template <class T>
cCheckedVector<T> Files(std::vector<std::string> files) {
  cCheckedVector<T> db(1);
  for (const std::string& f : files) {
    T e;
    e.m_strName = "N";
    e.m_strFile = f.c_str();
    db.push_back(e);
  }
  return db;
}

}  // namespace

TEST(PicturePageTest, NameFollowsAPickedFileWithAnExtension) {
  cCheckedVector<cEdPicture> db = Files<cEdPicture>({"bmp\\picture\\Old.bmp"});
  cPicturePage page(&db, nullptr, 2, nullptr);
  cOnePageSheet sheet(&page);
  HWND h = page.GetHwnd();
  cScopedHook<DBFILEPICKER> picker(SetDatabaseFilePicker, PickFilePageFile);
  SetCheck(h, IDC_DB_SAMEASFILE, 1);
  struct Step {
    const char* file;
    const char* name;
  };
  // The steps build on each other: "Plain" has no extension, so the name must still be "Sky" from
  // the step before. Each stored path starts with ".\" because the picker returned a full path
  // below the current folder.
  for (const Step& s : std::vector<Step>{{"bmp\\picture\\Sky.bmp", "Sky"}, {"bmp\\picture\\Plain", "Sky"},
                                         {"Sea.bmp", "Sea"}}) {
    SCOPED_TRACE(s.file);
    g_strFilePicked = s.file;
    Click(h, IDC_DB_BROWSE);
    EXPECT_EQ(s.name, Text(h, IDC_DB_NAME));
    EXPECT_EQ(s.name, std::string(page.Work().At(1).m_strName.GetStr()));
    EXPECT_EQ(std::string(".\\") + s.file, std::string(page.Work().At(1).m_strFile.GetStr()));
  }
  EXPECT_EQ("bmp\\picture\\Old.bmp", std::string(db.At(1).m_strFile.GetStr())) << "the database waits for the apply";
}

TEST(BmpCharaExcPageTest, GiantSizeComboFollowsTheCheckAndKeepsItsValue) {
  cCheckedVector<cEdBmpCharaExc> db = Files<cEdBmpCharaExc>({""});
  db.At(1).m_nGiantSize = 5;
  cBmpCharaExcPage page(&db, nullptr, 2, nullptr);
  cOnePageSheet sheet(&page);
  HWND h = page.GetHwnd();
  HWND combo = GetDlgItem(h, IDC_BMPCHARA_GIANT_SIZE);
  EXPECT_FALSE(IsWindowEnabled(combo));
  EXPECT_EQ(3, SendMessageA(combo, CB_GETCURSEL, 0, 0)) << "×25 shown for size 5";
  SetCheck(h, IDC_BMPCHARA_GIANT, 1);
  EXPECT_TRUE(IsWindowEnabled(combo));
  ChooseItem(h, IDC_BMPCHARA_GIANT_SIZE, 8);
  EXPECT_EQ(10, page.Work().At(1).m_nGiantSize);
  SetCheck(h, IDC_BMPCHARA_GIANT, 0);
  EXPECT_FALSE(IsWindowEnabled(combo));
  EXPECT_EQ(8, SendMessageA(combo, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(10, page.Work().At(1).m_nGiantSize);
  EXPECT_EQ(0, page.Work().At(1).m_bGiant);
}

TEST(BmpCharaExcPageTest, ApplyRebuildsTheBitmapsAndSaysWhenItCannot) {
  const std::string good = SamplePath("bmp/Character1.bmp");
  struct Case {
    const char* name;
    std::vector<std::string> files;
    bool shown;  // the page's window was made
    std::vector<std::string> boxes;
  };
  const std::vector<Case> cases = {
      {"loads, page shown", {good}, true, {}},
      {"loads, page never shown", {good, ""}, false, {}},
      {"missing file",
       {good, "bmp\\chara_sp\\Missing.bmp"},
       true,
       // The bitmap's own box, the loader's naming the file, then the page's.
       {"bmp\\chara_sp\\Missing.bmp が読み込めません！", "bmp\\chara_sp\\Missing.bmp の読み込みに失敗！",
        "キャラの専用bmpの生成に失敗しました！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_vBoxes.clear();
    // Installed before the page is made and kept until the case ends, so boxes from both the page
    // and the bitmap loader land in g_vBoxes in the order they appear.
    cScopedHook<MessageBoxHook> boxes(SetMessageBoxHook, RecordFileBox);
    cCheckedVector<cEdBmpCharaExc> db = Files<cEdBmpCharaExc>(c.files);
    // Emptied for each case, so bitmaps left by an earlier one cannot satisfy the checks at the
    // end.
    CharaExcBitmaps().clear();
    cBmpCharaExcPage page(&db, nullptr, 2, nullptr);
    if (c.shown) {
      cOnePageSheet sheet(&page);
      page.ApplyToDatabase();
    } else {
      // The page has no window here; the apply must still rebuild from the database it was given.
      page.ApplyToDatabase();
    }
    EXPECT_EQ(c.boxes, g_vBoxes);
    // Element n has its bitmap at 2n and the mirrored copy at 2n + 1, so element 1 needs slots 2
    // and 3 and a size of at least 4. An ASSERT, because the lines after it index those slots. It
    // holds in the missing-file case too: one failed element does not cost the good one its
    // bitmaps.
    ASSERT_GE(CharaExcBitmaps().Size(), 4);
    EXPECT_GT(CharaExcBitmaps().At(2).GetWidth(), 0) << "element 1's bitmap";
    EXPECT_GT(CharaExcBitmaps().At(3).GetWidth(), 0) << "and its mirrored copy";
  }
}

TEST(SoundPageTest, TestPlayGoesThroughThePlayerAndOggIsRefused) {
  testing_support::McIRecorder mci;
  // Static so that the lambda below can use it without a capture; only a lambda without captures
  // converts to the plain function pointer the hook takes. Being static it also keeps its
  // contents, hence the reset on the next line.
  static MCIDATA s_mci;
  s_mci = MCIDATA{};
  MciInit(&s_mci);
  // The list ends with a null pointer. Its one name gives one open slot, number 0, which the test
  // player uses for each play.
  const char* slots[] = {"wave\\Slot.wav", nullptr};
  ASSERT_EQ(1, MciOpen(&s_mci, "waveaudio", slots));
  auto play = [](HWND hNotify, char* lpPath) { return MciPlayFile(hNotify, &s_mci, 0, lpPath, 0); };
  cScopedHook<SOUNDPREVIEWPLAYER> player(SetSoundPreviewPlayer, play);
  cScopedHook<MessageBoxHook> boxes(SetMessageBoxHook, RecordFileBox);
  cCheckedVector<cEdSound> db = Files<cEdSound>({"wave\\Coin.wav", "wave\\Tune.ogg", "", "wave\\Tune.mid"});
  cSoundPage page(&db, nullptr, 2, nullptr);
  cOnePageSheet sheet(&page);
  HWND h = page.GetHwnd();
  struct Case {
    int row;
    std::string opened;  // the open sent to MCI, or "" for none
    std::vector<std::string> boxes;
  };
  const std::vector<Case> cases = {
      {0, "waveaudio:wave\\Coin.wav", {}},
      {1, "", {"読み込み失敗！"}},
      {2, "", {}},
      {3, "sequencer:wave\\Tune.mid", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    g_vBoxes.clear();
    // Drops what was sent earlier, including the open of Slot.wav during setup, so that only this
    // row's press is examined.
    mci.sent.clear();
    SelectRows(h, IDC_DB_LIST_SOUND, {c.row}, c.row);
    Click(h, IDC_DB_PLAY);
    EXPECT_EQ(c.boxes, g_vBoxes);
    std::string opened;
    // A play must come with an open and never without one. The .ogg row gives a box and no open;
    // the row with an empty file name gives neither.
    bool played = false;
    for (const testing_support::Sent& s : mci.sent) {
      if (s.msg == MCI_OPEN) opened = s.text;
      if (s.msg == MCI_PLAY) played = true;
    }
    EXPECT_EQ(c.opened, opened);
    EXPECT_EQ(!c.opened.empty(), played);
  }
  MciExit(&s_mci);
}

// No apply is made here: the browse click alone must bring the path into the page's working copy.
TEST(SoundPageTest, APickedFileReachesTheWorkingCopyAtOnce) {
  cCheckedVector<cEdSound> db = Files<cEdSound>({"wave\\Old.wav"});
  cSoundPage page(&db, nullptr, 2, nullptr);
  cOnePageSheet sheet(&page);
  cScopedHook<DBFILEPICKER> picker(SetDatabaseFilePicker, PickFilePageFile);
  g_strFilePicked = "wave\\Boom.wav";
  Click(page.GetHwnd(), IDC_DB_BROWSE);
  EXPECT_EQ(".\\wave\\Boom.wav", std::string(page.Work().At(1).m_strFile.GetStr()));
}

namespace {
std::vector<std::string> g_vBgmPlays;
int g_bBgmPlayOk = 1;
// Returns the result the test chose, so a failed play can be staged without any music device.
int RecordBgmPlay(const char* lpPath) {
  g_vBgmPlays.push_back(lpPath);
  return g_bBgmPlayOk;
}
}  // namespace

TEST(BgmPageTest, EveryPressStartsTheMusicAgain) {
  cScopedHook<BGMTESTPLAYER> player(SetBgmTestPlayer, RecordBgmPlay);
  cScopedHook<MessageBoxHook> boxes(SetMessageBoxHook, RecordFileBox);
  cCheckedVector<cEdBgm> db = Files<cEdBgm>({"bgm\\Stage.mid", ""});
  cBgmPage page(&db, nullptr, 2, nullptr);
  cOnePageSheet sheet(&page);
  HWND h = page.GetHwnd();
  g_vBgmPlays.clear();
  g_vBoxes.clear();
  g_bBgmPlayOk = 1;
  // Two presses on the same element must give two plays. No row has been selected yet, so they act
  // on element 1.
  Click(h, IDC_DB_PLAY);
  Click(h, IDC_DB_PLAY);
  EXPECT_EQ((std::vector<std::string>{"bgm\\Stage.mid", "bgm\\Stage.mid"}), g_vBgmPlays);
  // Row 1 is element 2, whose file name is empty. The count must stay at the 2 plays made before.
  SelectRows(h, IDC_DB_LIST_BGM, {1}, 1);
  Click(h, IDC_DB_PLAY);
  EXPECT_EQ(2u, g_vBgmPlays.size()) << "no file, no play";
  SelectRows(h, IDC_DB_LIST_BGM, {0}, 0);
  // From here the player reports failure. That must raise one box and leave the file name of
  // element 1 as it was.
  g_bBgmPlayOk = 0;
  Click(h, IDC_DB_PLAY);
  EXPECT_EQ((std::vector<std::string>{"読み込み失敗！"}), g_vBoxes);
  EXPECT_TRUE(g_vBoxes.size() == 1 && page.Work().At(1).m_strFile.Equals("bgm\\Stage.mid")) << "data unchanged";
}
