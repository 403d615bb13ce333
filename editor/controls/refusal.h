// The sound of a refused list command; tests record it instead.
#pragma once

typedef void (*RefusalBeepHook)();
// Returns the hook it replaces; a null hook restores MessageBeep(MB_OK).
RefusalBeepHook SetRefusalBeepHook(RefusalBeepHook fn);
void RefusalBeep();
// A request that would ask a question of its own, made while a box is open (a command
// of a window under it, a close): refused, with the refusal's sound, so that one question
// is open at a time. 1 when refused.
int RefusedOverABox();
