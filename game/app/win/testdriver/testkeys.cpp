// Test-only: key taps at given frames, so a run under test can walk through the scenes.
// They go in as keyboard input of the desktop, which is what the game's key reads see.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/app/win/program/gamewin.h"
#include "game/app/win/testdriver/testscript.h"

namespace {
struct TAP {
  int nFrame;
  WORD wKey;
};
std::vector<TAP> g_Taps;

struct KEYNAME {
  const char* lpName;
  WORD wKey;
};
const KEYNAME kKeys[] = {{"LEFT", VK_LEFT}, {"RIGHT", VK_RIGHT}, {"UP", VK_UP}, {"DOWN", VK_DOWN},
                         {"SPACE", VK_SPACE}, {"Z", 'Z'}, {"X", 'X'}, {"C", 'C'}, {"V", 'V'},
                         {"A", 'A'}, {"S", 'S'}, {"D", 'D'}, {"F", 'F'}, {"F1", VK_F1}};

WORD KeyNamed(const std::string& name) {
  for (const KEYNAME& k : kKeys)
    if (name == k.lpName) return k.wKey;
  return 0;
}

void Send(WORD wKey, bool bUp) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = wKey;
  in.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}
}  // namespace

bool ParseFrameList(const char* lpList, std::vector<std::pair<int, std::string>>* lpOut) {
  lpOut->clear();
  const std::string list = lpList ? lpList : "";
  size_t at = 0;
  while (at < list.size()) {
    const size_t end = std::min(list.find(' ', at), list.size());
    const std::string item = list.substr(at, end - at);
    at = end + 1;
    if (item.empty()) continue;
    const size_t colon = item.find(':');
    char* lpEnd = nullptr;
    const long n = std::strtol(item.c_str(), &lpEnd, 10);
    if (colon == std::string::npos || lpEnd != item.c_str() + colon || colon + 1 == item.size() || n <= 0 ||
        n > 1000000) {
      lpOut->clear();
      return false;
    }
    lpOut->push_back({static_cast<int>(n), item.substr(colon + 1)});
  }
  return true;
}

bool SetTestKeys(const char* lpScript) {
  g_Taps.clear();
  std::vector<std::pair<int, std::string>> items;
  if (!ParseFrameList(lpScript, &items)) return false;
  std::vector<TAP> taps;
  for (const auto& item : items) {
    const WORD wKey = KeyNamed(item.second);
    if (!wKey) return false;
    taps.push_back({item.first, wKey});
  }
  g_Taps = taps;
  return true;
}

void TestKeysStep(int nFrame) {
  // Held long enough for a latched button to count once, short of the key repeat.
  const int kHeld = 3;
  for (const TAP& t : g_Taps) {
    if (t.nFrame == nFrame) Send(t.wKey, false);
    if (t.nFrame + kHeld == nFrame) Send(t.wKey, true);
  }
}
