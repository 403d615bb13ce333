/*
 * Runs the system's open, save and folder dialogs and hands their choice back in the caller's
 * buffer. Each dialog call is wrapped in an object that marks a modal question for its duration,
 * and the two file dialogs also adapt the display through callbacks registered beforehand. Both of
 * these share one record builder and then add their own flags. A multiple selection is split into
 * full paths by a separate parser, which works on the buffer alone.
 */
#include "common/win/filedlg.h"

#include <commdlg.h>
#include <shlobj.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "common/hooks.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/win/mesbox.h"
#include "common/win/sysinfo.h"

// The dialog record of the older, shorter layout: 76 bytes in the 32-bit build.
static_assert(sizeof(void*) != 4 || offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR) == 76,
              "76-byte open-file record");

namespace {

const FILEDIALOGDISPLAY* g_display = nullptr;

// The system's file and folder dialogs are questions like a box: while one is open the
// windows' gate refuses what reaches the program's other windows.
class OpenQuestion {
 public:
  // Entering and leaving are tied to the scope, so that every way out of it ends the modal state.
  OpenQuestion() { EnterModal(nullptr); }
  ~OpenQuestion() { LeaveModal(); }
  OpenQuestion(const OpenQuestion&) = delete;
  OpenQuestion& operator=(const OpenQuestion&) = delete;
};

// Returning 0 leaves each message to the dialog's default handling.
UINT_PTR CALLBACK NoHook(HWND, UINT, WPARAM, LPARAM) { return 0; }

// While a palette of 256 colours drives the display, the dialog needs entry 0 black.
class DisplayForDialog {
 public:
  // Changes the flags of the record, so it has to be built after they are assigned and before the
  // dialog is called.
  explicit DisplayForDialog(OPENFILENAMEA& ofn) {
    if (!g_display || !g_display->IsPalette8 || !g_display->IsPalette8()) return;
    if (IsWindowsVersionAtLeast(6, 0)) {
      ofn.Flags |= OFN_ENABLEHOOK;
      ofn.lpfnHook = NoHook;
    }
    // The entry is saved only when it can be both read and written, and m_bRestore tells the
    // destructor that there is something to put back.
    if (g_display->GetEntry0 && g_display->SetEntry0) {
      m_saved = g_display->GetEntry0();
      m_bRestore = true;
      PALETTEENTRY black = {0, 0, 0, 0};
      g_display->SetEntry0(black);
    }
  }
  ~DisplayForDialog() {
    if (m_bRestore) g_display->SetEntry0(m_saved);
  }

 private:
  PALETTEENTRY m_saved = {0, 0, 0, 0};
  bool m_bRestore = false;
};

HINSTANCE InstanceOf(HWND hWnd) {
  return hWnd ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hWnd, GWLP_HINSTANCE)) : GetModuleHandleA(nullptr);
}

// The fields both file dialogs fill alike.
OPENFILENAMEA FileRecord(HWND hOwner, char* lpBuffer, DWORD dwBufferSize, const char* lpInitialDir,
                         const char* lpTitle, const char* lpFilter, const char* lpDefExt) {
  // Fields not set here stay zero, which the dialog takes as not given.
  OPENFILENAMEA ofn;
  std::memset(&ofn, 0, sizeof ofn);
  // The size tells the system which layout it gets; this one ends at lpTemplateName, without the
  // fields added later.
  ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  ofn.hwndOwner = hOwner;
  ofn.lpstrFilter = lpFilter;
  ofn.lpstrFile = lpBuffer;
  ofn.nMaxFile = dwBufferSize;
  ofn.nMaxFileTitle = MAX_PATH;
  ofn.lpstrInitialDir = lpInitialDir;
  ofn.lpstrTitle = lpTitle;
  ofn.lpstrDefExt = lpDefExt;
  return ofn;
}

int CALLBACK BrowseProc(HWND hWnd, UINT uMsg, LPARAM lParam, LPARAM lpData) {
  if (uMsg == BFFM_INITIALIZED) {
    // TRUE says that lpData is a path string and not an item list.
    SendMessageA(hWnd, BFFM_SETSELECTIONA, TRUE, lpData);
  } else if (uMsg == BFFM_SELCHANGED) {
    char path[MAX_PATH] = "";
    SHGetPathFromIDListA(reinterpret_cast<LPITEMIDLIST>(lParam), path);
    SendMessageA(hWnd, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
  }
  return 0;
}

}  // namespace

// Keeps the pointer, not a copy, so the record has to outlive its use by the dialogs.
void SetFileDialogDisplay(const FILEDIALOGDISPLAY* lpDisplay) { g_display = lpDisplay; }

