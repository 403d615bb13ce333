/*
 * Edits one event of the world map in a modal dialog and writes the result back when OK is
 * pressed. The constructor copies the source event, and the pages are edited in a separate list
 * with one current page as buffer. The controls are bound to that buffer, so an edit travels from
 * control to current page to page list, and a page change travels the other way. OK joins name and
 * pages again, asks an open map window for an undo snapshot and then overwrites the source.
 * Variable names are shared data and are changed outside this copy.
 */
#include "editor/databases/worldevent.h"

#include <cstdio>
#include <new>
#include <string>

#include "common/paths.h"
#include "common/report.h"
#include "common/win/filedlg.h"
#include "common/win/mesbox.h"
#include "common/win/resid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/editorservices.h"
#include "editor/app/inputdlg.h"
#include "editor/controls/listresid.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "editor/core/writefailure.h"
#include "editor/databases/worldmapresid.h"
#include "editor/databases/worldmapwnd.h"
#include "model/behaviour_vocab.h"
#include "model/project_paths.h"

namespace {
enum { WEV_MAX_PAGES = 99, WEV_NAME_MAX = 20, WEV_PATH_MAX = 260, WEV_VARNAME_MAX = 12, WEV_EVENT_BITMAP = 24 };

// The array is static, so the returned pointer stays valid for the combo. The loop has no bound of
// its own: it relies on ComparisonText ending with an empty text.
const cString* CompareTexts() {
  // The model's comparison words as the combo reads them.
  static cString texts[sizeof ComparisonText / sizeof ComparisonText[0]];
  for (int i = 0; ComparisonText[i][0]; ++i) texts[i].Set(ComparisonText[i]);
  return texts;
}

const cString* TableOf(const char* const* lpNames) {
  // The model's choice lists as the combo reads them: texts ended by an empty one.
  static cString types[8], clears[8];
  // The two tables are told apart by the address of the list passed in; a list other than
  // WorldEventTypeNames lands in clears.
  cString* out = lpNames == WorldEventTypeNames ? types : clears;
  // Seven texts at most go into eight slots, so the last slot is never filled and still ends a
  // list that has no empty text among its first seven. A shorter list has its empty text copied
  // before the break.
  for (int i = 0; i < 7; ++i) {
    out[i].Set(lpNames[i]);
    if (!*lpNames[i]) break;
  }
  return out;
}

// The row shows the page's world number and not its position: a page with m_nWorld 12 reads
// "ワールド番号 12" wherever it stands.
void PageRowText(cString* lpRow, int, const cEdWorldEventEntry& page) {
  char buf[32];
  FormatBounded(buf, sizeof buf, "ワールド番号 %d", page.m_nWorld);
  lpRow->Set(buf);
}

// The setup keeps the address of the vector, so the vector has to live as long as the combo; the
// constructor passes members of the dialog.
COMBOSETUP<int> ItemListCombo(WORD wId, int* lpValue, const cCheckedVector<cString>* lpItems) {
  COMBOSETUP<int> s;
  s.Set(wId, lpValue, nullptr, 0);
  s.lpItemList = lpItems;
  return s;
}
}  // namespace

