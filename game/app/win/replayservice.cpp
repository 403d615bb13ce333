/*
 * Serves a replay request from choosing the file to the answer the requester reads.
 * BeginReplayRequest clears a flag and a result; the service then runs the dialog, saves or loads,
 * and ends through Answer, which fills both. Loading goes into a private bundle on the load
 * thread, and the game's global replay, stage and story change only after it succeeded. The dialog
 * is a replaceable function pointer.
 */
#include "game/app/win/replayservice.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/report.h"
#include "common/win/filedlg.h"
#include "game/app/replayfile.h"
#include "game/app/win/loadthread.h"
#include "game/app/win/services.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/seam/program.h"

namespace {
int RealDialog(HWND hOwner, char* lpPath, int bSave, const char* lpInitialDir, const char* lpTitle,
               const char* lpFilter, const char* lpDefExt) {
  if (bSave) return SaveFileDialog(hOwner, lpPath, lpInitialDir, lpTitle, lpFilter, lpDefExt, 1);
  return OpenFileDialog(hOwner, lpPath, MAX_PATH, lpInitialDir, lpTitle, lpFilter, lpDefExt, 0, nullptr);
}
REPLAYFILEDIALOG g_dialog = RealDialog;

std::atomic<int> g_answered{1};
std::atomic<int> g_result{0};

// "text\0pattern\0\0" for the dialogs.
void MakeFilter(char* lpOut, size_t nSize, const char* lpText, const char* lpPattern) {
  // Room kept for the pattern's end and the list's.
  const int size = static_cast<int>(nSize);
  // With a 23-character text and the pattern "*.rpl4_*", n is 23, the pattern starts at 24, m is
  // 8, its own end is at 32 and the list's second zero at 33.
  const int n = FormatBounded(lpOut, size - 2, "%s", lpText);
  const int m = FormatBounded(lpOut + n + 1, size - n - 2, "%s", lpPattern);
  lpOut[n + 1 + m + 1] = '\0';
}

// The waiting side sees a failure as 0, the same as a cancel; only the caller gets REPLAY_FAILED
// and can tell them apart.
int Answer(int nResult) {
  AnswerReplayRequest(nResult == 1 ? 1 : 0);
  return nResult;
}
}  // namespace

REPLAYFILEDIALOG SetReplayFileDialog(REPLAYFILEDIALOG fn) {
  REPLAYFILEDIALOG old = g_dialog;
  g_dialog = fn ? fn : RealDialog;
  return old;
}

void BeginReplayRequest() {
  g_result = 0;
  g_answered = 0;
}
void AnswerReplayRequest(int nResult) {
  // The result is stored before the flag, so whoever sees the flag set reads the result that
  // belongs to it.
  g_result = nResult;
  g_answered = 1;
}
int ReplayRequestAnswered() { return g_answered; }
int ReplayRequestResult() { return g_result; }

int ChooseReplaySavePath(char* lpPath, const char* lpProposed) {
  ProposeReplayName(lpPath, lpProposed);
  char text[64], pattern[32], filter[128];
  FormatBounded(text, sizeof text, "ReplayFile ( *.%s )", ReplayExtension());
  FormatBounded(pattern, sizeof pattern, "*.%s", ReplayExtension());
  MakeFilter(filter, sizeof filter, text, pattern);
  return g_dialog(GetActiveWindow(), lpPath, 1, REPLAY_FOLDER, "保存先のファイル選択", filter, ReplayExtension()) ? 1
                                                                                                               : 0;
}

int ServiceSaveReplay(HWND, int nSlot, char* lpFailedPath) {
  char path[MAX_PATH];
  if (!ChooseReplaySavePath(path, StoryData.m_strStage.GetStr())) return Answer(0);
  // Slot 0 is the current recording, any other slot the previous one; log and start story must
  // come from the same slot.
  cReplayLog& log = nSlot == 0 ? Replay : PrevReplay;
  cStoryData& story = nSlot == 0 ? StageStartStory : PrevStageStartStory;
  if (!SaveReplayFile(log, path, LoadedStage, StageStart, story)) {
    if (lpFailedPath) FormatBounded(lpFailedPath, MAX_PATH, "%s", path);
    return Answer(REPLAY_FAILED);
  }
  return Answer(1);
}

int ServiceOpenReplay(HWND hMain, char* lpFailedPath) {
  char path[MAX_PATH] = "";
  char filter[64];
  MakeFilter(filter, sizeof filter, "ReplayFile ( *.rpl4_* )", "*.rpl4_*");
  if (!g_dialog(hMain, path, 0, "user_data\\rpl4", "リプレイファイルの選択", filter, "rpl4_*")) return Answer(0);
  // Read on the read's thread, where the close can stop it; what it reads is its own
  // until it has ended, as a read left running answers later.
  struct REPLAYREAD {
    cReplayLog log;
    cGameStage stage, settings;
    cStoryData story;
  };
  // The lambda holds its own share of this bundle and a copy of the path, so a read that outlives
  // this call still has valid memory to write to.
  const auto fresh = std::make_shared<REPLAYREAD>();
  // The load works on a copy of the story, so a failed read leaves StoryData as it was.
  fresh->story = StoryData;
  const std::string file = path;
  const int r = ReadOnLoadThread(
      [fresh, file] { return LoadReplayFile(fresh->log, file.c_str(), fresh->stage, fresh->settings, fresh->story); });
  // A read stopped by the close is no answer: nothing of it is taken, and no box.
  if (r == LOADRUN_QUIT) return Answer(0);
  if (r != 1) {
    if (lpFailedPath) FormatBounded(lpFailedPath, MAX_PATH, "%s", path);
    return Answer(REPLAY_FAILED);
  }
  Replay = fresh->log;
  // Taken before the next line, because StageStart copies its settings out of LoadedStage.
  LoadedStage.TakeFrom(fresh->stage);
  StageStart.CopySettings(LoadedStage);
  StageStart.ReleaseCells();
  StoryData = fresh->story;
  Replay.Rewind();
  LoadedStagePath.Set(path);
  return Answer(1);
}
