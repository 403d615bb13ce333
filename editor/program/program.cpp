/*
 * Plugs the editor's separate windows into the creator tables that the stage window opens them
 * from, then hands control to the editor's main routine, whose result becomes the exit code.
 */
#include "editor/program/program.h"

#include "editor/app/bmpconvertwnd.h"
#include "editor/app/editormain.h"
#include "editor/app/entryeditor.h"
#include "editor/app/stagesettingwnd.h"
#include "editor/app/stagewnd.h"
#include "editor/behaviour/charadatawnd.h"
#include "editor/databases/databasewnd.h"
#include "editor/databases/editoptiondlg.h"
#include "editor/databases/prjoptionwnd.h"
#include "editor/databases/stageoptiondlg.h"
#include "editor/databases/syssettingwnd.h"
#include "editor/databases/worldmapwnd.h"

void RegisterEditorWindows() {
  SUBWNDCREATOR* sub = SubWindowCreators();
  sub[SUBWND_BMPCONVERT] = RunBmpConvertWnd;
  sub[SUBWND_STAGE_SETTINGS] = RunStageSettingWnd;
  sub[SUBWND_WORLDMAP] = RunWorldMapWnd;
  sub[SUBWND_DATABASE] = RunDatabaseWnd;
  sub[SUBWND_EDIT_OPTIONS] = RunEditOptionDlg;
  sub[SUBWND_STAGE_OPTIONS] = RunStageOptionDlg;
  sub[SUBWND_SYSTEM] = RunSystemSettingWnd;
  sub[SUBWND_PRJOPTION] = RunPrjOptionWnd;
  DataWindowCreators()[PALETTE_CHARA] = RunCharaDataWnd;
  SetIdleAnimation(&DatabaseIdleAnimation);
}

int EditorProgramMain(HINSTANCE hInstance) {
  // The slots are filled before EditorMain takes over: its result is returned directly, so no
  // registration could follow it.
  RegisterEditorWindows();
  return EditorMain(hInstance);
}
