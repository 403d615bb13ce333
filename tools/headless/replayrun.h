// A replay of a stage made and played back through the game's own paths: the stage
// select's start of a challenge world with the recording on, the save and open
// services' file calls, and the title's replay choice played until the log is used up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/headless/framesums.h"
#include "tools/headless/headless.h"

class cStageScene;

namespace headless {

// The data steps of the game's start-up in the current folder, a project folder:
// 1, or 0 at the first that fails.
int StartGameData();

// Called after every frame of play with its number.
using FrameWatch = std::function<void(int nFrame, const cStageScene& scene)>;

// Challenge world nWorld played with the script while the game records it. Play ends
// with the script or with the frame the stage is over (a clear). Slot 1 then holds
// the log; false (with the reason) when the run left play otherwise, as a death does,
// or the log does not hold every frame played.
bool RecordChallengeWorld(int nWorld, const std::vector<INPUTFRAME>& script, FRAMESUMS* lpSums,
                          std::string* lpError, const FrameWatch& watch = nullptr);
// Slot 1 written as the save service writes it.
bool SaveRecordedReplay(const char* lpPath);
// The file read as the open service reads it: slot 1, the stage and the story data.
bool OpenReplay(const char* lpPath);
// The frames slot 1's log holds.
int LoggedFrames();
// Slot 1 played from its first frame, as the title's replay choice plays it, for the
// frames its log holds, from the story of the last opened file.
bool PlayBackReplay(FRAMESUMS* lpSums, std::string* lpError, const FrameWatch& watch = nullptr);

}  // namespace headless
