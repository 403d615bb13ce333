#include "editor/program/program.h"

#include "editor/app/bmpconvertwnd.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/databases/databasewnd.h"

void RegisterEditorWindows() {
  SUBWNDCREATOR* sub = SubWindowCreators();
  sub[SUBWND_BMPCONVERT] = RunBmpConvertWnd;
  sub[SUBWND_DATABASE] = RunDatabaseWnd;
  SetIdleAnimation(&DatabaseIdleAnimation);
}

int EditorProgramMain(HINSTANCE hInstance) {
  RegisterEditorWindows();
  return EditorMain(hInstance);
}
