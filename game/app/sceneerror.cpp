#include "game/app/sceneerror.h"

#include "common/hooks.h"
#include "common/report.h"

void CloseWithReason(const char* lpText) {
  // The game runs with its error log off, so the report keeps the reason.
  ReportAndErrorLogF("%s", lpText ? lpText : "");
  CloseMainWindow(CLOSE_POST);
}

void OutOfMemoryClose() {
  ShowErrorBox("メモリが不足しています！");
  CloseMainWindow(CLOSE_POST);
}
