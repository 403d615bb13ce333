#include "editor/app/editormain.h"

#include <commctrl.h>
#include <mmsystem.h>

#include "common/frametimer.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/safewrite.h"
#include "common/win/dialog.h"
#include "common/win/gate.h"
#include "common/win/hook.h"
#include "common/win/mainwindow.h"
#include "common/win/mci.h"
#include "common/win/mesbox.h"
#include "common/win/musicmanager.h"
#include "common/win/propsheet.h"
#include "common/win/sysinfo.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editorservices.h"
#include "editor/app/framewnd.h"
#include "editor/app/gameprocess.h"
#include "editor/app/inputdlg.h"
#include "editor/app/palettewnd.h"
#include "editor/app/placement.h"
#include "editor/app/stagehooks.h"
#include "editor/app/stagewnd.h"
#include "editor/controls/combosound.h"
#include "editor/controls/refusal.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "editor/core/writefailure.h"
#include "model/gvalinfo.h"
#include "model/project_paths.h"
#include "model/record.h"

HINSTANCE hEditorInstance = nullptr;
HWND hMainWnd = nullptr;
int bAppActive = 0;
int bFocusRestore = 0;
int nEditMode = 0;
cStageWnd* pCurStageWnd = nullptr;
int nToolBarHeight = 28;
int nStatusBarHeight = 20;

const char kEditConfigPath[] = "e_data\\EditConfig.dat";

namespace {
HANDLE g_hMutex = nullptr;
cMusicManager g_music;
MCIDATA g_mci;
char g_oggNames[1][MUSIC_OGG_NAME_SIZE] = {"bgm\\Free.ogg"};
char g_midiNames[1][MUSIC_MIDI_NAME_SIZE] = {"bgm\\Free.mid"};

const char* const kFolders[] = {
    "e_data", "e_bmp", "user_data", "user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\rpl4",
    "data", "data\\database", "data\\stg4", "data\\stg4\\old_ver", "data\\work", "data\\plt4", "bmp", "bmp\\back",
    "bmp\\chara_sp", "bmp\\effect", "bmp\\picture", "bmp\\sword", "bmp\\convert", "bmp\\plt", "bmp\\hbt", "wave",
    "bgm"};

// Sound previews of the pages share slot 0 of the editor's player; no start position.
int PlayEditorSoundPreview(HWND hNotify, char* lpPath) { return MciPlayFile(hNotify, &g_mci, 0, lpPath, 0); }

void SystemDesktopRect(RECT* lpRect) { ::GetClientRect(GetDesktopWindow(), lpRect); }
DESKTOPRECTSOURCE g_lpDesktopRect = SystemDesktopRect;

void ResetStageUndo() {
  if (pCurStageWnd)
    pCurStageWnd->ResetUndo();
  else
    GetEditState().Undo.Free();
}
}  // namespace

cEdEditConfig& EditConfig() {
  static cEdEditConfig config;
  return config;
}

cMusicManager& EditorMusic() { return g_music; }

cProjectData& EditorProject() {
  static cProjectData data;
  return data;
}

cFrameWnd& FrameWindow() {
  static cFrameWnd frame;
  return frame;
}

cWindowList& EditorWindows() {
  static cWindowList list;
  return list;
}

DESKTOPRECTSOURCE SetDesktopRectSource(DESKTOPRECTSOURCE fn) {
  DESKTOPRECTSOURCE old = g_lpDesktopRect;
  g_lpDesktopRect = fn ? fn : SystemDesktopRect;
  return old;
}

int RegisterFrameClass(HINSTANCE hInstance) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = FrameWndProc;
  wc.hInstance = hInstance;
  wc.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_EDITOR));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = "Korvane";
  return RegisterClassExA(&wc) ? 1 : 0;
}

