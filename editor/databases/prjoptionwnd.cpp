/*
 * Runs a two-page property sheet that edits a copy of the options record and hands it back only
 * after a successful save. RunPrjOptionWnd opens the sheet, whose pages bind their controls
 * straight to fields of m_work. PSN_APPLY travels from a page through PrjSheetApply to ApplyFrom,
 * which lets one page trigger Apply for the whole sheet. The general page also opens data windows
 * on the default records inside m_work, reached through the shared EditState, so teardown has to
 * end those windows first, then the page, and the copy last.
 */
#include "editor/databases/prjoptionwnd.h"

#include <commctrl.h>

#include <new>
#include <string>

#include "common/hooks.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/safedelete.h"
#include "common/safewrite.h"
#include "common/win/filedlg.h"
#include "common/win/mesbox.h"
#include "common/win/windowlist.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/entryeditor.h"
#include "editor/app/stagewnd.h"
#include "editor/core/editstate.h"
#include "editor/core/prjoptionrules.h"
#include "editor/core/projectload.h"
#include "editor/databases/prjoptionresid.h"
#include "model/placeable_palette.h"
#include "model/placeable_vocab.h"
#include "model/project_paths.h"

namespace {

// What both pages answer of the sheet's notices: PSN_APPLY through the sheet (1 when
// answered). A failed write keeps the sheet open: nothing is taken for done.
int PrjSheetApply(DLG_CLASS* lpPage, HWND hWnd, LPARAM lParam, cPropertySheet* lpSheet) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (!hdr || hdr->code != static_cast<UINT>(PSN_APPLY)) return 0;
  const int ok = lpSheet ? static_cast<cPrjOptionWnd*>(lpSheet)->ApplyFrom(lpPage) : 1;
  // A dialog procedure hands a notice's answer back through DWLP_MSGRESULT; the 1 returned below
  // only says that the slot holds one. A page without a sheet accepts the notice.
  SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, ok ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
  return 1;
}

int PrjIsSetActive(LPARAM lParam) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  return hdr && hdr->code == static_cast<UINT>(PSN_SETACTIVE);
}

// The palette kinds of the data windows in the order of the buttons 1430 to 1432.
const int kPrjDataKinds[PLACE_KINDS] = {PALETTE_BLOCK, PALETTE_CHARA, PALETTE_ITEM};

}  // namespace

// Keeps the bound address as well, because DataToCtrl has to check the raw value against the list.
void cInheritSourceCombo::Attach(DLG_CLASS* lpOwner, const COMBOSETUP<int>* s) {
  cComboCtrl<int>::Attach(lpOwner, s);
  m_lpSource = s->lpValue;
}

// A position outside the list becomes -1, which clears the selection: with three lines, position 2
// is selected while 3 selects nothing. The stored value is not touched.
void cInheritSourceCombo::DataToCtrl() {
  if (!m_lpSource || !GetHwnd()) return;
  const int pos = DataToPos(*m_lpSource);
  const int count = static_cast<int>(SendMessageA(GetHwnd(), CB_GETCOUNT, 0, 0));
  SendMessageA(GetHwnd(), CB_SETCURSEL, pos >= 0 && pos < count ? static_cast<WPARAM>(pos) : static_cast<WPARAM>(-1), 0);
}

// CB_ERR means that no line is chosen, so the early return leaves the bound value as it was.
void cInheritSourceCombo::CtrlToData() {
  if (GetHwnd() && SendMessageA(GetHwnd(), CB_GETCURSEL, 0, 0) == CB_ERR) return;
  cComboCtrl<int>::CtrlToData();
}

// ---- page "全般"

