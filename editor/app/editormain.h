// The editor program's start-up, message loop, idle tick and shut-down.
#pragma once

#include <windows.h>

#include "model/editconfig.h"

struct cProjectData;
class cMusicManager;

// "e_data\EditConfig.dat".
extern const char kEditConfigPath[];
cEdEditConfig& EditConfig();
cProjectData& EditorProject();
// The editor's one music player (slot 0, player 0), for the trial plays of music.
cMusicManager& EditorMusic();

// The whole program; the process exit code.
int EditorMain(HINSTANCE hInstance);
// Registers the frame window class "Korvane"; 0 when it cannot.
int RegisterFrameClass(HINSTANCE hInstance);
bool InitEditor();
// Until WM_QUIT; its wParam.
int RunMainLoop();
void IdleTick();
void ShutdownEditor();

// Test hook: what the idle tick reads as the desktop's client rectangle.
typedef void (*DESKTOPRECTSOURCE)(RECT* lpRect);
DESKTOPRECTSOURCE SetDesktopRectSource(DESKTOPRECTSOURCE fn);
