/*
 * Finds the game executable, saves a loaded stage and starts the game, with the running flag in
 * EditState tying the steps together. StartTestPlay raises the flag before saving and lowers it
 * again on each later path that fails. Once stage and palette are written the undo history is
 * reset; EndTestPlay allocates it anew, whether the launch failed, the game replied with code 0 or
 * its process ended first.
 */
#include "editor/core/testplay.h"

#include "common/hooks.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/wintypes.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/stagesave.h"
#include "editor/core/stringresource.h"

namespace {

void PlayErrorBox(const char* lpText) { ShowErrorBox(lpText); }

// The test play is over: the stage window gets its history back.
void EndTestPlay(EditState& es, cTestPlayHost& host) {
  es.TestPlay.bRunning = 0;
  host.AllocUndo();
}

}  // namespace

int ListExeFiles(cGameProgramProbe& probe, std::vector<std::string>& names) {
  names.clear();
  std::string folder;
  if (!GetCurrentFolder(folder)) return 0;
  const std::string pattern = folder + "\\*.exe";
  probe.FindFiles(pattern.c_str(), names);
  return names.empty() ? 0 : 1;
}

int SearchGameProgram(cGameProgramProbe& probe, char* lpBuffer) {
  std::vector<std::string> names;
  if (!ListExeFiles(probe, names)) return 0;
  for (const std::string& name : names) {
    std::string block;
    // A program without that block is passed over, and the search goes on with the next name.
    if (!probe.ReadStringBlock(name.c_str(), StringBlockOf(1), block)) continue;
    std::u16string text;
    if (LoadStringResource(block.data(), block.size(), 1, text) && text == u"GAME" &&
        CopyWhole(lpBuffer, GAME_PATH_SIZE, name.c_str()))
      return 1;
  }
  return 0;
}

int FindGameProgram(cGameProgramProbe& probe, int bAutoDetect, const char* lpStoredPath, char* lpBuffer) {
  if (bAutoDetect) return SearchGameProgram(probe, lpBuffer);
  // A null stored path is copied as an empty string, which the *lpBuffer test rejects before the
  // file is looked for.
  if (CopyWhole(lpBuffer, GAME_PATH_SIZE, lpStoredPath ? lpStoredPath : "") && *lpBuffer &&
      probe.FileExists(lpBuffer))
    return 1;
  lpBuffer[0] = '\0';
  return 0;
}

// The quotes keep a path with spaces one parameter; a null path gives just the two quotes.
std::string GameParametersForStage(const char* lpStagePath) {
  return std::string("\"") + (lpStagePath ? lpStagePath : "") + "\"";
}

int StartTestPlay(EditState& es, int nMode, int bAutoDetect, const char* lpStoredPath, cTestPlayHost& host) {
  TESTPLAYSTATE& tp = es.TestPlay;
  // The search fills a local buffer, so a failed one leaves szGameProgram as it was.
  char program[GAME_PATH_SIZE] = {};
  if (!FindGameProgram(host, bAutoDetect, lpStoredPath, program)) {
    PlayErrorBox("ゲームプログラムが見つかりません！");
    return 0;
  }
  CopyWhole(tp.szGameProgram, GAME_PATH_SIZE, program);
  const uint32_t now = host.Now();
  if (tp.bRunning) {
    // A repeated key or click right after a start is swallowed.
    if (now - tp.dwLastStart >= TESTPLAY_REPEAT_MS) PlayErrorBox("二重起動はできません！");
    return 0;
  }
  tp.dwLastStart = now;
  tp.bRunning = 1;
  const STAGESTATE& st = GetStageState();
  const std::string stagePath = st.strStagePath.GetStr();
  if (st.bStageLoaded) {
    if (stagePath.empty()) {
      PlayErrorBox("ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！");
      tp.bRunning = 0;
      return 0;
    }
    if (!GetCurrentStage().GetPlayerPos()) {
      ShowOwnedMessageBox(host.BoxOwner(), "プレイヤーが配置されていません！", "エラー", MB_OK);
      tp.bRunning = 0;
      return 0;
    }
    const int saved = host.SaveStage();
    if (saved != STAGESAVE_DONE) {
      // A write that failed has told so, naming its file.
      if (saved != STAGESAVE_FAILED)
        PlayErrorBox("ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！");
      tp.bRunning = 0;
      return 0;
    }
    // The game reads the palette from its file: one that was not written stops the start.
    if (!host.SaveCommonPalette()) {
      tp.bRunning = 0;
      return 0;
    }
    // Reached only after both the stage and the palette reported success.
    es.bCommonPaletteModified = 0;
    es.bStageModified = 0;
    host.ResetUndo();
  }
  const std::string params = GameParametersForStage(GetStageState().strStagePath.GetStr());
  // A whole-game start passes null even with a stage loaded, though that stage has been saved
  // above all the same.
  const int started =
      host.StartProgram(tp.szGameProgram, nMode == TESTPLAY_STAGE && st.bStageLoaded ? params.c_str() : nullptr);
  if (!started) {
    EndTestPlay(es, host);
    // The stage window's box, and the editor stays active: no game came up to take the
    // activation and give it back at its end.
    ShowOwnedMessageBox(host.BoxOwner(), "ゲームプログラムが呼び出せません！", "エラー", MB_OK);
    return 0;
  }
  host.Deactivate();
  return 1;
}

int OnTestPlayReply(EditState& es, int nCode, cTestPlayHost& host) {
  if (nCode != 0) return 0;
  EndTestPlay(es, host);
  return 1;
}

int OnGameProcessEnded(EditState& es, cTestPlayHost& host) {
  // After a reply of code 0 the flag is already down, so the process end that follows does not
  // allocate the history twice.
  if (!es.TestPlay.bRunning) return 0;
  EndTestPlay(es, host);
  return 1;
}
