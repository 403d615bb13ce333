// The stage window's commands, its file commands and test play, and the refresh
// entries other editors call when they close.
#include <mmsystem.h>

#include "common/hooks.h"
#include "common/report.h"
#include "common/safewrite.h"
#include "common/win/filedlg.h"
#include "common/win/mainwindow.h"
#include "common/win/mesbox.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/gameprocess.h"
#include "editor/app/newstagedlg.h"
#include "editor/app/newstagetarget.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagehooks.h"
#include "editor/app/stageloader.h"
#include "editor/app/stagewnd_hosts.h"
#include "editor/controls/refusal.h"
#include "editor/core/currentstage.h"
#include "editor/core/datatarget.h"
#include "editor/core/palettegrid.h"
#include "editor/core/projectload.h"
#include "editor/core/writefailure.h"
#include "model/palette_common.h"

namespace {
// Commands can arrive by key while no stage is open, so those that need one ask this first and
// quietly do nothing.
int CmdStageOpen() { return GetStageState().bStageLoaded; }

// The dialog as a filter wants it: "caption\0pattern\0\0".
std::string FilterOf(const FILEDIALOGSPEC& spec) {
  // The nulls go in with push_back because appending text stops at the first one. Caption A and
  // pattern *.x give A, null, *.x, null; c_str() then supplies the second closing null that ends
  // the list.
  std::string f = spec.strFilterCaption;
  f.push_back('\0');
  f += spec.strPattern;
  f.push_back('\0');
  return f;
}

// path goes in and out. A save dialog starts with the caller's path, an open dialog with an empty
// name. A cancelled dialog returns 0 before path is written, so the caller keeps what it had.
int SystemFileDialog(HWND hOwner, int bSave, std::string& path, const FILEDIALOGSPEC& spec) {
  char buffer[MAX_PATH] = {};
  const std::string filter = FilterOf(spec);
  if (bSave) {
    FormatBounded(buffer, sizeof buffer, "%s", path.c_str());
    if (!::SaveFileDialog(hOwner, buffer, spec.lpFolder, spec.lpTitle, filter.c_str(), spec.lpDefExt, 1)) return 0;
  } else if (!::OpenFileDialog(hOwner, buffer, sizeof buffer, spec.lpFolder, spec.lpTitle, filter.c_str(), nullptr, 0,
                               nullptr)) {
    return 0;
  }
  path = buffer;
  return 1;
}
// Shared by every stage window and never null, so the hosts call it without a test.
STAGEFILEDIALOG g_lpFileDialog = SystemFileDialog;
}  // namespace

// Null brings the system dialogs back.
STAGEFILEDIALOG SetStageFileDialog(STAGEFILEDIALOG fn) {
  STAGEFILEDIALOG old = g_lpFileDialog;
  g_lpFileDialog = fn ? fn : SystemFileDialog;
  return old;
}

// ---- hosts

int cStageWnd::cToolHost::IsShiftDown() { return ::IsShiftDown(); }
// The leading :: matters in these forwarders: without it the name would find the method itself and
// call it without end.
void cStageWnd::cToolHost::BeginWaitCursor() { ::BeginWaitCursor(); }
void cStageWnd::cToolHost::EndWaitCursor() { ::EndWaitCursor(); }
void cStageWnd::cToolHost::RepaintPalettes() { m_wnd.RepaintPalettes(); }
void cStageWnd::cToolHost::FocusStageWindow() { SetFocus(m_wnd.GetHwnd()); }
// A placed record's window is kept by the stage palette window of its kind.
void cStageWnd::cToolHost::OpenCellEditor(int nLayer) {
  // With no palette window in the slot there is nobody to keep the editor, and nothing opens.
  if (cPaletteWnd* w = cPaletteWnd::Slot(PALETTE_STAGE, nLayer)) w->OpenDataEditor();
}
void cStageWnd::cToolHost::OutOfMemory() { OutOfMemoryExit(); }