int EditorMain(HINSTANCE hInstance) {
  timeBeginPeriod(1);
  GetFrameTime();
  DLG_CLASS::s_wHScrollId = IDC_HSCROLL;
  DLG_CLASS::s_wVScrollId = IDC_VSCROLL;
  InitErrorLog(0, "EC_Editor.txt");
  char szReport[MAX_PATH] = "Report_Editor.txt";
  MakeFullPath(szReport);
  if (!InitReport(szReport)) return 0;
  ReportF("App : ver %s", "543");
  WriteSystemInfoReport();
  InstallWindowsHooks();

  g_hMutex = CreateMutexA(nullptr, FALSE, "エディター");
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    MessageBoxA(nullptr, "既に起動しています", "二重起動", MB_OK);
    CloseHandle(g_hMutex);
    g_hMutex = nullptr;
    return 0;
  }
  hEditorInstance = hInstance;
  if (!RegisterFrameClass(hInstance)) return 0;
  if (!InitEditor()) return 0;
  const int code = RunMainLoop();
  if (g_hMutex) CloseHandle(g_hMutex);
  g_hMutex = nullptr;
  return code;
}

namespace {
// The end of a session runs the shut-down before the loop's quit message would.
bool g_bShutDown = false;
}  // namespace

bool InitEditor() {
  g_bShutDown = false;
  StartWriteFailureSession();
  if (!hEditorInstance) hEditorInstance = GetModuleHandleA(nullptr);
  SetDataVersion(543, 0);
  if (!CreateDefaultData()) return false;
  for (const char* f : kFolders) CreateDirectoryA(f, nullptr);

  g_music.Init(1, g_oggNames, g_midiNames, 1);
  MciInit(&g_mci);
  const char* const waves[] = {"wave\\free.wav", nullptr};
  if (!MciOpen(&g_mci, "waveaudio", waves)) return false;
  SetSoundPreviewPlayer(PlayEditorSoundPreview);

  cEdEditConfig& cfg = EditConfig();
  LoadEditConfig(cfg, kEditConfigPath);
  nToolBarHeight = cfg.m_nToolBar1Height > 0 ? cfg.m_nToolBar1Height : 28;
  nStatusBarHeight = cfg.m_nToolBar2Height > 0 ? cfg.m_nToolBar2Height : 20;
  BASE_WINDOW_CLASS::s_nToolbarRowHeight = nToolBarHeight;
  BASE_WINDOW_CLASS::s_nStatusBarHeight = nStatusBarHeight;

  // The undo history plans with the system's free memory from here on.
  SetFreeMemorySource(GetFreeMemory);
  STAGEHOOKS hooks;
  hooks.lpResetUndo = ResetStageUndo;
  SetStageHooks(hooks);
  InstallProgressHooks();
  // While a box or a modal dialog is open, the editor's other windows refuse what is asked of them.
  SetWindowGate(RefusalBeep);
  SetVisibleBoxOwner([]() -> HWND { return pCurStageWnd ? pCurStageWnd->GetHwnd() : nullptr; });

  if (!LoadProject(EditorProject(), EditorServices())) {
    ErrorMesBoxF("プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
    cfg.m_strLastStage = "";
    SaveSettingsOrTell(cfg, kEditConfigPath);
    return false;
  }
  LoadStartStage(EditorServices(), cfg.m_strLastStage.GetStr());
  InitCommonControls();

  cFrameWnd& frame = FrameWindow();
  frame.SetLayout(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
  const cRect& outer = frame.GetOuterRect();
  HWND hWnd = CreateWindowExA(0, "Korvane", "Korvane", 0, 9999, 9999, outer.Width(), outer.Height(), nullptr, nullptr,
                              hEditorInstance, nullptr);
  if (!hWnd) {
    OutOfMemoryExit();
    return false;
  }
  hMainWnd = hWnd;
  SetMainWindow(hWnd);
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  frame.Setup(&EditorWindows());
  RegisterSideWindows();
  frame.CreateStageWnd();
  pCurStageWnd = frame.StageWnd();
  if (pCurStageWnd) {
    pCurStageWnd->CreatePaletteWindows();
    SetFocus(pCurStageWnd->GetHwnd());
  }
  return true;
}

void HandleEditorMessage(MSG* lpMsg) {
  if (!EditorWindows().PreTranslateMessage(lpMsg)) {
    TranslateMessage(lpMsg);
    DispatchMessageA(lpMsg);
  }
  // A sheet the message ended (its OK clicked) goes now: no later message may come to
  // find it while the idle editor waits.
  while (EditorWindows().EndClosedSheet()) {
  }
  // Windows that went while the message was handled kept their boxes: they come now,
  // with nothing half destroyed under them. Once the frame is gone the quit message is
  // on its way, which would end a box at once: the shut-down tells them.
  if (IsWindow(hMainWnd)) TellNotedWriteFailures();
}

int RunMainLoop() {
  MSG msg = {};
  for (;;) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ShutdownEditor();
        return static_cast<int>(msg.wParam);
      }
      HandleEditorMessage(&msg);
    } else if (!IsWindow(hMainWnd)) {
      // The frame went inside a loop that took the quit message for its own end (a stage
      // read's): the editor ends all the same.
      ShutdownEditor();
      return 0;
    } else if (!bAppActive) {
      WaitForMessageOrGame();
    } else {
      IdleTick();
    }
  }
}

