// What the menu scenes share: the menus' cursor stack, the fades, the table
// surfaces they make and the texts and boxes of the System data.
#pragma once

#include <functional>

#include "common/cursorstack.h"

struct DDSURFACEDATA;
struct SURFACELIST;
class cInput;

// The table surfaces the menus draw from.
enum { MENU_SKIN = 45, MENU_SHEET = 49 };
// The input's buttons as the menus read them.
enum { BUTTON_1 = 1, BUTTON_2 = 2, BUTTON_3 = 4, BUTTON_4 = 8 };
// The save slot lists: row height and rows shown at once.
enum { SLOT_ROW = 16, SLOT_ROWS_SHOWN = 10 };
// System text: "total".
enum { TEXT_TOTAL = 4 };

// The menus' cursor stack; every menu scene resets it in its Init and its Exit.
extern cCursorStack Cursor;

// One step of the scene fades over the manager's fade length; true when finished.
bool SceneFadeIn();
bool SceneFadeOut();

// A scene's whole-screen work picture on the back buffer; one the display has re-made
// is drawn again first.
void ShowWorkSurface(DDSURFACEDATA* lpWork, const std::function<void()>& redraw);

// The rows of a table list; a failure closes the game.
bool CreateSceneSurfaces(const SURFACELIST& list);
void ReleaseSceneSurfaces(const SURFACELIST& list);
DDSURFACEDATA* TableSurface(int nIndex);

// Cursor sound 0 for the axes (1 across, 2 along) the input moves on.
void PlayCursorSound(const cInput& input, int nAxes);

// System text n, or "" past the list.
const char* SystemText(int n);
// A menu list's entry: its shown switch and text ("" past the list).
bool MenuItemShown(int nList, int nItem);
const char* MenuItemText(int nList, int nItem);
enum { MENU_TITLE = 0, MENU_MAP = 1, MENU_OPTIONS = 2 };

// Per-mode values of the System data (0 past their lists).
int ModeLives(int nMode);
int ModeInfiniteLives(int nMode);
int ModeRanking(int nMode);
// A new game's lives in that mode: unlimited, or the mode's count with one in play.
void SetStartLives(int nMode);

// "ステージファイル %s が読み込めません！" with the file name.
void StageFileErrorBox(const char* lpName);

// Characters of a text, a double-byte character counting as one.
int TextChars(const char* lpText);

// LoadStageFile with the numbered-file search and the stage's start copy. Any failure
// ends with the stage-file box, after the loader's own box when it showed one and
// after the sound nErrorSound when it is not 0; a load abandoned because the game is
// closing is no failure of the file and ends with neither.
bool LoadStageForPlay(const char* lpName, int nErrorSound = 0);

// The scene-image list: released and emptied, its first surface, one more surface
// (a failure closes the game).
void ReleaseSceneImages();
DDSURFACEDATA* SceneImage();
bool AddSceneImage(int nWidth, int nHeight, int bColorKey);
