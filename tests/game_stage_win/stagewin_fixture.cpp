/*
 * Runs the real game start-up on a temporary copy of the sample, brings a stage to its playing
 * state and lets tests step, present, read back and time its frames. The constructor of cStagePlay
 * does the start-up and leaves a failure text instead of throwing, so a test reads that before
 * using the scene. The helpers after it fill the loaded stage and the global Database with
 * effects, characters and shots, and therefore need a stage that has started. Window, current
 * directory and game globals are shared by the process, and the destructor takes them down.
 */
#include "tests/game_stage_win/stagewin_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "common/bmpfile.h"
#include "common/report.h"
#include "common/win/mainwindow.h"
#include "game/app/scenemanager.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/winprogram.h"
#include "game/data/effecttables.h"
#include "game/data/globals.h"
#include "game/data/option.h"
#include "game/data/stageload.h"
#include "game/platform/ddlayer.h"
#include "game/seam/graphics.h"
#include "game/play/input/input.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/objects/spawn.h"
#include "game/play/scene/liveobjects.h"
#include "model/effect_kinds.h"

namespace stagewin {

using testing_support::WinPath;

namespace {
const char kWindowClass[] = "KorvaneStageWinTest";

HWND MakeWindow() {
  static bool bRegistered = false;
  // The window class lasts as long as the process, so only the first successful call registers it;
  // later stages reuse it.
  if (!bRegistered) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kWindowClass;
    bRegistered = RegisterClassExA(&wc) != 0;
  }
  return CreateWindowExA(0, kWindowClass, "", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, GetModuleHandleA(nullptr),
                         nullptr);
}

// Appends one record for each kind from 1 to nKinds, so kind k lands k - 1 places after the first
// new record. Row 0 of the defaults is skipped: kind 3 takes its values from EFFECT_PARAMS * 3
// onwards. Parameter 0 is then replaced by the run time.
template <class Record>
void AddKinds(cCheckedVector<Record>& db, const EFFECTPARAMDEF* lpDefs, int nKinds, int nRunTime) {
  for (int k = 1; k <= nKinds; ++k) {
    Record r;
    r.m_strName.Set("test");
    r.m_nKind = k;
    for (int n = 0; n < EFFECT_PARAMS; ++n) r.m_nParam[n] = lpDefs[EFFECT_PARAMS * k + n].nDefault;
    r.m_nParam[0] = nRunTime;
    db.push_back(r);
  }
}
}  // namespace

const char* BackEndName(int nBackEnd) { return nBackEnd == BACK_D3D ? "Direct3D" : "DirectDraw"; }

bool cSampleBitmap::Load(const std::string& path) {
  std::string bytes;
  BMPFILEINFO info;
  if (!ReadWholeFile(path.c_str(), &bytes)) return false;
  const BYTE* p = reinterpret_cast<const BYTE*>(bytes.data());
  // Only 8-bit pictures are taken, and the size check guarantees that the whole colour table is
  // there before memcpy reads it.
  if (ParseBmp(p, bytes.size(), &info) != BMP_OK || info.nBits != 8 ||
      bytes.size() < BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE + BMP_PALETTE_BYTES)
    return false;
  m_nWidth = info.nWidth;
  m_nHeight = info.nHeight;
  m_vIndex.assign(static_cast<size_t>(m_nWidth) * m_nHeight, 0);
  CopyBmpRows(p, info, m_vIndex.data(), m_nWidth);
  std::memcpy(m_abyTable, p + BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE, sizeof m_abyTable);
  return true;
}

DWORD cSampleBitmap::Rgb(int x, int y) const {
  // A table entry is four bytes: blue, green, red and an unused one. Bytes 0x10, 0x20, 0x30 give
  // 0x302010, the same layout ReadBackBuffer returns.
  const BYTE* q = m_abyTable + 4 * Index(x, y);
  return (DWORD{q[2]} << 16) | (DWORD{q[1]} << 8) | q[0];
}

