// Test play: finding the game program, starting it on the stage or on the
// whole game, and the state kept until the game reports its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/hooks.h"

enum { GAME_PATH_SIZE = 260 };
// A second start within this time of the first is swallowed without a word.
enum { TESTPLAY_REPEAT_MS = 3000 };
enum { TESTPLAY_STAGE = 0, TESTPLAY_WHOLE_GAME = 1 };

struct TESTPLAYSTATE {
  int bRunning = 0;          // started, and its end not seen yet
  uint32_t dwLastStart = 0;  // milliseconds of the system clock
  char szGameProgram[GAME_PATH_SIZE] = {};
};

// How the program files are looked at. Executables are only ever read as
// data, never run or loaded as modules.
class cGameProgramProbe {
 public:
  virtual ~cGameProgramProbe() = default;
  // Names without folder of the files matching lpPattern, in the system's order.
  virtual int FindFiles(const char* lpPattern, std::vector<std::string>& names) = 0;
  // The raw string-table block nBlock of the program (language neutral); 0 when it has none.
  virtual int ReadStringBlock(const char* lpProgram, int nBlock, std::string& bytes) = 0;
  virtual int FileExists(const char* lpPath) = 0;
};

// What a test play asks of the program around it.
class cTestPlayHost : public cGameProgramProbe {
 public:
  // The system clock in milliseconds (it wraps).
  virtual uint32_t Now() = 0;
  // SaveStage with overwrite: STAGESAVE_DONE, or STAGESAVE_CANCELLED or
  // STAGESAVE_FAILED (the failed write already told) when it was not saved.
  virtual int SaveStage() = 0;
  // The common palette to its file; 0, after the box naming the file, when it
  // could not be written (the game is then not started).
  virtual int SaveCommonPalette() = 0;
  // The stage window's undo history freed, or allocated for the stage.
  virtual void ResetUndo() = 0;
  virtual void AllocUndo() = 0;
  // Opens the program with those parameters (null: none) in the current
  // folder and keeps its process, so that its end is seen. 1 when it started.
  virtual int StartProgram(const char* lpProgram, const char* lpParameters) = 0;
  // The editor stops its idle work until it is activated again.
  virtual void Deactivate() = 0;
  // The window whose command starts the test play (the stage window): the warning that
  // stops the start is its box. Null: the main window.
  virtual BOXOWNER BoxOwner() { return nullptr; }
};

// The names of the *.exe files of the current folder; 0 when there is none.
int ListExeFiles(cGameProgramProbe& probe, std::vector<std::string>& names);
// The first of them whose string 1 is exactly "GAME"; lpBuffer (GAME_PATH_SIZE
// bytes) gets its name. 0 when none is.
int SearchGameProgram(cGameProgramProbe& probe, char* lpBuffer);
// With auto-detect the search; otherwise the stored path when a file is
// there. lpBuffer is emptied on failure.
int FindGameProgram(cGameProgramProbe& probe, int bAutoDetect, const char* lpStoredPath, char* lpBuffer);

// The parameters the game gets for a stage: the path in quotes.
std::string GameParametersForStage(const char* lpStagePath);

class EditState;

// Starts a test play of the current stage (TESTPLAY_STAGE) or of the whole
// game. The boxes go through the message-box hook: the errors owned by the active
// window, the missing player by the host's window, a program that cannot be started by
// the main window. 1 when the game started.
int StartTestPlay(EditState& es, int nMode, int bAutoDetect, const char* lpStoredPath, cTestPlayHost& host);
// The game's reply: code 0 ends the test play and gives the stage window its
// history back (1 then: the stage window is to be activated); other codes
// change nothing.
int OnTestPlayReply(EditState& es, int nCode, cTestPlayHost& host);
// The game's process ended. Without a reply before, the test play ends as
// on code 0 (1 then).
int OnGameProcessEnded(EditState& es, cTestPlayHost& host);