cPrjOptionGeneralPage::cPrjOptionGeneralPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdPrjOption& opt)
    : cSettingPage(IDD_PRJOPT_GENERAL, IDC_PRJOPT_BITMAP, lpParent, lpList), m_opt(opt) {
  SetupGroups(&m_path, {TextSetup(IDC_PRJOPT_GAME_PATH, &opt.m_strGamePath, MAX_PATH, 0)});
  CTRLSETUP<int> autoPath;
  autoPath.Set(IDC_PRJOPT_AUTO_PATH, &opt.m_bAutoGamePath);
  SetupGroups(&m_auto, {autoPath});
  // An empty string ends the table. The combo setup keeps the address of m_oldStageNames, which is
  // why the names are a member and not a local.
  for (int i = 0; OldStageFileChoices[i][0]; ++i) m_oldStageNames.push_back(cString(OldStageFileChoices[i]));
  COMBOSETUP<int> old = ComboSetup<int>(IDC_PRJOPT_OLD_STAGES, &opt.m_nOldStageFiles, nullptr, 0);
  old.lpItemList = &m_oldStageNames;
  SetupGroups(&m_oldStages, {old});
}

cPrjOptionGeneralPage::~cPrjOptionGeneralPage() {
  // The data windows edit records of this page's record: they go with it.
  for (cPropertySheet*& w : m_lpData) SafeDelete(w);
  // The control groups are members of this class and die before the base destructor runs, so the
  // control list is emptied and the window ended while they still exist.
  m_ctrls.clear();
  Destroy();
}

void cPrjOptionGeneralPage::AddPageCtrls() {
  AddCtrls(m_path);
  AddCtrls(m_auto);
  AddCtrls(m_oldStages);
}

void cPrjOptionGeneralPage::EnableRules() {
  ApplySettingEnables(m_hWnd, PrjGeneralEnables(IsDlgButtonChecked(m_hWnd, IDC_PRJOPT_AUTO_PATH) == BST_CHECKED));
}

// The target and the record pointers are set before the window opens: OpenDataWindow is not passed
// them, the shared EditState carries them.
void cPrjOptionGeneralPage::OpenDefault(int nKind) {
  EditState& es = GetEditState();
  es.nEditTarget = EDIT_TARGET_PROJECT_DEFAULT;
  es.lpEditBlock = &m_opt.m_DefBlock;
  es.lpEditChara = &m_opt.m_DefChara;
  es.lpEditItem = &m_opt.m_DefItem;
  OpenDataWindow(kPrjDataKinds[nKind], *this, m_lpWindowList, &m_lpData[nKind]);
}

void cPrjOptionGeneralPage::ChooseProgram() {
  char buffer[MAX_PATH];
  if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, ".\\", "ゲームプログラムの選択", "ExeFile ( *.exe )\0*.exe\0",
                      "exe", 0, nullptr))
    return;
  std::string path = buffer;
  if (!MakeRelativePath(path)) return;  // another drive: the field keeps what it had
  // The path goes into the control, not into m_opt; the save collects it from there with the other
  // controls.
  FindCtrl(m_path, IDC_PRJOPT_GAME_PATH)->m_Ctrl.SetValue(cString(path.c_str()));
  SettingPageChanged(this, m_hWnd);
}

void cPrjOptionGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInitialised) return;
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  switch (wId) {
    case IDC_PRJOPT_BLOCK:
    case IDC_PRJOPT_CHARA:
    case IDC_PRJOPT_ITEM:
      // The data window edits the record in place: what it stores is for Apply to write.
      if (wCode != BN_CLICKED) return;
      // Relies on the three button ids being consecutive: 1432 - 1430 gives offset 2, the item
      // entry of kPrjDataKinds.
      OpenDefault(PLACE_BLOCK + (wId - IDC_PRJOPT_BLOCK));
      SettingPageChanged(this, m_hWnd);
      return;
    case IDC_PRJOPT_BROWSE:
      if (wCode == BN_CLICKED) ChooseProgram();
      return;
    default:
      break;
  }
  // Focus and other notices change nothing: only a bound control's change lights Apply.
  if (!GetControlCommand(wParam)) return;
  EnableRules();
  SettingPageChanged(this, m_hWnd);
}