cWorldEventDlg::cWorldEventDlg(DLG_CLASS* lpOwner, cWindowList* lpList, cEdWorldEvent* lpSource, cVarNameList& names,
                               int nGraphics)
    : cDlgBase<cWorldEventDlg>(IDD_WORLD_EVENT, lpOwner, 0, lpList), m_lpSource(lpSource), m_names(names) {
  m_work = *lpSource;
  // From here until OK the pages in m_vPages are the current ones; those in m_work go stale as
  // soon as a page is edited.
  m_vPages = m_work.m_vEntries;
  // An event without pages leaves m_page as it was constructed, so the controls still have
  // something to show.
  if (!m_vPages.empty()) m_page = m_vPages.At(0);
  // The labels count from 1, while DrawPreview takes graphic rows from 0.
  for (int i = 1; i <= nGraphics; ++i) m_vGraphicItems.push_back(cString(std::to_string(i).c_str()));
  BuildVariableItems();
  m_list.m_Setup.Set(IDC_WEV_PAGES, nullptr, &m_vPages, &m_page, 1, PageRowText, 1, 1, WEV_MAX_PAGES, 0, 1, 0);
  // These setups hold addresses inside m_page. Another page is shown by changing the contents of
  // m_page, never by binding the controls to another object.
  EDITVALSETUP<int> need, value, score, world;
  need.Set(IDC_WEV_NEED_WORLD, &m_page.m_nNeedWorld, 0, 999, IDC_WEV_NEED_WORLD_SPIN, 1);
  value.Set(IDC_WEV_VALUE, &m_page.m_nVarValue, -999999, 999999, IDC_WEV_VALUE_SPIN, 1);
  score.Set(IDC_WEV_SCORE, &m_page.m_nTotalScore, -999999, 999999, IDC_WEV_SCORE_SPIN, 1);
  world.Set(IDC_WEV_WORLD, &m_page.m_nWorld, 0, WORLD_NUMBER_MAX, IDC_WEV_WORLD_SPIN, 1);
  SetupGroups(&m_values, {need, value, score, world});
  TEXTSETUP name, worldName, stage;
  name.Set(IDC_WEV_NAME, &m_work.m_strName, WEV_NAME_MAX, 0);
  worldName.Set(IDC_WEV_WORLD_NAME, &m_page.m_strWorldName, WEV_NAME_MAX, 0);
  stage.Set(IDC_WEV_STAGE, &m_page.m_strStage, WEV_PATH_MAX, 0);
  SetupGroups(&m_texts, {name, worldName, stage});
  CTRLSETUP<int> passable, replayable;
  passable.Set(IDC_WEV_PASSABLE, &m_page.m_bPassable);
  replayable.Set(IDC_WEV_REPLAYABLE, &m_page.m_bReplayable);
  SetupGroups(&m_checks, {passable, replayable});
  SetupGroups(&m_buttons, {{IDC_WEV_RENAME}});
  SetupGroups(&m_combos, {ItemListCombo(IDC_WEV_VARIABLE, &m_page.m_nVariable, &m_vVariableItems),
                          ComboSetup<int>(IDC_WEV_COMPARE, &m_page.m_nCompare, CompareTexts(), 0),
                          ItemListCombo(IDC_WEV_GRAPHIC, &m_page.m_nGraphic, &m_vGraphicItems),
                          ComboSetup<int>(IDC_WEV_TYPE, &m_page.m_nType, TableOf(WorldEventTypeNames), 0),
                          ComboSetup<int>(IDC_WEV_GAME_CLEAR, &m_page.m_nGameClear, TableOf(WorldGameClearNames), 0)});
}

cWorldEventDlg::~cWorldEventDlg() {
  // The registered groups are members of this class and are destroyed before the base class is, so
  // the base must not be left with pointers to them.
  m_ctrls.clear();
  if (m_hPreview) DeleteObject(m_hPreview);
}

// The position in this list is the variable's index: item 0 stands for no condition, and variable
// 7 is item 7 with a text starting "007". The entry at index 0 of m_names is therefore not listed.
void cWorldEventDlg::BuildVariableItems() {
  m_vVariableItems.clear();
  m_vVariableItems.push_back(cString("変数条件なし"));
  for (int i = 1; i < m_names.Size(); ++i) {
    char buf[64];
    FormatBounded(buf, sizeof buf, "%03d %s", i, m_names.At(i).m_strName.GetStr());
    m_vVariableItems.push_back(cString(buf));
  }
}

void cWorldEventDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  if (HWND hCanvas = GetDlgItem(m_hWnd, IDC_WORLDMAP_VIEW)) ShowWindow(hCanvas, SW_HIDE);
  AddCtrl(&m_list);
  AddCtrls(m_values);
  AddCtrls(m_texts);
  AddCtrls(m_checks);
  AddCtrls(m_combos);
  AddCtrls(m_buttons);
  m_list.m_Ctrl.SetCommandSet(IDA_LIST_INSERT_1, IDR_LISTMENU_INSERT_1, 1, 1);
  m_list.m_Ctrl.SetCurSel(0, 1);
  DataToControls();
  UpdateEnabling();
  DrawPreview();
  // Set after the controls are filled, so that notifications caused by the filling neither store a
  // page nor start a redraw.
  m_bReady = 1;
  m_bInitialised = 1;
}

void cWorldEventDlg::PageToControls() {
  for (CTRL_CLASS* c : Controls())
    if (c->GetKind() != CTRL_KIND_RECORDLIST) c->DataToCtrl();
}

// Brings the typed values as far as m_page; StoreBuffer has to follow before they are in m_vPages.
// The page list is left out because it chooses the page and is no field of it.
void cWorldEventDlg::ControlsToPage() {
  for (CTRL_CLASS* c : Controls())
    if (c->GetKind() != CTRL_KIND_RECORDLIST) c->CtrlToData();
}

void cWorldEventDlg::UpdateEnabling() {
  const int variable = m_page.m_nVariable != 0;
  EnableCtrl(IDC_WEV_VALUE, variable);
  EnableCtrl(IDC_WEV_VALUE_SPIN, variable);
  EnableCtrl(IDC_WEV_COMPARE, variable);
  const int world = m_page.m_nType == WORLD_EVENT_WORLD;
  for (WORD id : {IDC_WEV_WORLD, IDC_WEV_WORLD_SPIN, IDC_WEV_WORLD_NAME, IDC_WEV_STAGE, IDC_WEV_BROWSE,
                  IDC_WEV_PASSABLE, IDC_WEV_REPLAYABLE, IDC_WEV_GAME_CLEAR})
    EnableWindow(GetDlgItem(m_hWnd, id), world);
  // A page of another type may not keep a world number: changing a page with world 12 to such a
  // type sets it to 0, in the field as well.
  if (!world && m_page.m_nWorld != 0) {
    m_page.m_nWorld = 0;
    if (CTRL_CLASS* c = FindCtrl(IDC_WEV_WORLD)) c->DataToCtrl();
    if (m_bReady) m_list.m_Ctrl.StoreBuffer();
  }
}

void cWorldEventDlg::DrawPreview() {
  HWND hPreview = GetDlgItem(m_hWnd, IDC_WEV_PREVIEW);
  if (!hPreview) return;
  const cDibBitmap& icons = EditorBitmaps().At(WEV_EVENT_BITMAP);
  HDC screen = GetDC(hPreview);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 32, 32);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT rc = {0, 0, 32, 32};
  FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const int row = m_page.m_nGraphic;
  // A graphic outside the sheet leaves the square black. The left column serves pages with a world
  // number, the right one those without: graphic 3 without a number is read from (32, 96).
  if (icons.GetDC() && row >= 0 && row < icons.GetHeight() / 32)
    BitBlt(mem, 0, 0, 32, 32, icons.GetDC(), m_page.m_nWorld ? 0 : 32, row * 32, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(hPreview, screen);
  HBITMAP previous =
      reinterpret_cast<HBITMAP>(SendMessageA(hPreview, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)));
  if (previous) DeleteObject(previous);
  // The control hands back the bitmap it showed before, which is normally m_hPreview itself; the
  // comparison keeps one handle from being deleted twice.
  if (m_hPreview && m_hPreview != previous) DeleteObject(m_hPreview);
  m_hPreview = bmp;
}

