// The display mode the game opens: windowed or full screen, vertical sync, colour
// depth, and whether DirectDraw presentation is paced by the timer alone.
#pragma once

struct SYSTEMINI;

struct DISPLAYSTATE {
  int bWindowed;
  int nVSync;
  int nBpp;
  int bTimerPaced;  // DirectDraw presents without waiting for the vertical blank
};

extern DISPLAYSTATE DisplayState;

extern const char kDisplayModeWindowText[];
extern const char kDisplayModeText[];

// Decides the mode from the settings (VSync and Bpp are written back) with the
// System data's full-colour flag, the desktop's depth and whether Windows is 6.0 or
// later. Null when the mode can be opened, otherwise the message that says why not.
const char* DecideDisplayMode(SYSTEMINI* lpIni, int bFullColor, int nDesktopBpp, int bWindows6, DISPLAYSTATE* lpState);
// The same; a refused mode shows its message in an error box and gives false.
bool CheckDisplayMode(SYSTEMINI* lpIni, int bFullColor, int nDesktopBpp, int bWindows6, DISPLAYSTATE* lpState);
// DirectDraw pacing: a window, no vertical sync or a monitor slower than the frame
// rate present without flipping.
int DecideTimerPaced(const DISPLAYSTATE& state, int nMonitorHz, int nFrameRate);