LRESULT cPrjOptionGeneralPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CLOSE:
      Close(0);
      return TRUE;
    case WM_NOTIFY:
      if (PrjIsSetActive(lParam) && m_bInitialised) EnableRules();
      if (PrjSheetApply(this, hWnd, lParam, m_lpSheet)) return TRUE;
      return 0;
    case WM_DESTROY:
      // Only this page reports its end; the inheritance page has no such case, so the closing
      // callback does not run a second time for it.
      if (m_lpSheet) static_cast<cPrjOptionWnd*>(m_lpSheet)->OnPagesClosed();
      return 0;
    case WM_COMMAND:
      return handled;
    default:
      return 0;
  }
}

// ---- page "継承のデフォルト"

cPrjOptionInheritPage::cPrjOptionInheritPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdPrjOption& opt,
                                             const int* lpBoxIds)
    : cSettingPage(IDD_PRJOPT_INHERIT, IDC_PRJOPT_BITMAP, lpParent, lpList) {
  if (!InheritIdTableFits(lpBoxIds)) {
    ErrorMesBoxF("%s", kInheritMismatchBox);
    ReportF("%s", kInheritMismatchReport);
    CloseMainWindow(CLOSE_DESTROY);
    return;
  }
  // The lists are the model's full length after any load; one that is not yet is
  // padded, so every box has its flag.
  for (int s = 0; s < INHERIT_SITUATIONS; ++s)
    for (int k = 0; k < PLACE_KINDS; ++k) {
      cFlagList& flags = opt.Flags(s, k);
      const int want = cEdPrjOption::GroupCount(k);
      // Padding must come before the boxes are bound, since a resize can move the elements whose
      // addresses the boxes keep. A list of 10 with want at 12 gains two zeros; a longer list is
      // left whole.
      if (flags.Size() < want) flags.resize(static_cast<size_t>(want), 0);
    }
  m_boxes.assign(INHERIT_BOXES, cCtrlGroup<cCheckCtrl<char>>());
  for (int n = 0; n < INHERIT_BOXES; ++n) {
    INHERITBOX b = {};
    InheritBoxAt(n, &b);
    m_boxes.At(n).m_Setup.Set(static_cast<WORD>(lpBoxIds[n]), &opt.Flags(b.nSituation, b.nKind).At(b.nEntry));
  }
  // The stage combos offer the values 0 and 2, so their second line, position 1, has to convert to
  // 2 instead of being stored as 1.
  m_stageValues.push_back(0);
  m_stageValues.push_back(2);
  // The combos lie kind by kind: with three situations, kind 1 and situation 2 take slot 1 * 3 + 2
  // = 5. The id table is also indexed kind first, but Source() and Flags() take the situation
  // first.
  m_sources.assign(PLACE_KINDS * INHERIT_SITUATIONS, cCtrlGroup<cInheritSourceCombo>());
  for (int k = 0; k < PLACE_KINDS; ++k)
    for (int s = 0; s < INHERIT_SITUATIONS; ++s) {
      // Common-palette data offers what a stage palette entry may inherit from.
      const cString* texts = s == INHERIT_STAGE ? InheritSrcOptionText : InheritSrcStagePaletteText;
      COMBOSETUP<int> c = ComboSetup<int>(static_cast<WORD>(kInheritSourceIds[k][s]), &opt.Source(s, k), texts, 0);
      if (s == INHERIT_STAGE) c.lpConvTable = &m_stageValues;
      m_sources.At(k * INHERIT_SITUATIONS + s).m_Setup = c;
    }
}

cPrjOptionInheritPage::~cPrjOptionInheritPage() {
  m_ctrls.clear();
  Destroy();
}

void cPrjOptionInheritPage::AddPageCtrls() {
  AddCtrls(m_boxes);
  AddCtrls(m_sources);
}

void cPrjOptionInheritPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInitialised || !GetControlCommand(wParam)) return;
  SettingPageChanged(this, m_hWnd);
}

