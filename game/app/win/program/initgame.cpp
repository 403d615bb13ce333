// Start-up and shut-down of the game: project data, display settings, the display,
// fonts, sounds, music, and the stage of a test play.
#include <commctrl.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "common/paths.h"
#include "common/report.h"
#include "common/win/filedlg.h"
#include "common/win/gamelog.h"
#include "common/win/hook.h"
#include "common/win/mainwindow.h"
#include "common/win/mesbox.h"
#include "common/win/sysinfo.h"
#include "game/app/bootdata.h"
#include "game/app/displaymode.h"
#include "game/app/palette.h"
#include "game/app/scenemanager.h"
#include "game/app/scenes/scenecommon.h"
#include "game/app/systemini.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/media.h"
#include "game/app/win/program/startsteps.h"
#include "game/app/win/program/winprogram.h"
#include "game/app/win/services.h"
#include "game/data/effecttables.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/data/startup.h"
#include "game/data/surfacedefs.h"
#include "game/platform/ddlayer.h"
#include "game/platform/facetext.h"
#include "game/platform/surfacelinks.h"
#include "game/platform/surfacetable.h"
#include "game/play/input/input.h"
#include "game/play/input/keyconfig.h"
#include "model/settings_tables.h"

DDSURFACEDATA DigitSurfaces[DIGIT_SURFACES];
bool (*SoundOpener)(HWND, int, int, int) = DS_Init;

namespace {
const char* const kFolders[] = {
    "user_data", "user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\rpl4", "data",
    "data\\database", "data\\stg4", "data\\stg4\\old_ver", "data\\work", "data\\plt4", "bmp", "bmp\\back",
    "bmp\\chara_sp", "bmp\\effect", "bmp\\picture", "bmp\\sword", "bmp\\convert", "bmp\\plt", "bmp\\hbt", "wave",
    "bgm"};

const int kSoundVolumes[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};

FONTROW FontTable[GAME_FONTS] = {
    {"ＭＳ ゴシック", 0, 9, 10, 10, 241, 45, 1, 240, 50},
    {"ＭＳ ゴシック", 0, 16, 16, 16, 241, 45, 1, 240, 50},
    {"ＭＳ ゴシック", 0, 30, 32, 32, 241, 45, 1, 240, 50},
};

const char kTextureFailText[] =
    "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
    "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。";

int g_nShowCmd = SW_SHOWNORMAL;

int ShowCommandFor(int nShowCmd) {
  return DisplayState.bWindowed || SystemIni.nDirect3D ? nShowCmd : SW_MAXIMIZE;
}

int DesktopBpp() {
  HDC hdc = GetDC(GetMainWindow());
  const int nBpp = GetDeviceCaps(hdc, BITSPIXEL);
  ReleaseDC(GetMainWindow(), hdc);
  return nBpp;
}

int MonitorFrequency() {
  DEVMODEA dm = {};
  dm.dmSize = sizeof dm;
  return EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dm) ? static_cast<int>(dm.dmDisplayFrequency) : 0;
}

bool OpenDisplay() {
  HWND hWnd = GetMainWindow();
  auto init = [&] {
    return DDInit(SystemIni.nDirect3D, hWnd, 640, 480, DisplayState.nBpp, DisplayState.nVSync,
                  DisplayState.bWindowed, 1, 60, DisplayState.nVSync, SurfaceData, SurfaceDef, SURFACE_COUNT);
  };
  if (init()) return true;
  if (SystemIni.nDirect3D) {
    DDRelease();
    SystemIni.nDirect3D = 0;
    ShowWindow(hWnd, DisplayState.bWindowed ? g_nShowCmd : SW_MAXIMIZE);
    if (init()) return true;
  }
  WriteErrorLog("DDInit失敗");
  // The error log is off: without this the game would end unexplained.
  ReportErrorBoxF("DDInit失敗");
  return false;
}

bool SetColours() {
  // Every depth takes its colour numbers from this table, not only the 8-bit screen.
  const char* lpPath = SurfaceDef[SURFACE_PALETTE].szPath;
  if (!DDLoadPaletteFromFile(PaletteTable, lpPath)) {
    WriteErrorLog("DDLoadPaletteFromFile失敗");
    ReportErrorBoxF("DDLoadPaletteFromFile失敗");
    return false;
  }
  std::memcpy(LoadedPalette, PaletteTable, sizeof LoadedPalette);
  std::memcpy(CurrentPalette, PaletteTable, sizeof CurrentPalette);
  const cEdSystem& sys = SystemData;
  if (sys.m_nBitmapFormat == 0 || DDState.nBpp == 16) {
    if (!DDSetTransmitFromFile(lpPath)) {
      WriteErrorLog("DDSetTransmit失敗");
      ReportErrorBoxF("DDSetTransmit失敗");
      return false;
    }
    if (sys.m_nBitmapFormat != 0 && lpDDContext) {
      lpDDContext->Trans16[0] = sys.m_byTransB;
      lpDDContext->Trans16[1] = sys.m_byTransG;
      lpDDContext->Trans16[2] = sys.m_byTransR;
    }
  } else {
    DDSetTransmit(sys.m_byTransR, sys.m_byTransG, sys.m_byTransB);
  }
  return true;
}