namespace {
const IDLEANIMATION* g_lpIdleAnimation = nullptr;
}

const IDLEANIMATION* SetIdleAnimation(const IDLEANIMATION* lpAnimation) {
  const IDLEANIMATION* old = g_lpIdleAnimation;
  g_lpIdleAnimation = lpAnimation;
  return old;
}

void IdleTick() {
  // Counted as a window procedure: what the tick reaches (the end of a test play, a
  // window's frame) may open a box, and no window may be freed under it meanwhile.
  cInWindowProc counted;
  // With no stage window there is nothing to tick: the loop waits as an idle editor does.
  if (!pCurStageWnd) {
    WaitForMessageOrGame();
    return;
  }
  const IDLEANIMATION* anim = g_lpIdleAnimation;
  const int bExists = anim && anim->lpfnExists();
  if (bExists && anim->lpfnAnimating()) {
    // Not yet due: back to the message loop after a short sleep that any message ends.
    if (!IsFrameDue(60)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
      return;
    }
  } else {
    WaitForMessageOrGame();
  }
  PollGameProcess();
  if (bAppActive) {
    RECT rc = {};
    g_lpDesktopRect(&rc);
    if (rc.right - rc.left == 640 && rc.bottom - rc.top == 480) {
      bAppActive = 0;
      return;
    }
  }
  if (bFocusRestore) {
    bFocusRestore = 0;
    if (nEditMode == 0 && pCurStageWnd->GetHwnd()) SetFocus(pCurStageWnd->GetHwnd());
    const DLG_CLASS* lpWorldMap = pCurStageWnd->SubWindow(SUBWND_WORLDMAP);
    if (nEditMode == 1 && lpWorldMap && lpWorldMap->GetHwnd()) SetFocus(lpWorldMap->GetHwnd());
  }
  EditorWindows().FrameAll();
  // The current page of each palette's open data window.
  for (int palette : {PALETTE_STAGE, PALETTE_COMMON})
    for (int kind : {PALETTE_BLOCK, PALETTE_CHARA, PALETTE_ITEM}) {
      const cPaletteWnd* lpPalette = cPaletteWnd::Slot(palette, kind);
      if (lpPalette && lpPalette->DataWindow()) lpPalette->DataWindow()->PaintCurrentPage();
    }
  if (bExists && anim->lpfnExists()) anim->lpfnFrame(1);
  if (pCurStageWnd) pCurStageWnd->PaintPalettes();
}

void SaveEditorState() {
  cWindowPlacement::StoreAll();
  cEdEditConfig& cfg = EditConfig();
  cfg.m_strLastStage = GetStageState().bStageLoaded ? GetStageState().strStagePath : cString();
  SaveSettingsOrTell(cfg, kEditConfigPath);
  cVarNameList& names = EditorProject().vCommonVarNames;
  SaveVarNamesOrTell(names, ProjectPaths[PP_GVAL_INFO]);
}

void ShutdownEditor() {
  if (g_bShutDown) return;
  g_bShutDown = true;
  timeEndPeriod(1);
  // The stage window and the windows it owns go while the window list they leave still
  // exists; their placements reach the configuration saved below.
  FrameWindow().DeleteStageWnd();
  SaveEditorState();
  TellNotedWriteFailures();
  MciExit(&g_mci);
  g_music.Exit();
  cHook::UnhookAll();
}
