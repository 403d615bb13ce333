// The null back end's record of what game code asked of the platform, and the answers
// a test scripts for it. One process-wide recorder; tests reset it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/report.h"
#include "game/seam/graphics.h"
#include "game/seam/input.h"
#include "game/seam/program.h"

// A null surface: a size and a name for the record, no pixels.
struct DDSURFACEDATA {
  int nWidth = 0;
  int nHeight = 0;
  std::string strName;
  DDSURFACEDATA* lpLink = nullptr;  // DDLinkSurface
  int bRecreated = 0;
  int bNoDirectDraw = 0;  // a test's stand-in for a DirectDraw surface that failed
};

namespace nullplatform {

struct cRecorder {
  // Every drawing call and program request in order, as text: "DDFillRect(back,0,0,640,480,16)".
  std::vector<std::string> vCalls;
  // Off for long runs that only measure: the record grows with every frame drawn.
  bool bKeepCalls = true;

  // Answers.
  DDDISPLAYINFO Display = {1, 32, 1, 0};
  bool bPresentOk = true;
  bool bPrimaryLost = false;
  bool bRestoreOk = true;
  bool bBlendTableOk = true;
  bool bPaletteFileOk = true;
  bool bPaletteEntriesOk = true;
  std::string strPaletteBitmap = "bmp\\plt\\Palette.bmp";
  PALETTEENTRY FilePalette[256] = {};  // what DDLoadPaletteFromFile reads
  DWORD dwTransparentPixel = 0;         // what DDTransparentPixel answers

  // 0: RunOnLoadThread runs the read at once; LOADRUN_QUIT or LOADRUN_NO_THREAD:
  // it answers that without reading (a quit writes the runner's error-log line).
  int nLoadThread = 0;
  // What RequestOpenReplay and RequestSaveReplay answer.
  int nReplayAnswer = 1;

  int nStageFileDialog = 1;  // RequestStageFileDialog's answer
  // The sound table's size; by default every project sound number has a sound.
  int nSoundEntries = PROJECT_SOUND_BASE + 0x10000;
  int nNewGameFromStageFile = 1;  // NewGameFromStageFile's answer

  std::set<int> KeysDown;
  std::map<int, JOYSTATE> Joysticks;  // the joysticks that answer
  std::map<int, int> JoystickPolls;   // polls per joystick id
  // Names the name entry window answers, in turn; none left: the name stays.
  std::vector<std::string> NameEntries;
  // The close answers the name entry window in the player's place.
  bool bNameEntryClosed = false;
};

cRecorder& Recorder();
// A fresh recorder; surfaces made by MakeSurface are released and fades start again.
void ResetRecorder();
void ResetFades();
// A surface owned by the recorder until the next reset.
DDSURFACEDATA* MakeSurface(int nWidth, int nHeight, const char* lpName);
// The recorded calls whose text starts with lpPrefix, in order.
std::vector<std::string> CallsStartingWith(const std::string& prefix);
// Appends one call to the record.
void RecordCall(const char* lpFormat, ...) KORVANE_PRINTF(1, 2);
// The name a surface is recorded by ("null" for none).
const char* SurfaceName(const DDSURFACEDATA* lpSD);

}  // namespace nullplatform