LRESULT cPrjOptionInheritPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CLOSE:
      Close(0);
      return TRUE;
    case WM_NOTIFY:
      if (PrjSheetApply(this, hWnd, lParam, m_lpSheet)) return TRUE;
      return 0;
    case WM_COMMAND:
      return handled;
    default:
      return 0;
  }
}

// ---- the sheet

cPrjOptionWnd::cPrjOptionWnd(DLG_CLASS* lpParent, cWindowList* lpList, cEdPrjOption& opt,
                             cPropertySheet** lplpHolder, std::function<void()> onClosed)
    : cPropertySheet(1, lpParent, lpList), m_opt(opt), m_work(opt), m_onClosed(std::move(onClosed)) {
  Register(lplpHolder);
}

cPrjOptionWnd::~cPrjOptionWnd() {
  // The pages go before m_work, whose fields their controls are bound to; members such as m_work
  // and m_onClosed outlive this body, so a page may still call OnPagesClosed while it is deleted.
  m_pages.clear();
  delete m_lpInherit;
  m_lpInherit = nullptr;
  delete m_lpGeneral;
  m_lpGeneral = nullptr;
  // The data windows went with the page; nothing may reach the copy's records now.
  EditState& es = GetEditState();
  // Each pointer is cleared only if it still aims at the copy, as other code may have set it to a
  // different record since.
  if (es.lpEditBlock == &m_work.m_DefBlock) es.lpEditBlock = nullptr;
  if (es.lpEditChara == &m_work.m_DefChara) es.lpEditChara = nullptr;
  if (es.lpEditItem == &m_work.m_DefItem) es.lpEditItem = nullptr;
}

void cPrjOptionWnd::Create() {
  m_lpGeneral = new (std::nothrow) cPrjOptionGeneralPage(m_lpParent, m_lpWindowList, m_work);
  m_lpInherit = new (std::nothrow) cPrjOptionInheritPage(m_lpParent, m_lpWindowList, m_work, kInheritBoxIds);
  if (!m_lpGeneral || !m_lpInherit) {
    OutOfMemoryExit();
    return;
  }
  // The order matters to ApplyFrom, which looks for the first page that has a window.
  m_pages.push_back(m_lpGeneral);
  m_pages.push_back(m_lpInherit);
  Show();
  if (m_hSheet) SetWindowTextA(m_hSheet, "プロジェクトオプション");
}

int cPrjOptionWnd::Apply() {
  if (!SaveSettingPages(m_pages, m_work, ProjectPaths[PP_PRJ_OPTION])) return 0;
  // The same object stays the project's, so what points into it (the templates of new
  // palette data) stays valid.
  m_opt = m_work;
  return 1;
}

// With both pages shown, the general page's notice runs Apply and stores its result; for the
// inheritance page the loop stops at the general page again and the stored result is returned. If
// the general page has no window, the loop passes over it and the inheritance page applies. The
// stored result belongs to the current round only when the first page was asked before the others.
int cPrjOptionWnd::ApplyFrom(DLG_CLASS* lpPage) {
  for (int i = 0; i < m_pages.Size(); ++i) {
    DLG_CLASS* page = m_pages.At(i);
    if (!page->GetHwnd()) continue;
    if (page == lpPage) m_bLastApply = Apply();
    break;
  }
  return m_bLastApply;
}

void cPrjOptionWnd::OnPagesClosed() {
  if (m_onClosed) m_onClosed();
}

cPropertySheet*& PrjOptionHolder() {
  static cPropertySheet* s_lpPrjOptionSheet = nullptr;
  return s_lpPrjOptionSheet;
}

DLG_CLASS* RunPrjOptionWnd(cStageWnd& owner) {
  // The callback holds owner by reference and the sheet holds the project's record by reference,
  // so both must outlive the sheet.
  OpenSettingSheet<cPrjOptionWnd>(&owner, &EditorWindows(), PrjOptionHolder(), EditorProject().PrjOption,
                                  [&owner] { owner.OnPrjOptionClosed(); });
  return nullptr;
}