void AppendDialogSelection(const char* lpBuffer, DWORD dwBufferSize, std::vector<std::string>& out) {
  // Strings end at their NUL, and never beyond the buffer.
  auto next = [&](DWORD at) {
    DWORD end = at;
    while (end < dwBufferSize && lpBuffer[end]) ++end;
    return end;
  };
  DWORD firstEnd = next(0);
  std::string first(lpBuffer, firstEnd);
  // Nothing after the first string means a single choice, already a full path; an empty buffer
  // adds nothing. The bounds test comes first, so a string that fills the buffer is not read past.
  if (firstEnd + 1 >= dwBufferSize || !lpBuffer[firstEnd + 1]) {
    if (!first.empty()) out.push_back(first);
    return;
  }
  // The first string is the folder and the rest are names: C:\a, x.bmp, y.bmp gives C:\a\x.bmp and
  // C:\a\y.bmp. An empty string or the end of the buffer stops the loop.
  for (DWORD at = firstEnd + 1; at < dwBufferSize && lpBuffer[at];) {
    DWORD end = next(at);
    out.push_back(first + "\\" + std::string(lpBuffer + at, end - at));
    at = end + 1;
  }
}

int OpenFileDialog(HWND hOwner, char* lpBuffer, DWORD dwBufferSize, const char* lpInitialDir, const char* lpTitle,
                   const char* lpFilter, const char* lpDefExt, int bMultiSelect, std::vector<std::string>* lpOut) {
  std::memset(lpBuffer, 0, dwBufferSize);
  OPENFILENAMEA ofn = FileRecord(hOwner, lpBuffer, dwBufferSize, lpInitialDir, lpTitle, lpFilter, lpDefExt);
  ofn.hInstance = InstanceOf(hOwner);
  // OFN_NOCHANGEDIR keeps the current folder, on which relative paths depend, and OFN_EXPLORER
  // separates multiple names with NULs, as AppendDialogSelection expects.
  ofn.Flags = OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (bMultiSelect) ofn.Flags |= OFN_ALLOWMULTISELECT;
  BOOL chosen;
  {
    // The block ends both objects right after the dialog, the question first and then the palette
    // entry, before the result is examined.
    DisplayForDialog display(ofn);
    OpenQuestion question;
    chosen = GetOpenFileNameA(&ofn);
  }
  if (!chosen) return 0;
  if (lpOut) AppendDialogSelection(lpBuffer, dwBufferSize, *lpOut);
  return 1;
}

int SaveFileDialog(HWND hOwner, char* lpBuffer, const char* lpInitialDir, const char* lpTitle, const char* lpFilter,
                   const char* lpDefExt, int bKeepName) {
  // With bKeepName the buffer has to hold a terminated string already, since the dialog reads it
  // as the proposed name.
  if (!bKeepName) std::memset(lpBuffer, 0, MAX_PATH);
  OPENFILENAMEA ofn = FileRecord(hOwner, lpBuffer, MAX_PATH, lpInitialDir, lpTitle, lpFilter, lpDefExt);
  ofn.Flags = OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_NOCHANGEDIR |
              OFN_HIDEREADONLY;
  // Without a registered display, or without this callback, the prompt stays on.
  if (!(g_display && g_display->IsDirect3D && g_display->IsDirect3D())) ofn.Flags |= OFN_OVERWRITEPROMPT;
  DisplayForDialog display(ofn);
  OpenQuestion question;
  return GetSaveFileNameA(&ofn) ? 1 : 0;
}

int ChooseFolder(HWND hOwner, char* lpDest, const char* lpStartPath, const char* lpTitle) {
  // Cleared up front, so a cancelled dialog leaves an empty string.
  std::memset(lpDest, 0, MAX_PATH);
  char start[MAX_PATH];
  FormatBounded(start, sizeof start, "%s", lpStartPath ? lpStartPath : "");
  MakeFullPath(start);
  char display[MAX_PATH] = "";
  BROWSEINFOA bi;
  std::memset(&bi, 0, sizeof bi);
  bi.hwndOwner = hOwner;
  bi.pszDisplayName = display;
  bi.lpszTitle = lpTitle;
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  bi.lpfn = BrowseProc;
  // BrowseProc gets this pointer back as lpData; the array lives on this stack frame, which lasts
  // until the browser returns.
  bi.lParam = reinterpret_cast<LPARAM>(start);
  LPITEMIDLIST pidl;
  {
    OpenQuestion question;
    pidl = SHBrowseForFolderA(&bi);
  }
  if (!pidl) return 0;
  // A choice that is no file-system folder is no folder chosen.
  BOOL ok = SHGetPathFromIDListA(pidl, lpDest);
  // The item list belongs to the caller of the browser and is freed whether or not it gave a path.
  CoTaskMemFree(pidl);
  return ok ? 1 : 0;
}

int ConfirmExit(HWND hOwner) { return MesBox(hOwner, "終了しますか？\n", "終了確認", MB_YESNO) == IDYES ? 1 : 0; }

void BeginWaitCursor() { SetCursor(LoadCursor(nullptr, IDC_WAIT)); }
// Sets the arrow whatever cursor was shown before; calls are not counted, so the first one ends a
// nested wait.
void EndWaitCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }
