// Boxes over the display: the dialog mode, the full-screen route of the common boxes
// and the texture-failure exit.
#include "common/hooks.h"
#include "common/report.h"
#include "common/win/mesbox.h"
#include "game/platform/ddlayer.h"

bool DDSetDialogMode(int bOn) {
  if (DDState.nWindowMode != 0) return true;
  if (lpD3DContext) {
    if (!lpDevice) return false;
    if (bOn) {
      DDEndScene();
      if (FAILED(lpDevice->SetDialogBoxMode(TRUE))) return false;
      ShowCursor(TRUE);
    } else {
      DDHideCursor();
      if (FAILED(lpDevice->SetDialogBoxMode(FALSE))) return false;
    }
    return true;
  }
  if (bOn) {
    if (!lpDD || FAILED(lpDD->FlipToGDISurface())) return false;
    ShowCursor(TRUE);
  } else {
    DDHideCursor();
  }
  return true;
}

// The full-screen route of the common boxes. Returns the box's answer, so that Yes/No
// boxes work over a full-screen display too. The box itself is the plain one: the
// routed ones would come here again. A display that does not switch still gets the box,
// unseen perhaps but answerable, and the report keeps its text: a box left out would end
// the game without a word.
int DDMesBox(const char* lpText, const char* lpCaption, UINT uType) {
  if (!DDSetDialogMode(1)) {
    ErrorLogF("DDMesBox 失敗! %s, %s", lpText, lpCaption);
    ReportF("a box over the full screen could not switch the display: %s", lpText ? lpText : "");
    return ShowPlainMessageBox(lpText, lpCaption, uType);
  }
  int nAnswer = ShowPlainMessageBox(lpText, lpCaption, uType);
  DDSetDialogMode(0);
  return nAnswer;
}

void DDInstallBoxRoute() { SetFullScreenBoxRoute(DDState.bInitialised && DDState.nWindowMode == 0 ? DDMesBox : nullptr); }

void TextureFailureExit() {
  if (lpD3DContext && !lpD3DContext->strTextureFailure.empty())
    ErrorMesBoxF("%s", lpD3DContext->strTextureFailure.c_str());
  CloseMainWindow(CLOSE_POST);
}
