/*
 * Expands a text script into one input record per frame, so that "30 RZ" becomes 30 equal records
 * with right and button 1 held. The frames gather in a local list that replaces the caller's only
 * when the whole text is good.
 */
#include "tools/headless/inputscript.h"

#include <sstream>

#include "game/play/input/input.h"

namespace headless {

namespace {

// A script this long is a mistake, not a replay.
enum { MAX_SCRIPT_FRAMES = 100000 };

// Bits are combined with OR, so the order of letters doesn't matter and a repeated one changes
// nothing.
bool AddKey(char c, INPUTFRAME* lpFrame) {
  switch (c) {
    case 'L': lpFrame->wDirs |= DIR_LEFT; return true;
    case 'R': lpFrame->wDirs |= DIR_RIGHT; return true;
    case 'U': lpFrame->wDirs |= DIR_UP; return true;
    case 'D': lpFrame->wDirs |= DIR_DOWN; return true;
    case 'Z': lpFrame->wButtons |= 1; return true;
    case 'X': lpFrame->wButtons |= 2; return true;
    case 'C': lpFrame->wButtons |= 4; return true;
    default: return false;
  }
}

}  // namespace

bool ParseInputScript(const std::string& text, std::vector<INPUTFRAME>* lpFrames, std::string* lpError) {
  std::vector<INPUTFRAME> frames;
  std::istringstream in(text);
  std::string line;
  for (int nLine = 1; std::getline(in, line); ++nLine) {
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string count, keys, rest;
    words >> count >> keys >> rest;
    if (count.empty()) continue;
    auto fault = [&](const std::string& what) {
      *lpError = "line " + std::to_string(nLine) + ": " + what;
      return false;
    };
    if (keys.empty() || !rest.empty()) return fault("expected \"<frames> <keys>\"");
    long n = 0;
    for (char c : count) {
      // The size test comes before the multiplication, so n never grows past about a million,
      // however many digits follow.
      if (c < '0' || c > '9' || n > MAX_SCRIPT_FRAMES) return fault("the frame count is not a number of frames");
      n = n * 10 + (c - '0');
    }
    // The limit applies to the sum of all lines, checked before the list grows.
    if (n < 1 || static_cast<long>(frames.size()) + n > MAX_SCRIPT_FRAMES)
      return fault("a run has 1 to " + std::to_string(MAX_SCRIPT_FRAMES) + " frames in all");
    INPUTFRAME f = {0, 0};
    if (keys != "-")
      for (char c : keys)
        if (!AddKey(c, &f)) return fault(std::string("unknown key '") + c + "'");
    frames.insert(frames.end(), static_cast<size_t>(n), f);
  }
  *lpFrames = std::move(frames);
  return true;
}

}  // namespace headless