cStagePlay::cStagePlay(int nBackEnd, const char* lpStage, bool bFourBacks) {
  namespace fs = std::filesystem;
  fs::copy(fs::path(WinPath(KORVANE_SAMPLE_DIR)), fs::path(m_dir.Path()),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  testing_support::WriteFile(m_dir.File("System.ini"), "Direct3D=" + std::to_string(nBackEnd) +
                                                           "\r\nWindowMode=1\r\nBpp=0\r\nVSync=0\r\nShowFps=0\r\n"
                                                           "FreeStage=\r\nExit\r\n");
  // The stage and option paths are relative, so the copy becomes the current directory before
  // anything is opened; the old one is kept for the destructor.
  GetCurrentDirectoryA(sizeof m_szOldDir, m_szOldDir);
  SetCurrentDirectoryA(m_dir.Path().c_str());
  {
    // Without music: a music thread left from an earlier start in this process can
    // bring the next one down.
    cOption option;
    option.m_bBgm = 0;
    CreateDirectoryA("user_data", nullptr);
    SaveOptionFile(option, "user_data\\Option.dat");
  }
  m_hWnd = MakeWindow();
  SetMainWindow(m_hWnd);
  SceneManager.m_nRunning = SCENE_TITLE;
  StageTestPlay = 0;
  // Set before InitGame so that the destructor calls UnInitGame even after a start-up that failed
  // half way.
  m_bStarted = true;
  if (!InitGame(lpStage, SW_SHOWNORMAL)) {
    m_strFailure = "InitGame failed";
    return;
  }
  if (SceneManager.m_nRunning != SCENE_STAGE) {
    m_strFailure = "the stage did not load";
    return;
  }
  // Without this check a start-up that opened the other back end would pass for a test of the
  // requested one.
  if (DDGetDisplayInfo().nBackEnd != nBackEnd) {
    m_strFailure = std::string(BackEndName(nBackEnd)) + " did not open";
    return;
  }
  if (DDState.nBytesPerPixel != 4) {
    m_strFailure = "the back buffer is not 32-bit";
    return;
  }
  if (&Program() != &WindowsProgram()) {
    m_strFailure = "start-up installed no program of its own";
    return;
  }
  // A pausing command would otherwise wait for a key on the pause thread.
  m_lpSavedLoops = WindowsProgram().m_lpLoops;
  WindowsProgram().m_lpLoops = nullptr;
  if (bFourBacks) {
    // Two more backgrounds reuse the images of the stage's first two, so the stage must have at
    // least two. MakeHeavyStage wants exactly four in the scene, which is why they go in before
    // the scene is made.
    cEdStageBack extra[2];
    extra[0].m_strImage.Set(LoadedStage.m_vBacks.At(0).m_strImage.GetStr());
    extra[0].m_bAutoScrollX = 1;
    extra[0].m_dScrollX = 1.5;
    extra[1].m_strImage.Set(LoadedStage.m_vBacks.At(1).m_strImage.GetStr());
    extra[1].m_bFront = 1;
    extra[1].m_dScrollX = 0.8;
    for (const cEdStageBack& b : extra) LoadedStage.m_vBacks.push_back(b);
  }
  // The sample's stages show the stage caption and then the ready caption; these tests
  // look at neither, and the second would add 80 frames to every entry.
  LoadedStage.m_bReadyImage = 0;
  m_lpScene = std::make_unique<cStagePlayScene>();
  // Frames are run without input until play begins; the limit of 400 turns a stage that never gets
  // there into a failure text instead of a hang.
  for (int i = 0; i < 400 && Scene().m_nState != STAGE_PLAYFRAME; ++i) {
    Frame();
    Present();
  }
  if (Scene().m_nState != STAGE_PLAYFRAME)
    m_strFailure = "the stage was never entered, state " + std::to_string(Scene().m_nState);
}

cStagePlay::~cStagePlay() {
  // The scene goes first, while the game it uses is still up.
  m_lpScene.reset();
  if (m_lpSavedLoops) WindowsProgram().m_lpLoops = m_lpSavedLoops;
  if (m_bStarted) UnInitGame();
  if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  SetMainWindow(nullptr);
  MSG msg;
  // Messages left in the queue would otherwise be met by the next stage started on this thread.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  SetCurrentDirectoryA(m_szOldDir);
}

void cStagePlay::Frame(uint16_t wDirs, uint16_t wButtons) {
  cInput& in = Input.At(0);
  in.m_wDirs = wDirs;
  in.m_wButtons = wButtons;
  m_lpScene->Run();
}

void cStagePlay::Present() { SceneManager.Present(); }

std::vector<DWORD> cStagePlay::ReadBackBuffer() const {
  std::vector<DWORD> v;
  cSurfaceLock lock;
  // A failed lock or another pixel size gives an empty vector, which SaveBackBuffer recognises by
  // its length.
  if (!lock.Lock(&sdBackBuffer) || !lock.Pixels() || DDState.nBytesPerPixel != 4) return v;
  const int w = sdBackBuffer.nWidth, h = sdBackBuffer.nHeight;
  v.reserve(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by the pitch, which can be larger than the width times four.
    const DWORD* p = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(lock.Pixels()) + y * lock.Pitch());
    for (int x = 0; x < w; ++x) v.push_back(p[x] & 0xFFFFFF);
  }
  return v;
}

