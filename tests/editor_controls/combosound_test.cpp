// The sound preview of a combo that picks a Sound element, over MCI recorded in place of
// winmm and the editor's box hook.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "common/win/mci.h"
#include "editor/controls/combosound.h"
#include "model/database_set.h"
#include "tests/editor_controls/test_ids.h"
#include "tests/editor_controls/values_page.h"
#include "tests/support/test_support.h"
#include "tests/support/win/mcirecorder.h"
#include "tests/support/win/windriver.h"

using testing_support::McIRecorder;
using testing_support::ReportCapture;
using testing_support::Sent;

namespace {

MCIDATA g_previewMci;

// The editor's player in small: slot 0 of one MCI record, no start position.
int PlayInPreviewSlot(HWND hNotify, char* lpPath) { return MciPlayFile(hNotify, &g_previewMci, 0, lpPath, 0); }

// Rows "--", "なし", 1, 2, 3, 4: with offset -1 the rows stand for -1 .. 4, past the
// database's last element 2.
const cString kSoundRows[] = {"--", "なし", "01", "02", "03", "04", ""};

struct ComboSoundFixture : ::testing::Test {
  ReportCapture capture;
  McIRecorder mci;
  cCheckedVector<cEdSound> kept;
  SOUNDPREVIEWPLAYER oldPlayer = nullptr;

  void SetUp() override {
    kept = Database.m_vSound;
    Database.m_vSound.Reset(3);
    Database.m_vSound.At(1).m_strFile = "wave\\hit.wav";
    Database.m_vSound.At(2).m_strFile = "wave\\jump.MID";
    MciInit(&g_previewMci);
    const char* const slots[] = {"wave\\first.wav", nullptr};
    ASSERT_EQ(MciOpen(&g_previewMci, "waveaudio", slots), 1);
    mci.sent.clear();
    oldPlayer = SetSoundPreviewPlayer(PlayInPreviewSlot);
  }
  void TearDown() override {
    SetSoundPreviewPlayer(oldPlayer);
    MciExit(&g_previewMci);
    Database.m_vSound = kept;
  }

