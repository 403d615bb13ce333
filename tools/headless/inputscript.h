// Player 1's input as a text script: one run per line, "<frames> <keys>", where keys are
// letters of L R U D (directions) and Z X C (buttons 1 to 3), or "-" for none; text
// after '#' is a comment.
#pragma once

#include <string>
#include <vector>

#include "tools/headless/headless.h"

namespace headless {

// False with the line at fault in *lpError.
bool ParseInputScript(const std::string& text, std::vector<INPUTFRAME>* lpFrames, std::string* lpError);

}  // namespace headless
