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
// The editor's music player: one player, one slot, for previews.
cMusicManager& EditorMusic();

// A window that animates on the idle tick (the database window), set by its module on the
// start-up path. While it exists and animates, the tick paces itself to 60 frames a second
// instead of waiting for a message; while it exists its frame runs on every tick.
struct IDLEANIMATION {
  int (*lpfnExists)();
  int (*lpfnAnimating)();
  void (*lpfnFrame)(int nStep);
};
// Returns the previous one; null removes it.
const IDLEANIMATION* SetIdleAnimation(const IDLEANIMATION* lpAnimation);

// The whole program; the process exit code.
int EditorMain(HINSTANCE hInstance);
// Registers the frame window class "Korvane"; 0 when it cannot.
int RegisterFrameClass(HINSTANCE hInstance);
bool InitEditor();
// Until WM_QUIT; its wParam.
int RunMainLoop();
// One message other than WM_QUIT as the loop takes it.
void HandleEditorMessage(MSG* lpMsg);
void IdleTick();
// Saves the editor's state and releases it: once after InitEditor, a second call does nothing.
void ShutdownEditor();
// The saves of the exit alone (the configuration with the open windows' placements, the
// common variable names), every window left as it is: any of them may be on the stack.
void SaveEditorState();

// Test hook: what the idle tick reads as the desktop's client rectangle.
typedef void (*DESKTOPRECTSOURCE)(RECT* lpRect);
DESKTOPRECTSOURCE SetDesktopRectSource(DESKTOPRECTSOURCE fn);
