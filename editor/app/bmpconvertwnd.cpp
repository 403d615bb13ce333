/*
 * Runs the bitmap converter's window, whose controls are bound by address to the editor
 * configuration and to the list of input files. Files reach that list from drops or the file
 * dialog, in both cases after an attempt to make their paths relative. OnCommand writes a changed
 * setting straight into the configuration and then refreshes which fields are enabled. Run takes
 * settings and colour tables from there into local copies, works out one output path for each
 * input and converts them in list order.
 */
#include "editor/app/bmpconvertwnd.h"

#include <shellapi.h>

#include <cstring>
#include <new>
#include <vector>

#include "common/bmpfile.h"
#include "common/cstring.h"
#include "common/files.h"
#include "common/paths.h"
#include "common/win/filedlg.h"
#include "common/win/filelist.h"
#include "common/win/mesbox.h"
#include "editor/app/bmpconvertresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editorservices.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/core/bmpconvert.h"

namespace {

// The controls whose value lives in the configuration. OnCommand asks twice: before its switch to
// store the value, and after it to refresh the enabled fields.
bool IsBoundSetting(WORD wId) {
  switch (wId) {
    case IDC_BMPCONV_TRANS_COLOUR:
    case IDC_BMPCONV_OVERWRITE:
    case IDC_BMPCONV_FOLDER:
    case IDC_BMPCONV_TRANS:
    case IDC_BMPCONV_LINE:
    case IDC_BMPCONV_LINE_FROM:
    case IDC_BMPCONV_LINE_TO:
      return true;
  }
  return false;
}

}  // namespace

// The setups keep the addresses of fields in cfg and of m_vFiles, so cfg must outlive the window.
// Nothing is read from the controls here; they are attached in OnInitDialog.
cBmpConvertWnd::cBmpConvertWnd(DLG_CLASS* lpOwner, cWindowList* lpList, cEdEditConfig& cfg)
    : cDlgBase(IDD_BMPCONVERT, lpOwner, 1, lpList), m_cfg(cfg) {
  m_list.m_Setup.Set(IDC_BMPCONV_LIST, nullptr, &m_vFiles, nullptr, 0, ConvertFileRowText, 0, 0, 1000, 0, 1, 0);
  EDITVALSETUP<int> trans, from, to;
  trans.Set(IDC_BMPCONV_TRANS_COLOUR, &cfg.m_nConvTransColour, 0, 255, IDC_BMPCONV_TRANS_SPIN, 1);
  from.Set(IDC_BMPCONV_LINE_FROM, &cfg.m_nConvLineFrom, 0, 255, IDC_BMPCONV_LINE_FROM_SPIN, 1);
  to.Set(IDC_BMPCONV_LINE_TO, &cfg.m_nConvLineTo, 0, 255, IDC_BMPCONV_LINE_TO_SPIN, 1);
  SetupGroups(&m_edits, {trans, from, to});
  m_folder.m_Setup.Set(IDC_BMPCONV_FOLDER, &cfg.m_strConvOutput, MAX_PATH, 0);
  CTRLSETUP<int> useTrans, useLine, overwrite;
  useTrans.Set(IDC_BMPCONV_TRANS, &cfg.m_bConvTransparent);
  useLine.Set(IDC_BMPCONV_LINE, &cfg.m_bConvLineColour);
  overwrite.Set(IDC_BMPCONV_OVERWRITE, &cfg.m_bConvOverwrite);
  SetupGroups(&m_checks, {useTrans, useLine, overwrite});
}

// The controls are members of this class and are destroyed before the base part, so the base's
// list of them is emptied first.
cBmpConvertWnd::~cBmpConvertWnd() { m_ctrls.clear(); }

void cBmpConvertWnd::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrl(&m_list);
  AddCtrls(m_edits);
  AddCtrl(&m_folder);
  AddCtrls(m_checks);
  DragAcceptFiles(m_list.m_Ctrl.GetHwnd(), TRUE);
  DataToControls();
  UpdateEnables();
  // Set only after the controls are filled: filling an edit field sends change notifications
  // through OnCommand, and with m_bReady still 0 these do not write half-filled controls back to
  // the configuration.
  m_bReady = 1;
  m_bInitialised = 1;
}

