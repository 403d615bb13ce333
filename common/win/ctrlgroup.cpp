/*
 * Reports a control id that was not found and closes the main window.
 */
#include "common/win/ctrlgroup.h"

void ReportMissingCtrl(WORD wId) {
  DebugMesBoxF("コントロールID 【%u】 が見つかりません！", static_cast<unsigned>(wId));
  CloseMainWindow(CLOSE_DESTROY);
}