  // Opens a page with one combo of type T over kSoundRows (offset -1), selects the row
  // (-1: none) and asks for the preview of the combo with the id asked for.
  template <class T>
  int PlayRow(int nRow, WORD wAskedId, HWND* lpPage = nullptr) {
    T value = 0;
    cValuesPage page;
    cCtrlGroupVector<cComboCtrl<T>> combos;
    SetupGroups(&combos, {ComboSetup<T>(IDC_V_COMBO, &value, kSoundRows, -1)});
    page.Create(0, 0);
    page.AddCtrls(combos);
    windriver::ChooseItem(page.GetHwnd(), IDC_V_COMBO, nRow);
    if (lpPage) *lpPage = page.GetHwnd();
    const int played = PlayComboSound(page.GetHwnd(), combos, wAskedId);
    page.Close(0);
    return played;
  }
  template <class T>
  int PlayRowHere(int nRow) {
    return PlayRow<T>(nRow, IDC_V_COMBO);
  }
};

TEST_F(ComboSoundFixture, NoneAndValuesOutsideTheDatabasePlayNothing) {
  struct {
    const char* lpName;
    int nRow;
  } cases[] = {{"no selection", -1}, {"negative", 0}, {"none row", 1}, {"the size", 4}, {"past the size", 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(PlayRowHere<short>(c.nRow), 0) << c.lpName;
    EXPECT_EQ(PlayRowHere<int>(c.nRow), 0) << c.lpName;
  }
  EXPECT_TRUE(mci.sent.empty());
  EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(ComboSoundFixture, AChosenElementPlaysItsFileInSlotZero) {
  // Each play closes what slot 0 held and opens the element's file there: device ids
  // count on from the slot's first one.
  struct {
    const char* lpName;
    bool bShort;
    int nRow;
    std::vector<Sent> sent;
  } cases[] = {
      {"short, wave", true, 2, {{1, MCI_CLOSE, 0, ""}, {0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, "waveaudio:wave\\hit.wav"}}},
      {"int, wave", false, 2, {{2, MCI_CLOSE, 0, ""}, {0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, "waveaudio:wave\\hit.wav"}}},
      {"int, music", false, 3, {{3, MCI_CLOSE, 0, ""}, {0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, "sequencer:wave\\jump.mid"}}},
  };
  MCIDEVICEID device = 2;
  for (const auto& c : cases) {
    mci.sent.clear();
    HWND hPage = nullptr;
    EXPECT_EQ(c.bShort ? PlayRow<short>(c.nRow, IDC_V_COMBO, &hPage) : PlayRow<int>(c.nRow, IDC_V_COMBO, &hPage), 1)
        << c.lpName;
    ASSERT_GE(mci.sent.size(), c.sent.size() + 1) << c.lpName;
    std::vector<Sent> opened(mci.sent.end() - static_cast<std::ptrdiff_t>(c.sent.size()) - 1, mci.sent.end() - 1);
    EXPECT_EQ(opened, c.sent) << c.lpName;
    // The music device tells the page when it ends; a wave plays without notice.
    const bool music = c.nRow == 3;
    const Sent play{device, MCI_PLAY, music ? DWORD_PTR{MCI_NOTIFY | MCI_FROM} : DWORD_PTR{MCI_FROM},
                    (music ? std::to_string(reinterpret_cast<DWORD_PTR>(hPage)) : std::string("0")) + ",0"};
    EXPECT_EQ(mci.sent.back(), play) << c.lpName;
    EXPECT_EQ(g_previewMci.lpSlots[0].wDeviceID, device) << c.lpName;
    ++device;
  }
  // The element's own name is kept; the player's rewrite went to a copy.
  EXPECT_STREQ(Database.m_vSound.At(2).m_strFile.GetStr(), "wave\\jump.MID");
  EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(ComboSoundFixture, AFileThatCannotBePlayedIsSaidOnceAndGivesZero) {
  mci.badFiles.insert("wave\\hit.wav");
  Database.m_vSound.At(2).m_strFile = "wave\\jump.ogg";  // no device takes it
  struct {
    const char* lpName;
    bool bShort;
    int nRow;
  } cases[] = {{"short, does not open", true, 2}, {"int, does not open", false, 2}, {"int, ogg", false, 3}};
  for (const auto& c : cases) {
    const size_t before = capture.Boxes().size();
    EXPECT_EQ(c.bShort ? PlayRowHere<short>(c.nRow) : PlayRowHere<int>(c.nRow), 0) << c.lpName;
    ASSERT_EQ(capture.Boxes().size(), before + 1) << c.lpName;
    EXPECT_EQ(capture.Boxes().back(), "エラー|読み込み失敗！") << c.lpName;
  }
  for (const Sent& s : mci.sent) EXPECT_NE(s.msg, static_cast<UINT>(MCI_PLAY));
}

TEST_F(ComboSoundFixture, AMissingIdIsReportedAndPlaysNothing) {
  testing_support::cErrorLogOn log;
  EXPECT_EQ(PlayRow<short>(2, 9999), 0);
  EXPECT_EQ(PlayRow<int>(2, 9999), 0);
  EXPECT_TRUE(mci.sent.empty());
  ASSERT_EQ(capture.Boxes().size(), 2u);
  EXPECT_EQ(capture.Boxes()[0], "エラー|コントロールID 【9999】 が見つかりません！");
  EXPECT_EQ(capture.CloseCalls(), 2);
}

TEST_F(ComboSoundFixture, WithoutAPlayerNothingPlaysAndTheUserIsTold) {
  SetSoundPreviewPlayer(nullptr);
  EXPECT_EQ(PlayRowHere<int>(2), 0);
  EXPECT_TRUE(mci.sent.empty());
  EXPECT_EQ(capture.Boxes(), std::vector<std::string>{"エラー|読み込み失敗！"});
}

TEST_F(ComboSoundFixture, ANameTooLongForAPathIsNotCutIntoAnother) {
  Database.m_vSound.At(1).m_strFile = (std::string(MAX_PATH, 'a') + ".wav").c_str();
  EXPECT_EQ(PlayRowHere<short>(2), 0);
  EXPECT_TRUE(mci.sent.empty());
  EXPECT_EQ(capture.Boxes(), std::vector<std::string>{"エラー|読み込み失敗！"});
}

}  // namespace
