// The effect-frame and sword-position dialogs opened from their lists as the pages open
// them: edited in place, Cancel leaves the element (but the flip-X flag), OK writes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win/dialogbase.h"
#include "editor/controls/datacycle.h"
#include "editor/controls/pagesetups.h"
#include "editor/databases/effectframedlg.h"
#include "editor/databases/effectresid.h"
#include "editor/databases/swordposdlg.h"
#include "editor/databases/swordresid.h"
#include "tests/editor_databases_win/edithost_ids.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {

// Shows only the coordinates, so a position at -320, 240 reads "-320,240" and a test can see from
// the row whether it was refreshed.
void SwordPosTestRow(cString* lpRow, int, const cEdSwordPos& p) { lpRow->Format("%d,%d", p.m_nX, p.m_nY); }

// Two lists as the effect and sword-type pages hold them, over vectors of their own.
class cEditHost : public cDlgBase<cEditHost> {
 public:
  // The setups take the addresses of the two vectors, so a host must stay where it was built. No
  // window exists yet; the controls are joined to it in OnInitDialog.
  cEditHost() : cDlgBase(IDD_TEST_EDIT_HOST, nullptr, 0, nullptr) {
    frameList.m_Setup = MakeListSetup<cEdEffectFrame>(IDC_HOST_FRAMES, nullptr, &frames, nullptr,
                                                      EffectFrameRowText, FrameListSettings);
    posList.m_Setup = MakeListSetup<cEdSwordPos>(IDC_HOST_POSITIONS, nullptr, &positions, nullptr,
                                                 SwordPosTestRow, FrameListSettings);
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    // Comes after the base class call, when the dialog and its controls exist.
    AddCtrl(&frameList);
    AddCtrl(&posList);
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnCommand(wParam, lParam);
    // The frame list is asked first, and the position list only if the command was not a selection
    // change of the first one.
    if (!ListSelChanged(this, &frameList.m_Ctrl, wParam)) ListSelChanged(this, &posList.m_Ctrl, wParam);
  }
  // Declared ahead of the lists that point to them. Members are destroyed in reverse order, so the
  // vectors outlive the lists.
  cCheckedVector<cEdEffectFrame> frames;
  cCheckedVector<cEdSwordPos> positions;
  cCtrlGroup<cRecordListCtrl<cEdEffectFrame>> frameList;
  cCtrlGroup<cRecordListCtrl<cEdSwordPos>> posList;
  // The slots the edit calls fill while a dialog is open. The tests watch them to find the
  // dialog's window, and they are null again once it is deleted.
  cEffectFrameDlg* frameDlg = nullptr;
  cSwordPosDlg* posDlg = nullptr;
};

cEdEffectFrame Frame(int cell, int time) {
  cEdEffectFrame f;
  f.m_nFrame = cell;
  f.m_nTime = time;
  return f;
}

std::vector<std::pair<int, int>> Frames(const cCheckedVector<cEdEffectFrame>& v) {
  std::vector<std::pair<int, int>> out;
  for (const cEdEffectFrame& f : v) out.push_back({f.m_nFrame, f.m_nTime});
  return out;
}

// A running host dialog with two frames and one position. The position starts with its flip-X flag
// at 0, so a test can see the dialog set it, and with direction 3, the last entry of the combo.
struct HostFixture {
  HostFixture() {
    host.frames.push_back(Frame(3, 2));
    host.frames.push_back(Frame(4, 5));
    cEdSwordPos p;
    p.m_nX = 10;
    p.m_nY = -20;
    p.m_bMirrorX = 0;
    p.m_nDir = 3;
    p.m_nTime = 7;
    host.positions.push_back(p);
    // The vectors are filled before this, so the lists have their rows from the start.
    host.Create(0, 0);
    h = host.GetHwnd();
  }
  // Runs before the members are destroyed, so the window is closed while its lists and vectors
  // still exist.
  ~HostFixture() { host.Close(0); }
  cEditHost host;
  HWND h = nullptr;
};

}  // namespace

