/*
 * Hands the process to EditorProgramMain, whose result becomes the exit code.
 */
#include <windows.h>

#include "editor/program/program.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) { return EditorProgramMain(hInstance); }
