// The game started in process on a copy of the sample project with one back end, a
// stage of it entered and played frame by frame with scripted input, and the back
// buffer read back after each drawn frame.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/app/stageplayscene.h"
#include "tests/support/test_support.h"

namespace stagewin {

enum { BACK_DDRAW = 0, BACK_D3D = 1 };
enum { BUTTON_Z = 1, BUTTON_X = 2 };
const char* BackEndName(int nBackEnd);

// 0xRRGGBB of each pixel of an 8-bit bitmap of the sample, top-down; the transparent
// colour stays as it is in the file.
class cSampleBitmap {
 public:
  bool Load(const std::string& path);
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  BYTE Index(int x, int y) const { return m_vIndex[static_cast<size_t>(y * m_nWidth + x)]; }
  DWORD Rgb(int x, int y) const;

 private:
  int m_nWidth = 0, m_nHeight = 0;
  std::vector<BYTE> m_vIndex;
  BYTE m_abyTable[1024] = {};
};

// From its making on: the error log written to a file, and what the report has so far.
// Check() ends the log and expects nothing new in either, no close and no box.
class cQuietCheck {
 public:
  cQuietCheck(const testing_support::ReportCapture& report, const std::string& strLog);
  void Check() const;

 private:
  const testing_support::ReportCapture& m_report;
  std::string m_strLog;
  size_t m_nLines;
};

class cStagePlay {
 public:
  // Starts the game on the stage as a test play started from the command line; with
  // bFourBacks the stage gets two more backgrounds before it is entered.
  cStagePlay(int nBackEnd, const char* lpStage, bool bFourBacks = false);
  ~cStagePlay();
  cStagePlay(const cStagePlay&) = delete;
  cStagePlay& operator=(const cStagePlay&) = delete;

  // Empty when the game started and the stage plays; otherwise what went wrong.
  const std::string& Failure() const { return m_strFailure; }
  cStageScene& Scene() { return m_lpScene->Stage(); }
  std::string File(const std::string& name) const { return m_dir.File(name); }

  // One frame of player 1's input: the scene's step and drawing, without the present
  // (a Direct3D back buffer holds nothing defined after it).
  void Frame(uint16_t wDirs = 0, uint16_t wButtons = 0);
  void Present();

  // The back buffer as 0xRRGGBB, row by row; empty when it cannot be locked.
  std::vector<DWORD> ReadBackBuffer() const;
  bool SaveBackBuffer(const std::string& path) const;

 private:
  testing_support::TempDir m_dir;
  char m_szOldDir[MAX_PATH] = "";
  HWND m_hWnd = nullptr;
  bool m_bStarted = false;
  std::string m_strFailure;
  std::unique_ptr<cStagePlayScene> m_lpScene;
  cLoopServices* m_lpSavedLoops = nullptr;  // the program's, while the stage waits for nothing
};

// Effect records the test adds to the sample's databases in memory: one per kind, with
// the catalogue's parameters and the given run time (tenths of a second). The first
// added index is returned; kind k is at first + k - 1.
int AddCharaEffects(int nRunTime);
int AddScreenEffects(int nRunTime);

// The first shot the hero fires with X; null when none came.
cShot* FireHeroShot(cStagePlay& play);
// Effect object nEffect at (sx, sy) of the screen.
void AddEffectObject(cStageScene& s, int nEffect, int sx, int sy);
// The heavy stage on top of the entered one: 200 characters each running one of the
// sixteen effects and 300 shots (the effect objects come with each measured frame);
// empty when made, else what is missing. nOnlyKind 1-16 gives every character that
// effect instead, 0 none (the benchmark's account of where a frame goes).
std::string MakeHeavyStage(cStagePlay& play, int nOnlyKind = -1);
// Median milliseconds of DrawStage alone and with the present over nFrames after a
// warm-up; bEffectObjects keeps 50 effect objects on the stage before each frame.
void MeasureFrames(cStagePlay& play, bool bEffectObjects, int nWarmUp, int nFrames, double* lpDraw, double* lpFrame);

}  // namespace stagewin