bool CreateFonts() {
  const int nFace = SystemData.m_nFont >= 0 && SystemData.m_nFont < FONT_FACES ? SystemData.m_nFont : 0;
  for (FONTROW& row : FontTable) FormatBounded(row.szFace, sizeof row.szFace, "%s", FontFaceChoices[nFace].GetStr());
  if (!CreateTableFonts(Fonts, FontTable, GAME_FONTS)) return false;
  Fonts[1].bGlyphs = SystemData.m_bSymbolText;
  Fonts[1].bCentreInCell = SystemData.m_bEvenSpacing;
  return CreateDigitStrips(DigitSurfaces, DigitSurfaceDef, DIGIT_SURFACES, Fonts, FontTable);
}

void LoadSounds() {
  FillSoundDef(SoundDef, SystemData, Database);
  SoundTable.Reset(0);
  SoundTable.resize(SoundDef.size());
  if (!SoundOpener(GetMainWindow(), 22050, 8, 1)) {
    WriteErrorLog("DS_Init失敗！");
    // The game plays on without sound effects; the report says why.
    ReportF("DS_Init失敗！");
  }
  const int nVolume = OptionData.m_nVolume;
  DS_LoadSounds(&SoundTable, &SoundDef, nVolume >= 0 && nVolume <= 10 ? kSoundVolumes[nVolume] : 0);
}

// A step of the start has ended; the next begins only while no close has come. A box at
// start-up takes the player's queued Esc into its loop and the close runs there: the window
// has gone, and nothing more is opened, started or told for it.
bool StepDone(const char* lpStep) {
  MarkStartStep(lpStep);
  return !Closing();
}

// The command line or System.ini names a stage: play it at once when it exists.
bool StartStageGivenAtStart() {
  WriteErrorLog("4");
  if (!SystemIni.szFreeStage[0]) return true;
  char szPath[FREESTAGE_SIZE];
  ChangeExtension(szPath, SystemIni.szFreeStage, "stg4");
  // The search for the newest numbered file and the look for the stage run on the read's
  // thread, where the close can stop them (a drive that stalls holds either); what a
  // stopped search found is no answer. The found name is the search's own: a search left
  // running answers later into it.
  struct FOUND {
    char szNumbered[MAX_PATH] = "";
    bool bNumbered = false, bExists = false;
  };
  const auto found = std::make_shared<FOUND>();
  const std::string given = SystemIni.szFreeStage, path = szPath;
  const int nSearch = WindowsProgram().RunOnLoadThread([found, given, path] {
    found->bNumbered = FindNumberedFile(found->szNumbered, path.c_str(), "stg4") != 0;
    const bool bTaken = found->bNumbered && std::strlen(found->szNumbered) < FREESTAGE_SIZE;
    found->bExists = GetFileAttributesA(bTaken ? found->szNumbered : given.c_str()) != INVALID_FILE_ATTRIBUTES;
    return 1;
  });
  if (nSearch == LOADRUN_QUIT) return false;
  const bool bNumbered = nSearch == 1 && found->bNumbered;
  if (bNumbered && std::strlen(found->szNumbered) < FREESTAGE_SIZE)
    FormatBounded(SystemIni.szFreeStage, FREESTAGE_SIZE, "%s", found->szNumbered);
  if (nSearch != 1 || !found->bExists) {
    ReportAndErrorLogF("「%s」の読み込みに失敗しました！", SystemIni.szFreeStage);
    SystemIni.szFreeStage[0] = '\0';
    return true;
  }
  StageTestPlay = 1;
  if (!PrepareTestPlay(SystemIni.szFreeStage, 1)) {
    // The load has told the player, or the close stopped it; it says nothing only for a
    // name without a numbered file, which it looks for as the lines above did.
    if (!bNumbered && !StageLoadAbandoned()) ReportErrorBoxF("「%s」の読み込みに失敗しました！", SystemIni.szFreeStage);
    return false;
  }
  StageFromSelect = 0;
  SceneManager.m_nTitleChoice = TITLE_FREE;
  SceneManager.m_nGameMode = GAME_FREE;
  SceneManager.m_bRanking = 1;
  SceneManager.m_nRunning = SCENE_STAGE;
  SceneManager.m_nPrevious = 0;
  return true;
}
}  // namespace