void cWorldEventDlg::Rename() {
  const int index = m_page.m_nVariable;
  // Index 0 is the "no condition" item and has no name to change.
  if (index <= 0 || index >= m_names.Size()) {
    MessageBeep(0);
    return;
  }
  cString name = m_names.At(index).m_strName;
  if (!ShowStringInputDlg(this, m_lpWindowList, &name, WEV_VARNAME_MAX, 1, "変数名の入力", FindCtrl(IDC_WEV_RENAME), 1))
    return;
  m_names.At(index).m_strName = name;
  BuildVariableItems();
  // The item texts were rebuilt, so the combo is given the list again and then its selection from
  // m_page.
  if (cComboCtrl<int>* combo = &FindCtrl(m_combos, IDC_WEV_VARIABLE)->m_Ctrl) {
    combo->SetItemList(&m_vVariableItems);
    combo->DataToCtrl();
  }
  // Kept at once, whatever becomes of the dialog.
  SaveVarNamesOrTell(m_names, ProjectPaths[PP_GVAL_INFO]);
}

void cWorldEventDlg::Browse() {
  char path[MAX_PATH] = "";
  if (!OpenFileDialog(m_hWnd, path, sizeof path, "data\\stg4", "ステージファイルの選択",
                      "StageFile ( *.stg4_* )\0*.stg4_*\0", "stg4_*", 0, nullptr))
    return;
  if (!MakeRelativePath(path)) return;
  // The path is put into the control alone; m_page receives it when ControlsToPage runs.
  SetDlgItemTextA(m_hWnd, IDC_WEV_STAGE, path);
}

void cWorldEventDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand();
  DLG_CLASS::OnCommand(wParam, lParam);
  cRecordListCtrl<cEdWorldEventEntry>& list = m_list.m_Ctrl;
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  const LRESULT changed = m_bReady ? GetControlCommand(wParam) : 0;
  switch (wId) {
    case IDC_OK:
      // The snapshot must come before the source is overwritten, or undo would bring back the
      // edited event. Without an open map window none is taken.
      m_work.m_vEntries = m_vPages;
      if (cWorldMapWnd* map = static_cast<cWorldMapWnd*>(cWorldMapWnd::Instance())) map->PushUndo();
      *m_lpSource = m_work;
      GetEditState().bWorldMapModified = 1;
      Close(1);
      return;
    case IDC_CANCEL:
      Close(0);
      return;
    case IDC_WEV_INSERT:
      if (list.InsertNew()) PageToControls();
      break;
    case IDC_WEV_DELETE:
      if (list.Delete(-1, 0)) PageToControls();
      break;
    case IDC_WEV_RENAME:
      if (wCode == BN_CLICKED) Rename();
      break;
    case IDC_WEV_BROWSE:
      if (wCode == BN_CLICKED) Browse();
      break;
    case IDC_WEV_PAGES:
      if (wCode == LBN_SELCHANGE) {
        list.OnSelChange();
        PageToControls();
      }
      break;
    default:
      if (list.OnAccelCommand(wParam) || list.OnMenuCommand(wParam)) PageToControls();
      break;
  }
  if (!m_bReady) return;
  // Controls first, then the list: StoreBuffer saves what is in m_page, so the other order would
  // store the page without this change.
  if (changed) {
    ControlsToPage();
    list.StoreBuffer();
  }
  // UpdateEnabling can write the world number field itself, so a notification from that field does
  // not call it again.
  if (wId != IDC_WEV_WORLD) UpdateEnabling();
  if (wId == IDC_WEV_GRAPHIC || wId == IDC_WEV_WORLD || wId == IDC_WEV_PAGES) DrawPreview();
  RefreshLists();
}

int RunWorldEventDlg(DLG_CLASS* lpOwner, cEdWorldEvent& ev) {
  // The sheet holds one graphic per 32 pixels of height: 320 pixels give 10 choices.
  const int nGraphics = EditorBitmaps().At(WEV_EVENT_BITMAP).GetHeight() / 32;
  cWorldEventDlg* lpDlg =
      new (std::nothrow) cWorldEventDlg(lpOwner, &EditorWindows(), &ev, EditorProject().vCommonVarNames, nGraphics);
  if (!lpDlg) {
    OutOfMemoryExit();
    return 0;
  }
  const int result = lpDlg->DoModal(DLG_DISABLE_OTHERS);
  ReleaseWindow(lpDlg);
  return result;
}
