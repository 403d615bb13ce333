/*
 * Records the stage as the project's remembered one before start-up, because InitEditor opens
 * whichever stage is remembered.
 */
#include "tests/editor_app_win/startonstage.h"

#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/framewnd.h"
#include "editor/program/program.h"

namespace editor_test {

void StartEditorOn(cProjectFolder& project, const char* lpStage) {
  project.RememberStage(lpStage);
  RegisterEditorWindows();
  RegisterFrameClass(GetModuleHandleA(nullptr));
  // A failed ASSERT returns from this function only, so the caller must check.
  ASSERT_TRUE(InitEditor());
  ASSERT_NE(pCurStageWnd, nullptr);
}

}  // namespace editor_test
