/*
 * Proposes names for replay files and answers the keys that save a replay. ProposeReplayName
 * reduces a path to a bare name with the versioned extension and tries numberings against the
 * replay folder; an empty result means that no name could be made. CheckReplaySaveKeys is meant to
 * be polled and passes the actual saving to the program.
 */
#include "game/app/replayfile.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/files.h"
#include "common/paths.h"
#include "common/report.h"
#include "game/app/scenemanager.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/input/input.h"
#include "game/seam/input.h"
#include "game/seam/program.h"

namespace {
int g_nKeyCoolDown = 0;
}  // namespace

const char* ReplayExtension() {
  static char ext[16];
  if (!ext[0]) FormatBounded(ext, sizeof ext, "rpl4_%d", static_cast<int>(DATA_VERSION));
  return ext;
}

char* ProposeReplayName(char* lpOut, const char* lpProposed) {
  // Emptied first, so that each early return gives an empty name. The buffer must hold MAX_PATH
  // characters.
  lpOut[0] = '\0';
  if (!lpProposed || !*lpProposed) return lpOut;
  std::string name;
  if (!ChangeExtension(name, lpProposed, ReplayExtension())) {
    // A name without a dot still gets the replay extension.
    if (std::strchr(lpProposed, '.') || name.size() + 1 + std::strlen(ReplayExtension()) >= MAX_PATH) return lpOut;
    name = std::string(lpProposed) + "." + ReplayExtension();
  }
  StripDirectory(name);
  const std::string base = REPLAY_FOLDER + name;
  // Room for the "_IJ" the numbering inserts, or the proposal would be cut.
  if (base.size() + 3 >= MAX_PATH) return lpOut;
  char tried[MAX_PATH];
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j) {
      InsertDigitsBeforeExtension(tried, base.c_str(), i, j);
      if (!PathExists(tried)) goto found;
    }
// Also reached without the goto when all 81 numberings exist; the proposal is then the last one
// tried, with digits 8 and 8.
found:
  std::string proposal = tried;
  StripDirectory(proposal);
  FormatBounded(lpOut, MAX_PATH, "%s", proposal.c_str());
  return lpOut;
}

int CheckReplaySaveKeys() {
  if (SceneManager.m_nTitleChoice == TITLE_REPLAY || !SystemData.m_bReplayKeys) return 0;
  // Counts polls, not key presses: holding a key on an empty log repeats the refusal sound once
  // per REPLAY_KEY_COOLDOWN polls.
  if (g_nKeyCoolDown > 0) --g_nKeyCoolDown;
  int nSlot;
  if (IsKeyDown(KEY_F1))
    nSlot = 0;
  else if (IsKeyDown(KEY_F2))
    nSlot = 1;
  else
    return 0;
  // F1 selects the current log and wins when both keys are down; F2 selects the previous one.
  const cReplayLog& log = nSlot == 0 ? Replay : PrevReplay;
  if (log.m_vDirValues.empty()) {
    if (g_nKeyCoolDown <= 0) {
      Program().Sound(3);
      g_nKeyCoolDown = REPLAY_KEY_COOLDOWN;
    }
    return 0;
  }
  Program().Sound(1);
  Program().SaveReplay(nSlot);
  return 1;
}

// With the counter at zero, the next key on an empty log sounds at once.
void ResetReplaySaveKeys() { g_nKeyCoolDown = 0; }