bool cStagePlay::SaveBackBuffer(const std::string& path) const {
  const std::vector<DWORD> px = ReadBackBuffer();
  const int w = sdBackBuffer.nWidth, h = sdBackBuffer.nHeight;
  if (px.size() != static_cast<size_t>(w) * h) return false;
  return WriteWholeFile(path.c_str(), MakeBmpFile24(w, h, px.data()));
}

int AddCharaEffects(int nRunTime) {
  const int nFirst = Database.m_vCharaEffect.Size();
  // The new records start at nFirst, so kind k is started as nFirst + k - 1; the colour change at
  // nFirst + 12 is kind 13.
  AddKinds(Database.m_vCharaEffect, CharaEffectParamDef, CHARA_EFFECT_KINDS, nRunTime);
  // The colour change's catalogue values start and end alike: give it a change to run.
  Database.m_vCharaEffect.At(nFirst + 12).m_nParam[2] = 4;
  FillReverseCopies();
  InitCharaEffectRunners(CharaEffectRunners, CharaEffectRunnersRev);
  return nFirst;
}

int AddScreenEffects(int nRunTime) {
  const int nFirst = Database.m_vScrEffect.Size();
  AddKinds(Database.m_vScrEffect, ScrEffectParamDef, SCR_EFFECT_KINDS, nRunTime);
  FillReverseCopies();
  InitScrEffectRunners(ScrEffectRunners, ScrEffectRunnersRev);
  return nFirst;
}

cQuietCheck::cQuietCheck(const testing_support::ReportCapture& report, const std::string& strLog)
    : m_report(report), m_strLog(strLog), m_nLines(report.Lines().size()) {
  // From here the error log goes to a file of its own, and the report lines already present are
  // left out by their count. Close calls and boxes have no such mark: Check wants none since the
  // report began.
  InitErrorLog(1, m_strLog.c_str());
}

void cQuietCheck::Check() const {
  InitErrorLog(0, "");
  EXPECT_EQ(testing_support::ReadLines(m_strLog), std::vector<std::string>());
  const std::vector<std::string> lines = m_report.Lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(std::min(m_nLines, lines.size())), lines.end()),
            std::vector<std::string>());
  EXPECT_EQ(m_report.CloseCalls(), 0);
  EXPECT_TRUE(m_report.Boxes().empty());
}
cShot* FireHeroShot(cStagePlay& play) {
  cStageScene& s = play.Scene();
  for (int i = 0; i < 20 && s.Live().Shots().empty(); ++i) {
    // The button is down on even frames and up on odd ones, so each press is a new one. The
    // pointer returned belongs to the live shot list.
    play.Frame(0, i % 2 ? 0 : BUTTON_X);
    play.Present();
  }
  return s.Live().Shots().empty() ? nullptr : &s.Live().Shots().front();
}

void AddEffectObject(cStageScene& s, int nEffect, int sx, int sy) {
  const cEdEffect& e = Database.m_vEffect.At(nEffect);
  s.Live().Effects().emplace_back(nEffect, s.m_Scroll[0].Pos() + sx, s.m_Scroll[1].Pos() + sy, e.m_nWidth, e.m_nHeight, 0);
}