// An insert puts the new frame at the current row, 1, and moves {4, 5} down; an edit replaces {4,
// 5}. With Cancel both must give back the two original frames, so the inserted one has to be taken
// out again.
TEST(EffectFrameDlgTest, OkWritesTheFrameAndCancelLeavesTheFrames) {
  using Pairs = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    bool insert;
    const char *cell, *time;  // typed over the shown values
    bool ok;
    Pairs after;
  };
  const std::vector<Case> cases = {
      {"insert, cancel", true, "9", "9", false, {{3, 2}, {4, 5}}},
      {"edit, cancel", false, "9", "9", false, {{3, 2}, {4, 5}}},
      {"insert, OK", true, "9", "8", true, {{3, 2}, {9, 8}, {4, 5}}},
      {"edit, OK", false, "12", "30", true, {{3, 2}, {12, 30}}},
      // The dialog's ranges: cells 0..640 (wider than the animation pattern's), times 0..999.
      {"edit, OK above the ranges", false, "700", "1000", true, {{3, 2}, {640, 999}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new host for each case, so no case sees the frames changed by another.
    HostFixture f;
    SelectRows(f.h, IDC_HOST_FRAMES, {1}, 1);
    std::string shownCell;
    // Has to exist before the edit call below, which returns only when the dialog has closed.
    cWhenOpen when([&] { return f.host.frameDlg ? f.host.frameDlg->GetHwnd() : nullptr; },
                   [&](HWND w) {
                     shownCell = Text(w, IDC_EFFECT_FRAME_CELL);
                     Paste(w, IDC_EFFECT_FRAME_CELL, c.cell);
                     Paste(w, IDC_EFFECT_FRAME_TIME, c.time);
                     Click(w, c.ok ? IDC_OK : IDC_CANCEL);
                   });
    cRecordListCtrl<cEdEffectFrame>& list = f.host.frameList.m_Ctrl;
    // Both calls give 1 after OK and 0 after Cancel, and by then the vector is in its final state,
    // so it can be checked at once.
    int result = c.insert ? list.InsertAndEdit(f.host.frameDlg, IDD_EFFECT_FRAME, nullptr, EDITWND_LEAVE, 1)
                          : list.EditCurrent(f.host.frameDlg, IDD_EFFECT_FRAME, nullptr, EDITWND_LEAVE, 1);
    ASSERT_TRUE(when.Ran());
    // A new frame starts with cell 0, while the edited one shows its own cell, 4.
    EXPECT_EQ(c.insert ? "0" : "4", shownCell) << "the dialog shows the frame of the current row";
    EXPECT_EQ(c.ok ? 1 : 0, result);
    EXPECT_EQ(c.after, Frames(f.host.frames));
    // The list has one row more than there are frames, for the end row: two frames after a
    // cancelled insert give three rows, three after OK give four.
    EXPECT_EQ(static_cast<int>(c.after.size()) + 1, static_cast<int>(Rows(f.h, IDC_HOST_FRAMES).size()));
    EXPECT_EQ(nullptr, f.host.frameDlg) << "the slot is cleared when the dialog is deleted";
  }
}

// The flag is 0 in the fixture, so a checked box shows that opening the dialog set it. The
// callback then clears the box and types 55 for X before cancelling: neither input is written, so
// X stays 10, but the flag set on opening stays 1.
TEST(SwordPosDlgTest, FlipXIsSetOnOpeningAndKeptOnCancel) {
  HostFixture f;
  SelectRows(f.h, IDC_HOST_POSITIONS, {0}, 0);
  int shownCheck = -1;
  std::string shownX, shownDir;
  std::vector<std::string> dirItems;
  cWhenOpen when([&] { return f.host.posDlg ? f.host.posDlg->GetHwnd() : nullptr; },
                 [&](HWND w) {
                   shownCheck = static_cast<int>(SendDlgItemMessageA(w, IDC_SWORD_POS_MIRROR_X, BM_GETCHECK, 0, 0));
                   shownX = Text(w, IDC_SWORD_POS_X);
                   HWND combo = GetDlgItem(w, IDC_SWORD_POS_DIR);
                   // Reads the entries in order, since the direction is stored as the index of the
                   // entry: 3 must select the fourth.
                   for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
                     char item[32] = "";
                     SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
                     dirItems.push_back(item);
                   }
                   // With nothing selected CB_GETCURSEL gives -1, and at() then throws instead of
                   // reading outside the vector.
                   shownDir = dirItems.empty() ? "" : dirItems.at(SendMessageA(combo, CB_GETCURSEL, 0, 0));
                   Paste(w, IDC_SWORD_POS_X, "55");
                   SetCheck(w, IDC_SWORD_POS_MIRROR_X, 0);
                   Click(w, IDC_CANCEL);
                 });
  EXPECT_EQ(0, f.host.posList.m_Ctrl.EditCurrent(f.host.posDlg, IDD_SWORD_POS, nullptr, EDITWND_LEAVE, 1));
  ASSERT_TRUE(when.Ran());
  EXPECT_EQ(BST_CHECKED, shownCheck);
  EXPECT_EQ("10", shownX);
  EXPECT_EQ((std::vector<std::string>{"前", "後", "上", "下"}), dirItems);
  EXPECT_EQ("下", shownDir);
  const cEdSwordPos& p = f.host.positions.At(0);
  EXPECT_EQ(1, p.m_bMirrorX) << "set at construction, kept on Cancel";
  EXPECT_EQ(10, p.m_nX) << "Cancel leaves the other fields";
  EXPECT_EQ(3, p.m_nDir);
}