int cStageWnd::cFileUI::OpenFileDialog(std::string& path, const FILEDIALOGSPEC& spec) {
  // The second argument tells the shared function which dialog to show: 0 opens, 1 saves. The
  // owner handle is fetched at the call, not kept.
  return g_lpFileDialog(m_wnd.GetHwnd(), 0, path, spec);
}
int cStageWnd::cFileUI::SaveFileDialog(std::string& path, const FILEDIALOGSPEC& spec) {
  return g_lpFileDialog(m_wnd.GetHwnd(), 1, path, spec);
}
int cStageWnd::cFileUI::ReadStage(const char* lpPath) { return LoadStageThreaded(lpPath, 0, nullptr); }
void cStageWnd::cFileUI::ShowProgress(const char* lpText, const char* lpCaption) { ::ShowProgress(lpText, lpCaption); }
void cStageWnd::cFileUI::CloseProgress() { ::CloseProgress(); }
void cStageWnd::cFileUI::ResetUndo() { m_wnd.ResetUndo(); }
void cStageWnd::cFileUI::AllocUndo() { m_wnd.AllocUndo(); }
void cStageWnd::cFileUI::UpdateTitle() { m_wnd.UpdateTitle(); }
// Read from the project at each call, so a changed option counts from the next question on.
int cStageWnd::cFileUI::OldStageFileRule() { return EditorProject().PrjOption.m_nOldStageFiles; }

// Names are added behind those the caller already has, as bare file names without their folder.
// The result is 1 when the list holds a name at the end.
int cStageWnd::cGameHost::FindFiles(const char* lpPattern, std::vector<std::string>& names) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(lpPattern, &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  // FindFirstFileA has already delivered an entry, so it is handled before the next one is asked
  // for.
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return names.empty() ? 0 : 1;
}

