// The player's display settings: "System.ini" key=value lines up to a line "Exit",
// under the key names and defaults of the System data's key table.
#pragma once

#include <cstdint>

#include "common/checked.h"

class cEdIniOption;

enum { FREESTAGE_SIZE = 260, INI_TEXT_SIZE = 2048, INI_MAX_ENTRIES = 10000 };
enum { INI_DIRECT3D = 0, INI_WINDOWMODE, INI_BPP, INI_VSYNC, INI_SHOWFPS, INI_FREESTAGE, INI_KEYS };

struct SYSTEMINI {
  int32_t nDirect3D;    // 0 DirectDraw, 1 Direct3D, 2 or more: ask at start-up
  int32_t nWindowMode;  // 0 full screen, otherwise a window
  int32_t nBpp;         // 0: chosen at start-up
  int32_t nVSync;       // 0 off, 1 on, 2 or more: decided at start-up
  int32_t nShowFps;
  char szFreeStage[FREESTAGE_SIZE];  // a stage file to play at once
};

extern SYSTEMINI SystemIni;

// 1 when the file was read to its end marker ("Exit" or a NUL byte), 0 otherwise.
int ReadSystemIni(const char* lpFile, SYSTEMINI* lpIni, const cCheckedVector<cEdIniOption>& keys);
void SetSystemIniDefaults(SYSTEMINI* lpIni, const cCheckedVector<cEdIniOption>& keys);
// Puts a non-empty command line in FreeStage, without the quotes around a quoted path;
// false (and a report line) when it is too long to be a stage path, FreeStage then unchanged.
bool SetFreeStageFromCommandLine(SYSTEMINI* lpIni, const char* lpCommandLine);
