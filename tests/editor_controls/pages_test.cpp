/*
 * Runs whole pages: an effect list with a dependent frame list, an animation set page with a fixed
 * motion list, and combo boxes showing computed texts. The effect tests follow a change from the
 * frame list into the page's work vector and, on OK alone, into the database. Commands are sent to
 * the page as WM_COMMAND, and where two lists share an id the focus decides which one acts.
 * Refusals are counted through the beep hook, with g_beeps set to zero at the start of those
 * tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/placeable_vocab.h"
#include "tests/editor_controls/beeps.h"
#include "tests/editor_controls/effect_page.h"
#include "tests/editor_controls/values_page.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {

cEdEffectFrame EffectFrame(int nFrame, int nTime) {
  cEdEffectFrame f;
  f.m_nFrame = nFrame;
  f.m_nTime = nTime;
  return f;
}

cEdEffect Effect(const char* lpName, std::vector<int> frames) {
  cEdEffect e;
  e.m_strName = lpName;
  for (int f : frames) e.m_vFrame.push_back(EffectFrame(f, 1));
  return e;
}

// Element 0 hidden, then "A" with frames 10 and 11, "B" with frame 20.
cCheckedVector<cEdEffect> EffectPageDatabase() {
  cCheckedVector<cEdEffect> db;
  db.push_back(Effect("hidden", {}));
  db.push_back(Effect("A", {10, 11}));
  db.push_back(Effect("B", {20}));
  return db;
}

std::vector<int> FrameNumbers(const cCheckedVector<cEdEffectFrame>& v) {
  std::vector<int> out;
  for (const cEdEffectFrame& f : v) out.push_back(f.m_nFrame);
  return out;
}

const std::string kPageListEndRow(64, '-');

struct OpenEffectPage {
  // The page is given the address of db, so a test declares the database first and it is destroyed
  // last.
  explicit OpenEffectPage(cCheckedVector<cEdEffect>* db) : page(db) {
    page.Create(0, 0);
    h = page.GetHwnd();
  }
  ~OpenEffectPage() { page.Close(0); }
  std::vector<std::string> Frames() const { return Rows(h, IDC_E_FRAMES); }
  cEffectTestPage page;
  HWND h = nullptr;
};
}  // namespace

TEST(EffectPage, OpensOnTheFirstShownEffectWithItsFrames) {
  cCheckedVector<cEdEffect> db = EffectPageDatabase();
  OpenEffectPage p(&db);
  EXPECT_EQ(Rows(p.h, IDC_E_LIST), (std::vector<std::string>{"1 A", "2 B", kPageListEndRow}));
  EXPECT_EQ(p.Frames(), (std::vector<std::string>{"10-1", "11-1", kPageListEndRow}));
  EXPECT_EQ(Text(p.h, IDC_E_NAME), "A");
  EXPECT_EQ(Text(p.h, IDC_E_WIDTH), "32");
  // Another effect: its frames, and nothing written back.
  SelectRows(p.h, IDC_E_LIST, {1}, 1);
  EXPECT_EQ(p.Frames(), (std::vector<std::string>{"20-1", kPageListEndRow}));
  EXPECT_EQ(Text(p.h, IDC_E_NAME), "B");
  EXPECT_EQ(FrameNumbers(p.page.work.At(1).m_vFrame), (std::vector<int>{10, 11}));
}

TEST(EffectPage, ADatabaseOfTwoShowsOneRowAndTheEndRow) {
  cCheckedVector<cEdEffect> db;  // the page makes sure of two elements
  OpenEffectPage p(&db);
  EXPECT_EQ(db.Size(), 2);
  // An empty database is filled up to the hidden element and one shown effect with no name, so its
  // row is the number, a space and nothing more.
  EXPECT_EQ(Rows(p.h, IDC_E_LIST), (std::vector<std::string>{"1 ", kPageListEndRow}));
}

TEST(EffectPage, FrameCommandsWriteTheEffectBackAtOnce) {
  g_beeps = 0;
  testing_support::cScopedHook<RefusalBeepHook> beep(SetRefusalBeepHook, CountBeep);
  cCheckedVector<cEdEffect> db = EffectPageDatabase();
  OpenEffectPage p(&db);
  HWND hFrames = GetDlgItem(p.h, IDC_E_FRAMES), hEffects = GetDlgItem(p.h, IDC_E_LIST);
  // Both lists answer Ctrl+X with one id: the one with the focus acts.
  SetFocus(hFrames);
  // Row 0 of the frame list is frame 10. Cutting it changes the effect in work without OK, and the
  // paste puts it back before frame 11, where the current row is.
  SelectRows(p.h, IDC_E_FRAMES, {0}, 0);
  SendMessageA(p.h, WM_COMMAND, ID_LIST1_CUT, 0);
  EXPECT_EQ(FrameNumbers(p.page.work.At(1).m_vFrame), std::vector<int>{11});
  EXPECT_EQ(p.page.work.Size(), 3);
  SendMessageA(p.h, WM_COMMAND, ID_LIST1_PASTE, 0);
  EXPECT_EQ(FrameNumbers(p.page.work.At(1).m_vFrame), (std::vector<int>{10, 11}));
  // Delete removes frames, never the last one.
  SelectRows(p.h, IDC_E_FRAMES, {0, 1}, 0);
  SendMessageA(p.h, WM_COMMAND, ID_LIST1_DELETE, 0);
  EXPECT_EQ(FrameNumbers(p.page.work.At(1).m_vFrame), std::vector<int>{11});
  EXPECT_EQ(FrameNumbers(db.At(1).m_vFrame), (std::vector<int>{10, 11})) << "the source waits for OK";
  SendMessageA(p.h, WM_COMMAND, ID_LIST1_DELETE, 0);
  EXPECT_EQ(g_beeps, 1);
  // With the focus in the effect list the same id cuts effects; Delete clears them there.
  SetFocus(hEffects);
  // Row 1 is effect "B", element 2. Clearing empties its name and keeps the element, and the cut
  // that follows removes it, taking work from three elements to two.
  SelectRows(p.h, IDC_E_LIST, {1}, 1);
  SendMessageA(p.h, WM_COMMAND, ID_LIST1_CLEAR, 0);
  EXPECT_TRUE(p.page.work.At(2).m_strName.IsEmpty());
  SendMessageA(p.h, WM_COMMAND, ID_LIST1_CUT, 0);
  EXPECT_EQ(p.page.work.Size(), 2);
  EXPECT_EQ(Rows(p.h, IDC_E_LIST), (std::vector<std::string>{"1 A", kPageListEndRow}));
}

TEST(EffectPage, OkWritesBackAndCancelDoesNot) {
  for (int ok : {1, 0}) {
    cCheckedVector<cEdEffect> db = EffectPageDatabase();
    cEffectTestPage page(&db);
    // The callback acts on the open dialog, and RunModal returns what the page closed with. The
    // same edit to 64 is made both times, so the button alone decides whether db holds 64 or the
    // old 32.
    int result = RunModal(&page, [&](HWND h) {
      SetDlgItemTextA(h, IDC_E_WIDTH, "");
      Type(h, IDC_E_WIDTH, "64");
      Click(h, ok ? IDC_OK : IDC_CANCEL);
    });
    EXPECT_EQ(result, ok ? IDOK : 0);
    EXPECT_EQ(db.At(1).m_nWidth, ok ? 64 : 32) << ok;
  }
}

TEST(AnimeSetPage, MotionListAlwaysHasFourRowsAndNoCommands) {
  g_beeps = 0;
  testing_support::cScopedHook<RefusalBeepHook> beep(SetRefusalBeepHook, CountBeep);
  // The database starts empty, and opening the page gives it one set, whose four motions each show
  // "×1".
  cCheckedVector<cEdAnimeSet> db;
  cAnimeSetTestPage page(&db);
  page.Create(0, 0);
  HWND h = page.GetHwnd();
  EXPECT_EQ(db.Size(), 1);
  EXPECT_EQ(Rows(h, IDC_A_MOTIONS), (std::vector<std::string>{"立ち ×1", "立ち移動 ×1", "飛行 ×1", "飛行移動 ×1"}));
  cRecordListCtrl<cEdAnime>& motions = page.motions.m_Ctrl;
  // The number of motions is fixed, so each of the four commands returns 0 and beeps once.
  EXPECT_EQ(motions.InsertNew(), 0);
  EXPECT_EQ(motions.AddNew(), 0);
  EXPECT_EQ(motions.Delete(-1, 0), 0);
  EXPECT_EQ(motions.SetCount(5), 0);
  EXPECT_EQ(g_beeps, 4);
  EXPECT_EQ(Rows(h, IDC_A_MOTIONS).size(), 4u);
  // Selecting a motion changes no bound value.
  SetDlgItemTextA(h, 1201, "");
  // The 7 is stored in the set before another motion is chosen. The motion list only shows data,
  // so choosing row 2 must not reload or overwrite the field.
  Type(h, 1201, "7");
  ASSERT_EQ(page.work.At(0).m_nFlyShift, 7);
  SelectRow(h, IDC_A_MOTIONS, 2);
  EXPECT_EQ(motions.GetCurSel(), 2);
  EXPECT_EQ(Text(h, 1201), "7");
  EXPECT_EQ(page.buf.m_nFlyShift, 7);
  page.Close(0);
}

TEST(PageCombos, GiantSizeAndSampleKindTexts) {
  int size = 2;
  int8_t kind = 4;
  cValuesPage page;
  // The combos are bound to the addresses of size and kind, which are declared before the page so
  // that they outlive it. The last argument is the value of item 0: size 2 is the first item and
  // reads "×4", while kind 4 counts from 0.
  SetupGroups(&page.wideCombos, {ComboSetup(IDC_V_COMBO2, &size, GiantFactorText, 2)});
  SetupGroups(&page.combos, {ComboSetup<int8_t>(IDC_V_COMBO, &kind, GraphicSrcText, 0)});
  page.Create(0, 0);
  page.DataToControls();
  EXPECT_EQ(Text(page.GetHwnd(), IDC_V_COMBO2), "×4");
  EXPECT_EQ(Text(page.GetHwnd(), IDC_V_COMBO), "専用bmp");
  // Item 8 counted from 2 stores 10 in size, and the text is its square, "×100".
  ChooseItem(page.GetHwnd(), IDC_V_COMBO2, 8);
  EXPECT_EQ(size, 10);
  EXPECT_EQ(Text(page.GetHwnd(), IDC_V_COMBO2), "×100");
  page.Close(0);
}
