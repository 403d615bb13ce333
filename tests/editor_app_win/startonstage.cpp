// Apart from session.cpp: the database tests share that file but not the editor's
// registration of every area's windows.
#include <gtest/gtest.h>

#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/framewnd.h"
#include "editor/program/program.h"
#include "tests/editor_app_win/session.h"

namespace editor_test {

void StartEditorOn(cProjectFolder& project, const char* lpStage) {
  project.RememberStage(lpStage);
  RegisterEditorWindows();
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  ASSERT_NE(pCurStageWnd, nullptr);
}

}  // namespace editor_test
