// What the stage window does when a block, character or item data window closes, for
// each thing such a window edits, opened as the editor opens it on a sample copy.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <functional>
#include <string>

#include "common/win/bitmapctrl.h"
#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/behaviour/blockdata.h"
#include "editor/behaviour/blockitemresid.h"
#include "editor/behaviour/charadataresid.h"
#include "editor/behaviour/charadatawnd.h"
#include "editor/behaviour/datawnd.h"
#include "editor/behaviour/itemdata.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/palettegrid.h"
#include "editor/core/projectload.h"
#include "editor/databases/prjoptionresid.h"
#include "editor/databases/prjoptionwnd.h"
#include "editor/program/program.h"
#include "model/palette_common.h"
#include "model/prjoption.h"
#include "tests/editor_app_win/session.h"
#include "tests/editor_app_win/startonstage.h"
#include "tests/support/win/windriver.h"

namespace {

void DataClosePump() {
  MSG msg;
  for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (EditorWindows().PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A sheet's button, then the loop's look at the sheets, which ends a closed one.
void DataClosePress(HWND hSheet, int nButton) {
  SendMessageA(hSheet, PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
  PostMessageA(hSheet, WM_NULL, 0, 0);
  DataClosePump();
}

// The pen's part the test looks at, kind by kind.
struct PENVIEW {
  int nSize = 0;
  std::string name;
  int nSrc = -1, nIdx = -1;
  cCheckedVector<char> flags;
};

template <class T>
PENVIEW ViewOf(const cCheckedVector<T>& pen) {
  PENVIEW v;
  v.nSize = pen.Size();
  if (pen.empty()) return v;
  v.name = pen.At(0).m_strName.GetStr();
  v.nSrc = pen.At(0).m_cInheritSrc;
  v.nIdx = pen.At(0).m_sInheritIdx;
  v.flags.assign(pen.At(0).m_bbInherit.begin(), pen.At(0).m_bbInherit.end());
  return v;
}

PENVIEW PenView(int nKind) {
  EditState& es = GetEditState();
  if (nKind == PALETTE_BLOCK) return ViewOf(es.vPenBlocks);
  if (nKind == PALETTE_CHARA) return ViewOf(es.vPenCharas);
  return ViewOf(es.vPenItems);
}

// Palette entries with names of their own, at least four a palette.
template <class T>
void NameEntries(cCheckedVector<T>& v, const char* lpPrefix) {
  while (v.Size() < 4) v.push_back(v.At(v.Size() - 1));
  for (int i = 1; i < v.Size(); ++i) v[i].m_strName.Set((std::string(lpPrefix) + std::to_string(i)).c_str());
}

std::string EntryName(int nPalette, int nKind, int nIndex) {
  const bool stage = nPalette == PALETTE_STAGE;
  cEdStage& s = GetCurrentStage();
  cEdCommonPalette& c = GetCommonPalette();
  if (nKind == PALETTE_BLOCK) return (stage ? s.m_vPalBlocks : c.m_vBlocks).At(nIndex).m_strName.GetStr();
  if (nKind == PALETTE_CHARA) return (stage ? s.m_vPalCharas : c.m_vCharas).At(nIndex).m_strName.GetStr();
  return (stage ? s.m_vPalItems : c.m_vItems).At(nIndex).m_strName.GetStr();
}

// A cell of the stage where something of the kind is placed and nothing of layer nEmpty,
// or -1.
int PlacedCellOf(int nKind, int nEmpty) {
  cEdStage& stage = GetCurrentStage();
  for (int y = 0; y < stage.m_nHeight; ++y)
    for (int x = 0; x < stage.m_nWidth; ++x) {
      const int cell = stage.CellIndex(x, y);
      const int g[3] = {stage.m_vBlocks.At(cell).m_sGraphic, stage.m_vCharas.At(cell).m_sGraphic,
                        stage.m_vItems.At(cell).m_sGraphic};
      if (g[nKind] != 0 && g[nEmpty] == 0) return cell;
    }
  return -1;
}

class DataWindowClose : public editor_test::cEditorOnFirstStage {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(cEditorOnFirstStage::SetUp());
    cEdStage& s = GetCurrentStage();
    cEdCommonPalette& c = GetCommonPalette();
    NameEntries(s.m_vPalBlocks, "sb");
    NameEntries(s.m_vPalCharas, "sc");
    NameEntries(s.m_vPalItems, "si");
    NameEntries(c.m_vBlocks, "cb");
    NameEntries(c.m_vCharas, "cc");
    NameEntries(c.m_vItems, "ci");
    // The placing defaults would link nowhere and flag differently by palette, so the
    // link made on closing and the flags it took show.
    cDataWnd<cEdBlock>::RememberedPage() = 0;
    cDataWnd<cEdChara>::RememberedPage() = 0;
    cDataWnd<cEdItem>::RememberedPage() = 0;
    cEdPrjOption& opt = EditorProject().PrjOption;
    for (int kind : {PLACE_BLOCK, PLACE_CHARA, PLACE_ITEM}) {
      opt.Source(INHERIT_COMMON, kind) = LINK_NONE;
      opt.Source(INHERIT_STAGE, kind) = LINK_NONE;
      opt.Flags(INHERIT_COMMON, kind).SetAll(0);
      opt.Flags(INHERIT_COMMON, kind).At(1) = 1;
      opt.Flags(INHERIT_STAGE, kind).SetAll(0);
      opt.Flags(INHERIT_STAGE, kind).At(0) = 1;
    }
  }
};

TEST_F(DataWindowClose, EachKindAndTargetLeavesThePenTheActiveWindowAndTheLayer) {
  static const int kDataCloseOtherLayer[3] = {LAYER_ITEM, LAYER_BLOCK, LAYER_CHARA};
  // The palettes stand in the desktop's bottom right corner: a data window opened beside
  // one must still lie inside the work area, its buttons in reach.
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  for (int palette : {PALETTE_STAGE, PALETTE_COMMON})
    for (int kind : {PALETTE_BLOCK, PALETTE_CHARA, PALETTE_ITEM}) {
      cPaletteWnd* pw = cPaletteWnd::Slot(palette, kind);
      ASSERT_NE(pw, nullptr);
      RECT rc;
      GetWindowRect(pw->GetHwnd(), &rc);
      SetWindowPos(pw->GetHwnd(), nullptr, work.right - (rc.right - rc.left), work.bottom - (rc.bottom - rc.top), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  for (int kind : {PALETTE_BLOCK, PALETTE_CHARA, PALETTE_ITEM}) {
    // Opened from the kind's own layer, or from another one that is returned to.
    // Cancel closes as OK does: the refresh is the same.
    struct {
      int nTarget, bFromOther, nButton;
    } const cases[] = {{EDIT_TARGET_CELL, 0, PSBTN_OK},
                       {EDIT_TARGET_CELL, 1, PSBTN_OK},
                       {EDIT_TARGET_STAGE_PALETTE, 0, PSBTN_OK},
                       {EDIT_TARGET_STAGE_PALETTE, 1, PSBTN_OK},
                       {EDIT_TARGET_COMMON_PALETTE, 0, PSBTN_OK},
                       {EDIT_TARGET_COMMON_PALETTE, 0, PSBTN_CANCEL},
                       {EDIT_TARGET_PROJECT_DEFAULT, 1, PSBTN_OK},
                       {EDIT_TARGET_PROJECT_DEFAULT, 1, PSBTN_CANCEL}};
    for (const auto& c : cases) {
      const int target = c.nTarget;
      SCOPED_TRACE(testing::Message() << "kind " << kind << " target " << target << " from other " << c.bFromOther
                                    << " button " << c.nButton);
      EditState& es = GetEditState();
      const int other = kDataCloseOtherLayer[kind];
      const int start = c.bFromOther ? other : kind;
      es.SetLayer(start);
      // A pen that is no palette entry: what the close makes of it shows.
      es.vPenBlocks.Reset(2);
      es.vPenCharas.Reset(2);
      es.vPenItems.Reset(2);
      const PENVIEW before = PenView(kind);
      HWND hData = nullptr;
      HWND hExpectActive = nullptr;
      int palette = PALETTE_STAGE;
      cPrjOptionWnd* options = nullptr;
      switch (target) {
        case EDIT_TARGET_CELL: {
          const int cell = PlacedCellOf(kind, other);
          ASSERT_GE(cell, 0) << "the sample stage places every kind";
          cEdStage& stage = GetCurrentStage();
          pCurStageWnd->Tools().SetCursorCell(cell % stage.m_nPitch, cell / stage.m_nPitch);
          pCurStageWnd->Tools().EditPlacedCell();  // on another layer, switches to the cell's for the while
          ASSERT_EQ(es.nLayer, kind);
          cPropertySheet* w = cPaletteWnd::Slot(PALETTE_STAGE, kind)->DataWindow();
          ASSERT_NE(w, nullptr);
          hData = w->GetHwnd();
          hExpectActive = pCurStageWnd->GetHwnd();
          break;
        }
        case EDIT_TARGET_STAGE_PALETTE:
        case EDIT_TARGET_COMMON_PALETTE: {
          palette = target == EDIT_TARGET_STAGE_PALETTE ? PALETTE_STAGE : PALETTE_COMMON;
          if (start != kind) es.SwitchLayerTemporarily(kind);
          cPaletteWnd* pw = cPaletteWnd::Slot(palette, kind);
          ASSERT_NE(pw, nullptr);
          pw->OpenEntryEditor(2);
          ASSERT_NE(pw->DataWindow(), nullptr);
          hData = pw->DataWindow()->GetHwnd();
          // "→": the window ends on entry 3, and the pen follows it there.
          windriver::Click(PropSheet_GetCurrentPageHwnd(hData), IDC_DATA_NEXT);
          hExpectActive = pw->GetHwnd();
          break;
        }
        default: {
          if (start != kind) es.SwitchLayerTemporarily(kind);
          SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_PRJOPTION, 0);
          options = static_cast<cPrjOptionWnd*>(PrjOptionHolder());
          ASSERT_NE(options, nullptr);
          static const WORD kButtons[3] = {IDC_PRJOPT_BLOCK, IDC_PRJOPT_CHARA, IDC_PRJOPT_ITEM};
          windriver::Click(options->GeneralPage()->GetHwnd(), kButtons[kind]);
          cPropertySheet* w = options->GeneralPage()->DataWindow(kind);
          ASSERT_NE(w, nullptr);
          hData = w->GetHwnd();
          break;
        }
      }
      ASSERT_NE(hData, nullptr);
      RECT rcData;
      GetWindowRect(hData, &rcData);
      EXPECT_TRUE(rcData.left >= work.left && rcData.top >= work.top && rcData.right <= work.right &&
                  rcData.bottom <= work.bottom)
          << rcData.left << "," << rcData.top << " - " << rcData.right << "," << rcData.bottom;
      EXPECT_EQ(es.nEditTarget, target);
      DataClosePress(hData, c.nButton);
      EXPECT_FALSE(IsWindow(hData));
      const PENVIEW pen = PenView(kind);
      if (target == EDIT_TARGET_STAGE_PALETTE || target == EDIT_TARGET_COMMON_PALETTE) {
        ASSERT_EQ(pen.nSize, 1) << "one cell";
        EXPECT_EQ(pen.name, EntryName(palette, kind, 3));
        EXPECT_EQ(pen.nSrc, palette == PALETTE_STAGE ? LINK_STAGE : LINK_COMMON);
        EXPECT_EQ(pen.nIdx, 3);
        EXPECT_EQ(pen.flags,
                  EditorProject().PrjOption.Flags(palette == PALETTE_STAGE ? INHERIT_STAGE : INHERIT_COMMON, kind));
        // The pick of the kind's layer, current or waiting in its pen memory.
        EXPECT_EQ(start == kind ? es.nPickedIndex : es.PenMemory[kind].nPickedIndex, 3);
      } else {
        EXPECT_EQ(pen.nSize, before.nSize) << "the pen stays";
        EXPECT_EQ(pen.name, before.name);
        EXPECT_EQ(pen.nSrc, before.nSrc);
      }
      if (target == EDIT_TARGET_PROJECT_DEFAULT) {
        // The project options are still open over the hidden stage: it stays hidden, and
        // only the block window's first step takes the layer back.
        EXPECT_EQ(es.nLayer, kind == PALETTE_BLOCK ? other : kind);
        EXPECT_FALSE(IsWindowVisible(pCurStageWnd->GetHwnd()));
        ASSERT_NE(options, nullptr);
        DataClosePress(options->GetHwnd(), PSBTN_CANCEL);
        EXPECT_EQ(PrjOptionHolder(), nullptr);
        EXPECT_TRUE(IsWindowVisible(pCurStageWnd->GetHwnd()));
      } else {
        EXPECT_EQ(es.nLayer, start) << "back on the layer it was";
        EXPECT_EQ(es.nReturnLayer, start);
        EXPECT_TRUE(IsWindowEnabled(pCurStageWnd->GetHwnd()));
        EXPECT_TRUE(IsWindowVisible(pCurStageWnd->GetHwnd()));
        // The window activated, unless a layer switch came after it and showed others.
        if (start == kind || kind == PALETTE_BLOCK) {
          EXPECT_EQ(GetActiveWindow(), hExpectActive);
        }
      }
    }
  }
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

// A name typed and OK clicked once, through the system's input, as a person does it: the
// editor's loop ends the window with that click, no later message needed.
TEST_F(DataWindowClose, OneOkClickAfterTypingClosesTheWindow) {
  // The editor's loop until done() holds or the wait limit has passed, then until it is
  // quiet: a loaded machine can take well over the loop's quiet spell to deliver the
  // system's input.
  auto drain = [](const std::function<bool()>& done) {
    for (const testing_support::cWaitLimit limit; !done() && !limit.Passed();) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) HandleEditorMessage(&msg);
      if (!done()) Sleep(20);
    }
    for (int quiet = 0; quiet < 10; Sleep(20)) {
      MSG msg;
      if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ++quiet;
        continue;
      }
      quiet = 0;
      HandleEditorMessage(&msg);
    }
  };
  auto send = [](DWORD dwFlags, WORD wKey) {
    INPUT in = {};
    if (wKey) {
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = wKey;
      in.ki.dwFlags = dwFlags;
    } else {
      in.type = INPUT_MOUSE;
      in.mi.dwFlags = dwFlags;
    }
    SendInput(1, &in, sizeof in);
  };
  for (int kind : {PALETTE_BLOCK, PALETTE_ITEM}) {
    SCOPED_TRACE(kind == PALETTE_BLOCK ? "block" : "item");
    GetEditState().SetLayer(kind);
    cPaletteWnd* pw = cPaletteWnd::Slot(PALETTE_STAGE, kind);
    ASSERT_NE(pw, nullptr);
    pw->OpenEntryEditor(2);
    ASSERT_NE(pw->DataWindow(), nullptr);
    HWND hData = pw->DataWindow()->GetHwnd();
    HWND hName = GetDlgItem(PropSheet_GetCurrentPageHwnd(hData), IDC_BI_NAME);
    ASSERT_NE(hName, nullptr);
    // Typed again while the letter has not shown: on a loaded display the window can take
    // the keyboard late. The whole text is selected first, so a late letter changes nothing.
    auto typed = [hName] {
      char text[8] = "";
      GetWindowTextA(hName, text, sizeof text);
      return std::string(text) == "x";
    };
    for (int tries = 0; tries < 5 && !typed(); ++tries) {
      SetForegroundWindow(hData);
      SetFocus(hName);
      drain([hData, hName] { return GetForegroundWindow() == hData && GetFocus() == hName; });
      SendMessageA(hName, EM_SETSEL, 0, -1);
      send(0, 'X');
      send(KEYEVENTF_KEYUP, 'X');
      drain(typed);
    }
    ASSERT_TRUE(typed()) << "the typed letter never reached the name field";
    // A click that arrived stores the name, whether it then closes the window or not; only
    // a click that never arrived is given again.
    auto stored = [kind] { return EntryName(PALETTE_STAGE, kind, 2) == "x"; };
    for (int tries = 0; tries < 3 && !stored(); ++tries) {
      RECT ok;
      GetWindowRect(GetDlgItem(hData, IDOK), &ok);
      SetCursorPos((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
      send(MOUSEEVENTF_LEFTDOWN, 0);
      send(MOUSEEVENTF_LEFTUP, 0);
      drain(stored);
    }
    ASSERT_TRUE(stored()) << "the OK click never reached the window";
    // Stored by the click: the window must go with no further message.
    drain([hData] { return !IsWindow(hData) || !PropSheet_GetCurrentPageHwnd(hData); });
    EXPECT_FALSE(IsWindow(hData)) << "open after one OK";
    EXPECT_EQ(pw->DataWindow(), nullptr);
  }
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The idle tick as the loop runs it: it repaints the current page of a palette's open data
// window (an overdrawn preview shows the character again), and after a restore gives the
// focus to the working window of the edit mode.
TEST_F(DataWindowClose, TheIdleTickRepaintsOpenDataPagesAndGivesTheFocusBack) {
  auto tick = [] {
    PostMessageA(hMainWnd, WM_NULL, 0, 0);  // the tick waits for a message
    IdleTick();
    editor_test::PumpEditor();
  };
  GetEditState().SetLayer(PALETTE_CHARA);
  cPaletteWnd* pw = cPaletteWnd::Slot(PALETTE_STAGE, PALETTE_CHARA);
  ASSERT_NE(pw, nullptr);
  pw->OpenEntryEditor(2);
  ASSERT_NE(pw->DataWindow(), nullptr);
  editor_test::PumpEditor();
  HWND hPage = PropSheet_GetCurrentPageHwnd(pw->DataWindow()->GetHwnd());
  auto* page = static_cast<DLG_CLASS*>(GetPropA(hPage, "DLG_CLASS"));
  ASSERT_NE(page, nullptr);
  auto* preview = static_cast<cBitmapCtrl*>(page->FindCtrl(IDC_CB_PREVIEW));
  ASSERT_NE(preview, nullptr);
  cDibBitmap& dib = preview->Canvas();
  auto overdrawn = [&dib] {
    int n = 0;
    for (int y = 0; y < dib.GetHeight(); ++y)
      for (int x = 0; x < dib.GetWidth(); ++x) {
        const BYTE* p = dib.GetBits() + static_cast<size_t>(y) * dib.GetStride() + x * 4;
        n += p[0] == 0x33 && p[1] == 0x22 && p[2] == 0x11;
      }
    return n;
  };
  dib.Fill(RGB(0x11, 0x22, 0x33));
  ASSERT_EQ(overdrawn(), dib.GetWidth() * dib.GetHeight());
  tick();
  EXPECT_EQ(overdrawn(), 0) << "the page was not repainted";
  DataClosePress(pw->DataWindow()->GetHwnd(), PSBTN_CANCEL);

  // Edit mode 0: the stage window; 1: the world map's window.
  HWND hStage = pCurStageWnd->GetHwnd();
  SetFocus(nullptr);
  bFocusRestore = 1;
  tick();
  EXPECT_EQ(GetAncestor(GetFocus(), GA_ROOT), hStage);
  SendMessageA(hStage, WM_COMMAND, ID_STAGE_WORLDMAP, 0);
  DLG_CLASS* map = pCurStageWnd->SubWindow(SUBWND_WORLDMAP);
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(nEditMode, 1);
  SetFocus(nullptr);
  bFocusRestore = 1;
  tick();
  EXPECT_EQ(GetAncestor(GetFocus(), GA_ROOT), map->GetHwnd());
  EXPECT_EQ(bFocusRestore, 0);
  SendMessageA(map->GetHwnd(), WM_CLOSE, 0, 0);
  editor_test::PumpEditor();
}

}  // namespace
