// A chip painted and an event placed in the editor's world-map window, saved, then
// read by the game's loader: the game's map scene finds the new event's page.
#include <gtest/gtest.h>

#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "editor/databases/mappalette.h"
#include "editor/databases/worldmapresid.h"
#include "editor/databases/worldmapwnd.h"
#include "game/app/scenes/worldmap.h"
#include "game/data/documents.h"
#include "game/data/startup.h"
#include "tests/editor_app_win/session.h"

using editor_test::cBoxScript;
using editor_test::cProjectFolder;

// The editor half is finished and taken down before the loader runs. The cell, kind and page
// number are held in plain locals because `map` belongs to the editor's project and is not read
// after the takedown.
TEST(WorldMapIntoTheGame, TheGameFindsThePaintedChipAndThePlacedEventsPage) {
  cProjectFolder project;
  cBoxScript boxes;
  RegisterFrameClass(GetModuleHandleA(nullptr));
  SubWindowCreators()[SUBWND_WORLDMAP] = RunWorldMapWnd;
  ASSERT_TRUE(InitEditor());
  ASSERT_NE(pCurStageWnd, nullptr);
  cEdWorldMap& map = EditorProject().WorldMap;
  // A free cell for the new event, and the kind it does not hold yet.
  int ex = -1, ey = -1;
  for (int y = 0; y < map.m_nHeight && ex < 0; ++y)
    for (int x = 0; x < map.m_nWidth && ex < 0; ++x)
      if (!map.HasEvent(x, y)) ex = x, ey = y;
  ASSERT_GE(ex, 0);
  // One past the kind now in the cell, wrapped at the number of kinds, so the painted chip differs
  // whenever there are at least two: with 9 kinds, 2 becomes 3 and 8 becomes 0.
  const int kind = (map.Chip(ex, ey) + 1) % map.m_vChips.Size();
  const int before = map.m_vEvents.Size();
  EditConfig().m_bEventEditBeforePlace = 0;
  EditConfig().m_bEventEditPlaced = 0;
  EditConfig().m_bEventAutoWorld = 1;

  SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_WORLDMAP, 0);
  cWorldMapWnd* w = static_cast<cWorldMapWnd*>(pCurStageWnd->SubWindow(SUBWND_WORLDMAP));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->GetHwnd());
  const POINT o = w->GetClientOrigin();
  // The scroll is taken off first, then 8 pixels keep the point inside the 32-pixel cell:
  // unscrolled column 3 lies at 3 * 32 + 8 = 104 from the origin.
  const LPARAM at = MAKELPARAM(o.x + (ex - w->ScrollX()) * 32 + 8, o.y + (ey - w->ScrollY()) * 32 + 8);
  ASSERT_LT(ex - w->ScrollX(), 20);
  ASSERT_LT(ey - w->ScrollY(), 15);
  GetWorldMapEdit().Brush(0, 0) = kind;
  SendMessageA(w->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(w->GetHwnd(), WM_LBUTTONUP, 0, at);
  SendMessageA(w->GetHwnd(), WM_COMMAND, ID_WM_MODE_EVENT, 0);
  ASSERT_NE(w->EventPalette(), nullptr);
  // LBN_SELCHANGE is sent by hand, as the list box would notify its parent, so the palette makes
  // its entry the one to place.
  SendMessageA(w->EventPalette()->GetHwnd(), WM_COMMAND, MAKEWPARAM(IDC_EVPAL_LIST, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(w->EventPalette()->GetHwnd(), IDC_EVPAL_LIST)));
  ASSERT_EQ(GetWorldMapEdit().nPaletteIndex, 0);
  SendMessageA(w->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(w->GetHwnd(), WM_LBUTTONUP, 0, at);
  ASSERT_EQ(map.m_vEvents.Size(), before + 1);
  // Read before the takedown: the number given at placing is what the loaded page must carry.
  const int world = map.FindEvent(ex, ey)->m_vEntries.At(0).m_nWorld;
  SendMessageA(w->GetHwnd(), WM_COMMAND, ID_WM_SAVE, 0);
  EXPECT_EQ(GetEditState().bWorldMapModified, 0);
  SendMessageA(w->GetHwnd(), WM_CLOSE, 0, 0);
  editor_test::TakeDownEditor();

  ASSERT_EQ(LoadGameDatabases(), 1);
  ASSERT_EQ(LoadWorldMapAndCommonPalette(), 1);
  EXPECT_EQ(WorldMap.Chip(ex, ey), kind);
  cEdWorldEvent* ev = WorldMap.FindEvent(ex, ey);
  ASSERT_NE(ev, nullptr);
  const cEdWorldEventEntry* page = cWorldMapScene::FindActiveEntry(ev);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page, &ev->m_vEntries.At(0));
  EXPECT_EQ(page->m_nWorld, world);
}
