// The sound of a refused list command; tests record it instead.
#pragma once

typedef void (*RefusalBeepHook)();
// Returns the hook it replaces; a null hook restores MessageBeep(MB_OK).
RefusalBeepHook SetRefusalBeepHook(RefusalBeepHook fn);
void RefusalBeep();