// Works from the configuration, not from the controls, so a changed check box must be stored
// before this is called. The output folder is enabled only when overwriting is off, as Run uses it
// only then.
void cBmpConvertWnd::UpdateEnables() {
  EnableCtrl(IDC_BMPCONV_TRANS_COLOUR, m_cfg.m_bConvTransparent != 0);
  EnableCtrl(IDC_BMPCONV_LINE_FROM, m_cfg.m_bConvLineColour != 0);
  EnableCtrl(IDC_BMPCONV_LINE_TO, m_cfg.m_bConvLineColour != 0);
  EnableCtrl(IDC_BMPCONV_FOLDER, m_cfg.m_bConvOverwrite == 0);
}

void cBmpConvertWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  if (m_bReady && IsBoundSetting(wId)) {
    // The setting is kept at once: closing the window has no OK to wait for.
    if (CTRL_CLASS* c = FindCtrl(wId)) c->CtrlToData();
  }
  switch (wId) {
    case IDC_BMPCONV_ADD:
      if (wCode == BN_CLICKED) AddFromDialog();
      break;
    case IDC_BMPCONV_CLEAR:
      m_list.m_Ctrl.ClearRows();
      break;
    case IDC_BMPCONV_LIST:
      if (wCode == LBN_SELCHANGE) m_list.m_Ctrl.OnSelChange();
      break;
    case IDC_BMPCONV_BROWSE:
      if (wCode == BN_CLICKED) ChooseOutputFolder();
      break;
    case IDC_BMPCONV_RUN:
      if (wCode == BN_CLICKED && !m_bBusy) Run();
      break;
    case IDC_OK:
      Close(1);
      // Returns at once, so the window just closed gets no refresh of its fields.
      return;
  }
  // Comes after the store above, so the fields follow the new state of a check box and not the one
  // before the click.
  if (m_bReady && IsBoundSetting(wId)) UpdateEnables();
}

LRESULT cBmpConvertWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CLOSE:
      Close(0);
      return TRUE;
    case WM_DROPFILES: {
      HDROP hDrop = reinterpret_cast<HDROP>(wParam);
      // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
      UINT n = DragQueryFileA(hDrop, 0xFFFFFFFF, nullptr, 0);
      cStringVector dropped;
      for (UINT i = 0; i < n; ++i) {
        // The whole name, however long: cut to a buffer it could be another file's.
        const UINT len = DragQueryFileA(hDrop, i, nullptr, 0);
        // The length leaves out the closing null: a name of 12 characters needs 13 bytes, and is
        // taken only when all 12 were copied.
        std::vector<char> path(static_cast<size_t>(len) + 1, '\0');
        if (len && DragQueryFileA(hDrop, i, path.data(), len + 1) == len) dropped.push_back(path.data());
      }
      // Frees the drop's memory, so the names have to be copied out before this.
      DragFinish(hDrop);
      AddDropped(dropped);
      // The rows changed outside any command: the window is painted afresh.
      RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return TRUE;
    }
  }
  return uMsg == WM_COMMAND ? handled : 0;
}

// Relative paths are made first, and the folder and extension tests then work on those. Entries
// found in a folder that are folders themselves are skipped, even if their name ends in bmp.
void cBmpConvertWnd::AddDropped(const cStringVector& paths) {
  for (const std::string& dropped : paths) {
    std::string path = dropped;
    if (!MakeRelativePath(path)) continue;
    if (IsFolder(path.c_str())) {
      std::vector<std::string> found;
      ListFiles(found, path.c_str(), "bmp");
      cStringVector files;
      for (const std::string& f : found)
        if (!IsFolder(f.c_str())) files.push_back(f);
      m_list.m_Ctrl.Append(files, 1);
    } else if (HasExtension(path.c_str(), "bmp")) {
      m_list.m_Ctrl.AppendOne(path, 1);
    }
  }
}

