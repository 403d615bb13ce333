/*
 * One replaceable function pointer makes the refusal sound, and it is non-null from start-up on.
 */
#include "editor/controls/refusal.h"

#include <windows.h>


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
