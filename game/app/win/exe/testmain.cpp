/*
 * Runs the normal game entry with a test driver hook, called before the window exists.
 */
#include <windows.h>

#include "game/app/win/program/gamewin.h"
#include "game/app/win/testdriver/testscript.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nShowCmd) {
  return GameMain(hInstance, lpCmdLine, nShowCmd, TakeTestDriverFromEnvironment);
}