// A string table is stored in blocks of 16 strings, and block n holds the ids from (n - 1) * 16 to
// n * 16 - 1; block 7 holds 96 to 111. The block is returned as raw bytes, and splitting it into
// strings is left to the caller.
int cStageWnd::cGameHost::ReadStringBlock(const char* lpProgram, int nBlock, std::string& bytes) {
  // As a data file: nothing of the program runs.
  HMODULE module = LoadLibraryExA(lpProgram, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return 0;
  int ok = 0;
  HRSRC res = FindResourceExA(module, reinterpret_cast<LPCSTR>(RT_STRING),
                              MAKEINTRESOURCEA(static_cast<WORD>(nBlock)), 0x0400);
  if (res) {
    HGLOBAL data = LoadResource(module, res);
    const DWORD size = SizeofResource(module, res);
    const void* p = data ? LockResource(data) : nullptr;
    if (p && size) {
      // The pointer reaches into the loaded module and dies with FreeLibrary, so the bytes are
      // copied here. The length is given because the block is full of zero bytes.
      bytes.assign(static_cast<const char*>(p), size);
      ok = 1;
    }
  }
  FreeLibrary(module);
  return ok;
}

int cStageWnd::cGameHost::FileExists(const char* lpPath) {
  const DWORD a = GetFileAttributesA(lpPath);
  // A folder of that name does not count as the file.
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Milliseconds that wrap round to zero after about 49.7 days, so two readings should be compared
// by their unsigned difference.
uint32_t cStageWnd::cGameHost::Now() { return timeGetTime(); }
int cStageWnd::cGameHost::SaveStage() {
  // Runs through the window's own file UI, so that a save made for test play asks and reports as
  // the save command does. The title follows whatever the result, as it is built from the stage's
  // path.
  const int result = SaveStageResult(1, *m_wnd.m_lpFileUI);
  m_wnd.UpdateTitle();
  return result;
}
int cStageWnd::cGameHost::SaveCommonPalette() { return SaveCommonPaletteFile(1); }
void cStageWnd::cGameHost::ResetUndo() { m_wnd.ResetUndo(); }
void cStageWnd::cGameHost::AllocUndo() { m_wnd.AllocUndo(); }
int cStageWnd::cGameHost::StartProgram(const char* lpProgram, const char* lpParameters) {
  return StartGameProcess(hMainWnd, lpProgram, lpParameters);
}
void cStageWnd::cGameHost::Deactivate() { bAppActive = 0; }

// ---- file commands and test play

int cStageWnd::ConfirmSave() {
  // The answer can lead to a save under a new name, so the title is built again before the result
  // is handed back.
  const int ok = ::ConfirmSave(*m_lpFileUI);
  UpdateTitle();
  return ok;
}

// Only reads the stage. The caller runs AfterStageReplaced on success, which renews the undo
// history and the modified flag.
int cStageWnd::LoadStage() { return ::LoadStage(*m_lpFileUI); }

int cStageWnd::SaveStage(int bOverwrite) {
  const int ok = ::SaveStage(bOverwrite, *m_lpFileUI);
  UpdateTitle();
  return ok;
}

void cStageWnd::TestPlay(int nMode) {
  const cEdPrjOption& o = EditorProject().PrjOption;
  // The game host may reset or allocate the undo history on the way, which is why the undo buttons
  // and menu are refreshed afterwards.
  StartTestPlay(GetEditState(), nMode, o.m_bAutoGamePath, o.m_strGamePath.GetStr(), *m_lpGameHost);
  UpdateUndoButtons();
  UpdateUndoMenu();
}

void cStageWnd::OnGameEnded() {
  // The reply is passed on even when this window is gone; only the activation needs the window.
  if (OnTestPlayReply(GetEditState(), 0, *m_lpGameHost) && m_hWnd) {
    // The game took the keyboard after this thread's last message.
    FreshenMessageTime();
    SetActiveWindow(m_hWnd);
  }
  // Done whether or not the reply was accepted, so that the process is not kept after its end.
  ReleaseGameProcess();
  UpdateUndoButtons();
  UpdateUndoMenu();
}

void cStageWnd::OnGameProcessEnded() {
  ::OnGameProcessEnded(GetEditState(), *m_lpGameHost);
  UpdateUndoButtons();
  UpdateUndoMenu();
}

// ---- commands

// The data window of a placed cell that the stage lost goes at once, as if cancelled:
// the layer it switched to returns and the windows it disabled take input again.
void cStageWnd::CloseEditorsOfGoneCells() {
  // Gathered with |= so that all the kinds are asked, even after one of them has closed a window.
  int closed = 0;
  for (int kind = PALETTE_BLOCK; kind <= PALETTE_ITEM; ++kind)
    if (cPaletteWnd* w = cPaletteWnd::Slot(PALETTE_STAGE, kind)) closed |= w->CloseEditorOfGoneCell();
  // With nothing closed, no layer switch and no disabling is left to undo. An EnableAll here would
  // give back a hold that another window still needs.
  if (!closed) return;
  EditState& es = GetEditState();
  if (es.nReturnLayer != es.nLayer) es.ApplyLayer(es.nReturnLayer);
  if (m_lpWindowList) m_lpWindowList->EnableAll(1);
}

// Run after a new stage, an opened stage or a loaded palette has replaced data. bModified is 0 for
// the first two, which match their starting point, and 1 for a palette, which changes the open
// stage but not its file. The flag is written last, so no earlier step can override it.
void cStageWnd::AfterStageReplaced(int bModified) {
  CloseEditorsOfGoneCells();
  AllocUndo();
  // Posted, not sent: the main window gets it once this command has returned to the message loop.
  PostMessageA(hMainWnd, WM_USER, 1, 0);
  GetEditState().bStageModified = bModified;
}

void cStageWnd::NewStage() {
  // The dialog only asks whether the open stage may go; unsaved changes are asked about first.
  if (!ConfirmSave()) return;
  cEdEditConfig& cfg = EditConfig();
  cEditorNewStage target(GetCurrentStage(), cfg, kEditConfigPath, EditorProject().PrjOption);
  cStageSelectDlg dlg(this, m_lpWindowList, NewStageChoices(cfg), &target);
  // A cancelled dialog leaves the stage, its undo history and its modified flag as they were.
  if (dlg.DoModal(DLG_DISABLE_OTHERS)) AfterStageReplaced(0);
}

void cStageWnd::CloseStage() {
  // Left before BeginWaitCursor, so that each begin still meets its end.
  if (!ConfirmSave()) return;
  BeginWaitCursor();
  SetNoStage();
  GetCurrentStage().Init();
  // Has to follow Init: until then the placed cells still exist, and their data windows would not
  // count as orphaned.
  CloseEditorsOfGoneCells();
  AllocUndo();
  PostMessageA(hMainWnd, WM_USER, 1, 0);
  GetEditState().bStageModified = 0;
  EndWaitCursor();
}

// bOverwrite is 1 for Save and 0 for Save As. The title is refreshed either way, since the second
// can give the stage another path.
void cStageWnd::SaveCommand(int bOverwrite) {
  if (!CmdStageOpen()) return;
  SaveStageCommand(bOverwrite, *m_lpFileUI);
  UpdateTitle();
}

void cStageWnd::UndoCommand(int bRedo) {
  if (!CmdStageOpen()) return;
  EditState& es = GetEditState();
  // The stage counts as modified only when a step was really applied; at the end of the history
  // nothing is marked. An undo that leads back to the saved state still sets the flag, as the two
  // are not compared.
  if (bRedo ? es.Undo.Redo(GetCurrentStage()) : es.Undo.Undo(GetCurrentStage())) es.bStageModified = 1;
  UpdateUndoButtons();
  UpdateUndoMenu();
  RepaintPalettes();
}

void cStageWnd::ClearCommand(int nFlags, const char* lpQuestion) {
  if (!CmdStageOpen()) return;
  // Anything but Yes, including a closed box, leaves the stage alone.
  if (MesBox(m_hWnd, lpQuestion, "データクリアの確認", MB_YESNO) != IDYES) return;
  // The history must take the layers before they are emptied, or the step would bring back empty
  // cells. Clearing everything makes one call with all the flags, so it is one step for the user.
  PushUndo(nFlags);
  cEdStage& stage = GetCurrentStage();
  // Cells not built are empty already; the built ones stay where they are, so that
  // a cell open for editing keeps its record.
  auto empty = [](size_t, auto& cell) { cell = cCellLayer<std::decay_t<decltype(cell)>>::EmptyCell(); };
  // The flags are tested one by one, not as alternatives, so that several layers can be cleared in
  // one run.
  if (nFlags & LAYER_FLAG_BLOCK) stage.m_vBlocks.EachBuilt(empty);
  if (nFlags & LAYER_FLAG_CHARA) stage.m_vCharas.EachBuilt(empty);
  if (nFlags & LAYER_FLAG_ITEM) stage.m_vItems.EachBuilt(empty);
  GetEditState().bStageModified = 1;
}

void cStageWnd::RunSubWindow(int nSlot, int bHideOthers) {
  SUBWNDCREATOR make = SubWindowCreators()[nSlot];
  // Tested before anything is hidden: with no window to open, nothing would close later and give
  // the hidden windows back.
  if (!make) return;
  if (bHideOthers && m_lpWindowList) {
    // Hiding and disabling come before the window is made, because a creator may run its window to
    // the end before it returns. The closing entries below return both, through GiveBackHidden and
    // EnableAll(1), so each pair here needs exactly one of them.
    m_lpWindowList->ShowAll(0);
    m_lpWindowList->EnableAll(0);
  }
  // The window last opened from this slot is let go before its successor is made. The slot may end
  // up null, when the creator has already run the window to its end.
  ReleaseWindow(m_lpSub[nSlot]);
  m_lpSub[nSlot] = make(*this);
}

void cStageWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand();
  DLG_CLASS::OnCommand(wParam, lParam);
  EditState& es = GetEditState();
  // The high word tells a menu from a key or a control notification. Dropping it lets the menu
  // item, shortcut and button of a command share one branch.
  const int id = LOWORD(wParam);
  switch (id) {
    case ID_STAGE_NEW_KEY:
    case ID_STAGE_NEW:
      NewStage();
      break;
    case ID_STAGE_OPEN_KEY:
    case ID_STAGE_OPEN:
      // A cancelled or failed load returns 0 and skips the follow-up, so the undo history and the
      // modified flag stay.
      if (LoadStage()) AfterStageReplaced(0);
      break;
    case ID_STAGE_CLOSE:
      CloseStage();
      break;
    case ID_STAGE_SAVE_KEY:
    case ID_STAGE_SAVE:
      SaveCommand(1);
      break;
    case ID_STAGE_SAVE_AS:
      SaveCommand(0);
      break;
    case ID_STAGE_SAVE_COMMON:
      SaveCommonPaletteFile();
      break;
    case ID_STAGE_UNDO_KEY:
    case ID_STAGE_UNDO:
      UndoCommand(0);
      break;
    case ID_STAGE_REDO_KEY:
    case ID_STAGE_REDO:
      UndoCommand(1);
      break;
    case ID_STAGE_LAYER_BLOCK_BUTTON:
    case ID_STAGE_LAYER_BLOCK:
    case ID_STAGE_LAYER_CHARA_BUTTON:
    case ID_STAGE_LAYER_CHARA:
    case ID_STAGE_LAYER_ITEM_BUTTON:
    case ID_STAGE_LAYER_ITEM:
      if (!CmdStageOpen()) break;
      // The case labels let only item ids reach the last branch. An id added for another layer
      // needs its own test here, or it would select items.
      es.SetLayer(id == ID_STAGE_LAYER_BLOCK_BUTTON || id == ID_STAGE_LAYER_BLOCK   ? LAYER_BLOCK
                  : id == ID_STAGE_LAYER_CHARA_BUTTON || id == ID_STAGE_LAYER_CHARA ? LAYER_CHARA
                                                                                    : LAYER_ITEM);
      // The click may have left the focus on a button or another window; the map's keys need it
      // here.
      SetFocus(m_hWnd);
      break;
    case ID_STAGE_CLEAR_ALL:
      ClearCommand(LAYER_FLAG_ALL, "全ての配置データ（ブロック・キャラ・アイテム）をクリアしますか？");
      break;
    case ID_STAGE_CLEAR_BLOCKS:
      ClearCommand(LAYER_FLAG_BLOCK, "全てのブロックをクリアしますか？");
      break;
    case ID_STAGE_CLEAR_CHARAS:
      ClearCommand(LAYER_FLAG_CHARA, "全てのキャラをクリアしますか？");
      break;
    case ID_STAGE_CLEAR_ITEMS:
      ClearCommand(LAYER_FLAG_ITEM, "全てのアイテムをクリアしますか？");
      break;
    case ID_STAGE_VIEW_COMMON:
    case ID_STAGE_VIEW_STAGE:
      if (CmdStageOpen()) TogglePaletteView(id == ID_STAGE_VIEW_COMMON);
      break;
    case ID_STAGE_VIEW_GROUP:
      if (!CmdStageOpen()) break;
      // The saved setting is also the state that is toggled. It is written to the settings file at
      // once, and the menu mark and the windows then follow it.
      EditConfig().m_WndPos[WND_TOOL].m_bOpen = !EditConfig().m_WndPos[WND_TOOL].m_bOpen;
      SaveSettingsOrTell(EditConfig(), kEditConfigPath);
      CheckMenu(ID_STAGE_VIEW_GROUP, EditConfig().m_WndPos[WND_TOOL].m_bOpen);
      ShowPalettesOfLayer(es.nLayer);
      break;
    // The first four hide and disable the other windows while they are open; the last four are
    // opened beside them.
    case ID_STAGE_SETTINGS: RunSubWindow(SUBWND_STAGE_SETTINGS, 1); break;
    case ID_STAGE_DATABASE: RunSubWindow(SUBWND_DATABASE, 1); break;
    case ID_STAGE_SYSTEM: RunSubWindow(SUBWND_SYSTEM, 1); break;
    case ID_STAGE_PRJOPTION: RunSubWindow(SUBWND_PRJOPTION, 1); break;
    case ID_STAGE_WORLDMAP: RunSubWindow(SUBWND_WORLDMAP, 0); break;
    case ID_STAGE_OPTIONS: RunSubWindow(SUBWND_STAGE_OPTIONS, 0); break;
    case ID_STAGE_EDIT_OPTIONS: RunSubWindow(SUBWND_EDIT_OPTIONS, 0); break;
    case ID_STAGE_BMPCONVERT: RunSubWindow(SUBWND_BMPCONVERT, 0); break;
    case ID_STAGE_LOAD_PALETTE:
      if (LoadStagePalette(*m_lpFileUI)) AfterStageReplaced(1);
      break;
    case ID_STAGE_SAVE_PALETTE:
      SaveStagePalette(*m_lpFileUI);
      break;
    case ID_STAGE_TESTPLAY_KEY:
    case ID_STAGE_TESTPLAY:
    case ID_STAGE_TESTPLAY_BUTTON:
    case ID_STAGE_TESTPLAY_F5:
      // A stage test needs an open stage; the whole game below starts without one.
      if (CmdStageOpen()) TestPlay(TESTPLAY_STAGE);
      break;
    case ID_STAGE_TESTGAME:
    case ID_STAGE_TESTGAME_KEY:
    case ID_STAGE_TESTGAME_BUTTON:
      TestPlay(TESTPLAY_WHOLE_GAME);
      break;
  }
}

// ---- refresh entries

namespace {

template <class T>
void LinkPenOfKind(int nTarget, int nPalette, int nIndex) {
  // A target that is no palette yields null, and the pen keeps what it has.
  if (cCheckedVector<T>* entries = TargetPalette<T>(GetCurrentStage(), GetCommonPalette(), nTarget))
    LinkPenToEntry(GetEditState(), EditorProject().PrjOption, nPalette, *entries, nIndex);
}

// The pen of the layer becomes entry nIndex, the one the data window was last on.
void LinkPenOfLayer(int nLayer, int nTarget, int nPalette, int nIndex) {
  // The layer is known only at run time and the record type must be fixed at compile time, so each
  // layer gets its own instance. Any other value is treated as items.
  switch (nLayer) {
    case LAYER_BLOCK: LinkPenOfKind<cEdBlock>(nTarget, nPalette, nIndex); break;
    case LAYER_CHARA: LinkPenOfKind<cEdChara>(nTarget, nPalette, nIndex); break;
    default: LinkPenOfKind<cEdItem>(nTarget, nPalette, nIndex); break;
  }
}

}  // namespace

void cStageWnd::OnDataEdited(int nLayer) {
  EditState& es = GetEditState();
  // The window's entry, read before a layer switch loads another layer's pick.
  const int index = es.nPickedIndex;
  if (nLayer == LAYER_BLOCK && es.nReturnLayer != es.nLayer) es.ApplyLayer(es.nReturnLayer);
  // Before the early return below, because the data window disabled the others whatever its target
  // was.
  if (m_lpWindowList) m_lpWindowList->EnableAll(1);
  const int target = es.nEditTarget;
  // The project's default record was edited over the hidden project options: the
  // stage and its palettes stay as they are until those close.
  if (target == EDIT_TARGET_PROJECT_DEFAULT) return;
  ShowPaletteWindows();
  RepaintPalettes();
  if (target == EDIT_TARGET_CELL) {
    // A placed cell was edited from the map, so the stage window becomes active again. After a
    // palette entry it is that palette's window, and the pen takes over the entry too.
    SetActiveWindow(m_hWnd);
  } else if (target == EDIT_TARGET_STAGE_PALETTE || target == EDIT_TARGET_COMMON_PALETTE) {
    const int palette = target == EDIT_TARGET_STAGE_PALETTE ? PALETTE_STAGE : PALETTE_COMMON;
    // The palette window may be missing; the pen is linked all the same.
    if (cPaletteWnd* w = cPaletteWnd::Slot(palette, nLayer)) SetActiveWindow(w->GetHwnd());
    LinkPenOfLayer(nLayer, target, palette, index);
  }
  // Characters and items return to their layer only here, after the pen was linked. For blocks the
  // switch near the top came first.
  if (es.nReturnLayer != es.nLayer) es.ApplyLayer(es.nReturnLayer);
}

void cStageWnd::OnBlockEdited() { OnDataEdited(LAYER_BLOCK); }
void cStageWnd::OnCharaEdited() { OnDataEdited(LAYER_CHARA); }
void cStageWnd::OnItemEdited() { OnDataEdited(LAYER_ITEM); }

void cStageWnd::OnStageSettingsChanged() {
  // The settings may have made the stage smaller, so editors whose cells fell away close before
  // anything is adjusted or drawn.
  CloseEditorsOfGoneCells();
  GetCurrentStage().Adjust();
  // The window keeps its size, but the stage may not have. Sending WM_SIZE runs the size handling
  // again, and it has finished before the palettes are repainted.
  SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, 0);
  RepaintPalettes();
  // The history was freed only by a resize; otherwise its steps still undo this stage.
  if (GetEditState().Undo.Capacity() == 0) AllocUndo();
  nEditMode = 0;
  GiveBackHidden();
  ShowPaletteWindows();
  if (m_lpWindowList) m_lpWindowList->EnableAll(1);
}

void cStageWnd::OnWorldMapClosed() {
  // The world map gave back its own hiding and disabling: one more release here would
  // give back a hold that an outer window still keeps.
  nEditMode = 0;
  ShowPaletteWindows();
}

void cStageWnd::OnDatabaseClosed() {
  // The database reaches beyond the stage, so the common palette is adjusted as well; the rest is
  // the same as after the project options.
  GetCommonPalette().Adjust();
  OnPrjOptionClosed();
}

// Also gives back one ShowAll and one EnableAll, as a closing database window does.
void cStageWnd::Revalidate() { OnDatabaseClosed(); }

void cStageWnd::OnPrjOptionClosed() {
  GetCurrentStage().Adjust();
  GiveBackHidden();
  ShowPaletteWindows();
  if (m_lpWindowList) m_lpWindowList->EnableAll(1);
  RepaintPalettes();
  // Called directly, so the map shows the adjusted records at once, without waiting for a paint
  // message.
  OnPaint();
}

void cStageWnd::GiveBackHidden() {
  // Undoes the hiding of RunSubWindow, so that a window hidden before it stays hidden
  // and one that an outer window hides stays so until that one goes.
  if (m_lpWindowList) m_lpWindowList->ShowAll(1);
}