bool InitGame(const char* lpCmdLine, int nShowCmd) {
  g_nShowCmd = nShowCmd;
  timeBeginPeriod(1);
  std::srand(timeGetTime());
  SetGameDataMode();
  if (!PrepareDataFolder()) return false;
  for (const char* lpFolder : kFolders) CreateDirectoryA(lpFolder, nullptr);
  if (!LoadGameDatabases()) return false;
  BuildDatabaseTables();
  InitCharaEffectRunners(CharaEffectRunners, CharaEffectRunnersRev);
  InitScrEffectRunners(ScrEffectRunners, ScrEffectRunnersRev);
  InstallProgram(&WindowsProgram());
  if (!LoadGameSystemData(StartedByEditor)) return false;
  if (!StepDone("databases, system data")) return false;

  SetSystemIniDefaults(&SystemIni, SystemData.m_vIniOptions);
  if (!ReadSystemIni("System.ini", &SystemIni, SystemData.m_vIniOptions)) {
    ReportErrorBoxF("System.ini の読み込みに失敗しました！");
    SetSystemIniDefaults(&SystemIni, SystemData.m_vIniOptions);
  }
  if (!StepDone("System.ini")) return false;
  if (SystemIni.nDirect3D >= 2) {
    static BOOTDATA boot;
    LoadBootData(boot, BOOTDATA_PATH);
    if (!boot.m_bNoShowAgain && RunStartupDialog(GetMainWindow(), nullptr, boot, BOOTDATA_PATH, SystemData.m_strTitle.GetStr()) != IDOK) return false;
    SystemIni.nDirect3D = boot.m_bUseDirect3D == 1 ? 1 : 0;
  }
  SetFreeStageFromCommandLine(&SystemIni, lpCmdLine);
  SceneManager.m_nFrameRate = 60;
  SceneManager.m_nFadeLength = 10;
  for (int i = 0; i < Input.Size(); ++i) Input.At(i).SetRepeat(18, 6);
  if (!CheckDisplayMode(&SystemIni, SystemData.m_nBitmapFormat, DesktopBpp(), IsWindowsVersionAtLeast(6, 0),
                        &DisplayState))
    return false;
  if (!StepDone("settings")) return false;

  HWND hWnd = GetMainWindow();
  // The window takes the keyboard from the program that started the game.
  FreshenMessageTime();
  ShowWindow(hWnd, ShowCommandFor(nShowCmd));
  InitCommonControls();
  MainWindow.Setup(0, nullptr, nullptr);
  SetWindowTextA(hWnd, SystemData.m_strTitle.GetStr());
  if (!StepDone("window shown")) return false;
  if (!OpenDisplay()) return false;
  if (!StepDone("display")) return false;
  // The dialogs ask no overwrite question over Direct3D and keep an 8-bit palette's entry 0 black.
  SetFileDialogDisplay(DDDialogDisplay());
  if (SystemIni.nDirect3D) {
    if (lpD3DContext) lpD3DContext->strTextureFailure = kTextureFailText;
    LinkTwinSurfaces(SurfaceData);
  }
  WriteDisplayReport();
  if (!StepDone("display report")) return false;
  WriteErrorLog("DDInit成功");
  if (!SetColours()) return false;
  if (!SystemIni.nDirect3D) DisplayState.bTimerPaced = DecideTimerPaced(DisplayState, MonitorFrequency(), 60);
  if (!DDCreateTableSurfaces(SurfaceData, StartupSurfaces.lpIndex, StartupSurfaces.nCount)) return false;
  if (!StepDone("colours, start-up surface")) return false;
  if (!CreateFonts()) return false;
  if (!StepDone("fonts")) return false;
  for (int i = 0; i < Input.Size(); ++i) Input.At(i).SetButtonMasks();
  if (!LoadKeyConfig("user_data\\KeyConfig.dat", &KeyConfig)) SetDefaultKeyConfig(&KeyConfig);
  LoadOptionFile(OptionData, "user_data\\Option.dat");
  if (DDState.nBpp == 8 && !LoadHbtPalette(OptionData.m_nColour)) return false;
  if (!StepDone("keys, options")) return false;
  StartMusic(OptionData.m_bBgm);
  if (!StepDone("music")) return false;
  LoadSounds();
  if (!StepDone("sounds")) return false;
  if (!LoadWorldMapAndCommonPalette()) return false;
  if (!StepDone("world map, common palette")) return false;
  const bool bStarted = StartStageGivenAtStart();
  MarkStartStep("stage");
  return bStarted;
}

void UnInitGame() {
  timeEndPeriod(1);
  for (int i = 0; i < SoundTable.Size(); ++i) DS_ReleaseSound(&SoundTable[i]);
  SoundTable.Reset(0);
  DS_Release();
  StopMusicThread();
  ExitMusic();
  SceneManager.DestroyAll();
  for (Font& f : Fonts) f.Release();
  for (DDSURFACEDATA& sd : DigitSurfaces) DDReleaseSurface(&sd);
  DDRelease();
  cHook::UnhookAll();
}

int PrepareTestPlay(const char* lpPath, int bSearch) {
  char szPath[MAX_PATH];
  FormatBounded(szPath, sizeof szPath, "%s", lpPath ? lpPath : "");
  StoryData.Init();
  if (!LoadStageFile(szPath, bSearch, &StageStart)) return 0;
  StoryData.m_nStageNo = 1;
  StoryData.m_nSeriesNo = 1;
  if (StageTestPlay)
    StoryData.m_nStartLife = StoryData.m_nLife = INFINITE_LIVES;
  else
    SetStartLives(GAME_FREE);
  std::string strRel = LoadedStagePath.GetStr();
  MakeRelativePath(strRel);
  StoryData.SetStageFile(strRel.c_str());
  return 1;
}
