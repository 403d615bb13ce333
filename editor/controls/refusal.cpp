#include "editor/controls/refusal.h"

#include <windows.h>

#include "common/hooks.h"

namespace {
void SystemBeep() { MessageBeep(MB_OK); }
RefusalBeepHook g_beep = SystemBeep;
}  // namespace

RefusalBeepHook SetRefusalBeepHook(RefusalBeepHook fn) {
  RefusalBeepHook old = g_beep;
  g_beep = fn ? fn : SystemBeep;
  return old;
}

void RefusalBeep() { g_beep(); }

int RefusedOverABox() {
  if (OpenMessageBoxes() == 0) return 0;
  RefusalBeep();
  return 1;
}
