// Stepping a palette-entry editor on a test page over a small palette.
#include <gtest/gtest.h>

#include "common/win/dialogbase.h"
#include "common/win/textedit.h"
#include "editor/controls/palettestep.h"
#include "model/database_elements.h"
#include "tests/editor_controls/test_ids.h"
#include "tests/support/win/windriver.h"

namespace {
// An entry editor: one name field bound to the working copy.
class cEntryPage : public cDlgBase<cEntryPage> {
 public:
  // Load runs in the constructor body, after current is set. No window exists yet, so it only
  // copies the entry and fills the binding table; the controls are attached later in OnInitDialog.
  cEntryPage(cCheckedVector<cEdAnime>* lpPalette, int nIndex)
      : cDlgBase(IDD_TEST_VALUES, nullptr, 0, nullptr), m_lpPalette(lpPalette), index(nIndex),
        current(&lpPalette->At(nIndex)) {
    Load(current);
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrls(name);
    DataToControls();
    m_bInitialised = 1;
  }
  cCheckedVector<cEdAnime>& Palette() { return *m_lpPalette; }
  cEdAnime& Working() { return m_working; }
  // Typing goes to m_working, so the palette entry keeps its old value until a step stores the
  // edit. The binding holds the address of m_working.m_strName, which stays the same from entry to
  // entry. BindCtrls is skipped while there is no window.
  void Load(cEdAnime* lpEntry) {
    m_working = *lpEntry;
    SetupGroups(&name, {TextSetup(IDC_V_TEXT, &m_working.m_strName, 40, 0)});
    if (GetHwnd()) BindCtrls(name);
  }
  int Step(int nStep) { return StepPaletteEntry(&current, &index, nStep, this); }

  cCtrlGroupVector<CTRL_TEXT_CLASS> name;
  cCheckedVector<cEdAnime>* m_lpPalette;
  cEdAnime m_working;
  int index;
  cEdAnime* current;
};
}  // namespace

TEST(StepPaletteEntry, StoresTheEditAndWrapsPastEntryZero) {
  cCheckedVector<cEdAnime> palette(4);
  const char* names[] = {"zero", "one", "two", "three"};
  for (int i = 0; i < 4; ++i) palette.At(i).m_strName = names[i];
  cEntryPage page(&palette, 3);
  page.Create(0, 0);
  HWND h = page.GetHwnd();
  ASSERT_EQ(windriver::Text(h, IDC_V_TEXT), "three");
  SetDlgItemTextA(h, IDC_V_TEXT, "drei");

  // Index 3 is the last entry, so 3 + 1 runs past the end and lands on 1. Entry 0 is left out of
  // the cycle.
  EXPECT_EQ(page.Step(1), 1);
  EXPECT_STREQ(palette.At(3).m_strName.GetStr(), "drei");
  EXPECT_EQ(page.current, &palette.At(1));
  EXPECT_EQ(windriver::Text(h, IDC_V_TEXT), "one");

  struct {
    int nStep, nIndex;
    const char* lpShown;
  } steps[] = {{-1, 3, "drei"}, {-1, 2, "two"}, {5, 1, "one"}, {-5, 3, "drei"}};
  // The rows build on each other: from index 1, -1 wraps to 3, -1 gives 2, 5 overshoots to 1 and
  // -5 undershoots to 3.
  for (const auto& s : steps) {
    EXPECT_EQ(page.Step(s.nStep), s.nIndex);
    EXPECT_EQ(windriver::Text(h, IDC_V_TEXT), s.lpShown);
  }
  EXPECT_STREQ(palette.At(0).m_strName.GetStr(), "zero");  // never edited, never stored
  page.Close(0);
}
