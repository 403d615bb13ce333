#include <windows.h>

#include "editor/app/editormain.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) { return EditorMain(hInstance); }