std::string MakeHeavyStage(cStagePlay& play, int nOnlyKind) {
  cStageScene& s = play.Scene();
  if (s.m_Settings.m_vBacks.Size() != 4) return "not four backgrounds";
  if (Database.m_vEffect.Size() < 2) return "no effect object";
  const int nChara = AddCharaEffects(10);
  const cShot* lpShot = FireHeroShot(play);
  if (!lpShot) return "the hero fires no shot";
  // Copied by value, as the list it points into grows by 300 below.
  const cShot shot = *lpShot;
  const cEdChara* lpDef = nullptr;
  for (const cEdChara& c : LoadedStage.m_vCharas)
    if (c.m_cControl == 1 && c.m_cSide != 0) lpDef = &c;
  if (!lpDef) return "no enemy character to copy";
  const cEdChara def = *lpDef;
  const int nBefore = s.CharaList().Size();
  for (int i = 0; i < 200; ++i) {
    cEdChara cell = def;
    // Twenty to a row, from row 1 down to row 10: character 45 goes to column 5, row 3.
    cell.m_sX = static_cast<int16_t>(i % 20);
    cell.m_sY = static_cast<int16_t>(1 + (i / 20) % 12);
    CreateCharasFromCell(s, s.CharaList(), cell.m_sX, cell.m_sY, s.m_nNextCharaId, cell, nullptr);
  }
  if (s.CharaList().Size() != nBefore + 200) return "not 200 characters made";
  int k = 0;
  for (cChara& c : s.CharaList()) {
    // A negative nOnlyKind deals kinds 1 to 16 in turn, the 17th character getting kind 1 again; 0
    // starts no effect.
    const int nKind = nOnlyKind < 0 ? 1 + k++ % 16 : nOnlyKind;
    if (nKind > 0) c.m_Effect.Start(nChara + nKind - 1, 0, 1);
  }
  const double x0 = s.m_Scroll[0].Pos(), y0 = s.m_Scroll[1].Pos();
  for (int i = 0; i < 300; ++i) {
    s.Live().Shots().push_back(shot);
    // Thirty shots to a row, ten rows: on the screen they span x 8 to 588 and y 40 to 400.
    s.Live().Shots().back().m_dX = x0 + 8 + (i % 30) * 20;
    s.Live().Shots().back().m_dY = y0 + 40 + (i / 30) * 40;
  }
  return "";
}

// Draws the stage without stepping it, and gives the median time of DrawStage alone and of
// DrawStage with the present. nFrames must be at least 1, since the median of no values would read
// an empty vector.
void MeasureFrames(cStagePlay& play, bool bEffectObjects, int nWarmUp, int nFrames, double* lpDraw, double* lpFrame) {
  cStageScene& s = play.Scene();
  const int nEffects = Database.m_vEffect.Size() - 1;
  auto ms = [](const LARGE_INTEGER& a, const LARGE_INTEGER& b, const LARGE_INTEGER& f) {
    return 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
  };
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  LARGE_INTEGER f, t0, t1, t2;
  QueryPerformanceFrequency(&f);
  std::vector<double> draw, frame;
  for (int i = 0; i < nWarmUp + nFrames; ++i) {
    // The effect objects are topped up to 50 before the clock starts, so making them is not timed.
    // Entry 0 of the table is never used; object 23 goes to x 16 + 3 * 60 = 196, y 40 + 2 * 80 =
    // 200.
    if (bEffectObjects && nEffects > 0)
      for (int n = static_cast<int>(s.Live().Effects().size()); n < 50; ++n)
        AddEffectObject(s, 1 + n % nEffects, 16 + (n % 10) * 60, 40 + (n / 10) * 80);
    QueryPerformanceCounter(&t0);
    DrawStage(*StageScene, 1, 0, 1, 0);
    QueryPerformanceCounter(&t1);
    play.Present();
    QueryPerformanceCounter(&t2);
    if (i < nWarmUp) continue;
    draw.push_back(ms(t0, t1, f));
    frame.push_back(ms(t0, t2, f));
  }
  *lpDraw = median(draw);
  *lpFrame = median(frame);
}

}  // namespace stagewin
