// The rules of the music and code command dialogs.
#pragma once

#include <string>

// 1 when the trial play of "BGMの再生" plays music nNumber of nElements (element 0
// stands for stopping and plays nothing).
int BgmTrialPlays(int nNumber, int nElements);

enum { CODE_TEXT_BYTES = 100 };
// The code text as stored and checked: at most CODE_TEXT_BYTES bytes, ended on a whole
// character so no double-byte character is split.
std::string CodeTextCut(const char* lpText);