TEST(SwordPosDlgTest, OkWritesEveryFieldWithinItsRange) {
  // The member pointer ties each control to the field it writes, so one loop can type the values
  // and another can check them.
  struct Field {
    WORD id;
    const char* typed;
    int cEdSwordPos::*field;
    int stored;
  };
  // The typed values mostly lie just outside a limit and must be stored as that limit: -400
  // becomes -320, 641 becomes 640, and a source X of 640 becomes 639. The height, 33, is within
  // its range and is kept.
  const std::vector<Field> fields = {
      {IDC_SWORD_POS_X, "-400", &cEdSwordPos::m_nX, -320},     {IDC_SWORD_POS_Y, "241", &cEdSwordPos::m_nY, 240},
      {IDC_SWORD_POS_WIDTH, "641", &cEdSwordPos::m_nWidth, 640}, {IDC_SWORD_POS_HEIGHT, "33", &cEdSwordPos::m_nHeight, 33},
      {IDC_SWORD_POS_SRC_X, "640", &cEdSwordPos::m_nSrcX, 639}, {IDC_SWORD_POS_SRC_Y, "480", &cEdSwordPos::m_nSrcY, 479},
      {IDC_SWORD_POS_TIME, "1000", &cEdSwordPos::m_nTime, 999},
  };
  HostFixture f;
  SelectRows(f.h, IDC_HOST_POSITIONS, {0}, 0);
  cWhenOpen when([&] { return f.host.posDlg ? f.host.posDlg->GetHwnd() : nullptr; },
                 [&](HWND w) {
                   for (const Field& fld : fields) Paste(w, fld.id, fld.typed);
                   // Direction entries are stored by their index, so choosing item 2 must store 2.
                   ChooseItem(w, IDC_SWORD_POS_DIR, 2);
                   SetCheck(w, IDC_SWORD_POS_MIRROR_Y, 1);
                   Click(w, IDC_OK);
                 });
  EXPECT_EQ(1, f.host.posList.m_Ctrl.EditCurrent(f.host.posDlg, IDD_SWORD_POS, nullptr, EDITWND_LEAVE, 1));
  ASSERT_TRUE(when.Ran());
  const cEdSwordPos& p = f.host.positions.At(0);
  for (const Field& fld : fields) EXPECT_EQ(fld.stored, p.*fld.field) << fld.typed;
  EXPECT_EQ(2, p.m_nDir);
  EXPECT_EQ(1, p.m_bMirrorY);
  // Never touched in this dialog; it is 1 because opening set it, and OK keeps it.
  EXPECT_EQ(1, p.m_bMirrorX);
  EXPECT_EQ("-320,240", Rows(f.h, IDC_HOST_POSITIONS).at(0)) << "the row shows the written position";
}

// The insert opens the dialog on a new element, so the flag set on opening goes to that one and
// disappears with it on Cancel. The old position must keep its 0.
TEST(SwordPosDlgTest, InsertedPositionCancelledLeavesTheList) {
  HostFixture f;
  SelectRows(f.h, IDC_HOST_POSITIONS, {0}, 0);
  cWhenOpen when([&] { return f.host.posDlg ? f.host.posDlg->GetHwnd() : nullptr; },
                 [&](HWND w) { Click(w, IDC_CANCEL); });
  EXPECT_EQ(0, f.host.posList.m_Ctrl.InsertAndEdit(f.host.posDlg, IDD_SWORD_POS, nullptr, EDITWND_LEAVE, 1));
  ASSERT_TRUE(when.Ran());
  // Stops the test if the count is wrong, since the checks below take the element at 0 to be the
  // original one.
  ASSERT_EQ(1, f.host.positions.Size());
  EXPECT_EQ(10, f.host.positions.At(0).m_nX);
  EXPECT_EQ(0, f.host.positions.At(0).m_bMirrorX) << "the cancelled new position took the flag, not this one";
}
