// One rule for a program's windows while a box or a modal dialog of its own is open: what
// a person asks of any other of its windows (a command, a key, an accelerator, a menu, a
// click, a close) is refused with the refusal sound, whichever window it reaches first.
// Every window procedure of the program asks here before its own code runs.
#pragma once

#include <windows.h>

typedef void (*RefusalSound)();
// The program that wants the rule sets it up with its refusal sound; null: no rule.
RefusalSound SetWindowGate(RefusalSound fn);
// 1 when the message, come to hWnd, is refused (a control's notice other than a click,
// such as the focus leaving an edit as the question opens, passes) (the sound played where a person asked for
// something); *lpResult is then what the procedure answers.
int GateRefuses(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* lpResult);
// A window of the system's own procedure (a property sheet's frame) asks the gate too.
void GateWindow(HWND hWnd);
// 1 while a box or a modal dialog is open (the rule holds); a code path that would ask a
// question of its own checks it, refused with the sound.
int GateShut();
int RefusedByGate();