void cBmpConvertWnd::AddFromDialog() {
  std::vector<char> buffer(260000);
  std::vector<std::string> chosen;
  if (!OpenFileDialog(m_hWnd, buffer.data(), static_cast<DWORD>(buffer.size()), "bmp\\", "bmpの選択",
                      "BitmapFile ( *.bmp )\0*.bmp\0", "bmp", 1, &chosen))
    return;
  cStringVector files;
  for (std::string& path : chosen) {
    MakeRelativePath(path);  // another drive's path stays absolute
    files.push_back(path);
  }
  m_list.m_Ctrl.Append(files, 1);
}

void cBmpConvertWnd::ChooseOutputFolder() {
  char folder[MAX_PATH] = "";
  if (!ChooseFolder(m_hWnd, folder, "bmp\\convert\\", "出力先のパス指定")) return;
  // Unlike an input file, an output folder that cannot be made relative is refused, and the
  // earlier setting stays.
  if (!MakeRelativePath(folder)) return;
  m_cfg.m_strConvOutput.Set(folder);
  // Shows the new folder in its field, which is bound to the same string.
  m_folder.m_Ctrl.DataToCtrl();
}

void cBmpConvertWnd::Run() {
  // Stays 1 until the closing message box has been answered, so a click on the run button handled
  // meanwhile does not start a second run. The way out for an empty list has to reset it too.
  m_bBusy = 1;
  if (m_vFiles.empty()) {
    m_bBusy = 0;
    return;
  }
  // Both colour tables as the project load read them.
  BmpConvertPalettes pal;
  // The size is that of the destination, so each source table must hold at least as many bytes.
  std::memcpy(pal.reference, ConvertTargetTable(), sizeof pal.reference);
  std::memcpy(pal.editor, GetDibPalette(), sizeof pal.editor);
  BmpConvertSettings settings;
  settings.bTransparent = m_cfg.m_bConvTransparent;
  settings.nTransColour = m_cfg.m_nConvTransColour;
  settings.bLineColour = m_cfg.m_bConvLineColour;
  settings.nLineFrom = m_cfg.m_nConvLineFrom;
  settings.nLineTo = m_cfg.m_nConvLineTo;
  // Output k belongs to input k. With overwriting on the paths stay equal, and each file is
  // converted onto itself.
  cStringVector outputs = m_vFiles;
  if (!m_cfg.m_bConvOverwrite) {
    for (std::string& out : outputs) {
      cString in = out.c_str();
      int nCut = in.ReverseFind("\\", in.GetLength());
      cString joined;
      // The tail starts at the last backslash and keeps it as the separator: the folder
      // "bmp\convert" and the input "bmp\a.bmp" give "bmp\convert\a.bmp".
      joined.Format("%s%s", m_cfg.m_strConvOutput.GetStr(), nCut < 0 ? in.GetStr() : in.GetStr() + nCut);
      out = joined.GetStr();
    }
  }
  BeginWaitCursor();
  for (int k = 0; k < m_vFiles.Size(); ++k)
    ConvertBitmap(outputs.At(k).c_str(), m_vFiles.At(k).c_str(), settings, pal);
  EndWaitCursor();
  MesBox(m_hWnd, "変換完了", "変換完了！", MB_OK);
  m_bBusy = 0;
}

// Returns nullptr even after a normal run: DoModal comes back only when the window is done, and it
// is released here, so the caller gets no window to keep.
DLG_CLASS* RunBmpConvertWnd(cStageWnd& owner) {
  cBmpConvertWnd* lpWnd = new (std::nothrow) cBmpConvertWnd(&owner, &EditorWindows(), EditConfig());
  if (!lpWnd) {
    OutOfMemoryExit();
    return nullptr;
  }
  lpWnd->DoModal(DLG_DISABLE_OTHERS);
  ReleaseWindow(lpWnd);
  return nullptr;
}
