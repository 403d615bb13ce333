// Ending the stage, holding the game, and the hero's taking of a palette item.
#include <algorithm>

#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/contact/contact.h"
#include "game/play/flow/commands.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "game/play/scene/waitloop.h"
#include "game/seam/program.h"
#include "model/behaviour_command.h"

namespace {

enum { CLEAR_NEXT = 0, CLEAR_NUMBER = 1, CLEAR_WORLD = 2 };

// A map cell from a file may lie anywhere: the marker must stay on the map.
int ClampCell(int n, int nSize) { return std::max(0, std::min(n, nSize - 1)); }

}  // namespace

namespace {
int WaitOnPauseThread(cStageScene& scene) {
  return scene.Program().RunOnPauseThread([&scene] { return WaitLoop(scene); });
}
}  // namespace

int (*PauseLoopRunner)(cStageScene& scene) = WaitOnPauseThread;

void PauseGame(cStageScene& scene, int nKind, int bKeyWait, int nTime, int nChain) {
  scene.SetPause(nKind, bKeyWait, nTime, nChain);
  PauseLoopRunner(scene);
}

int StageClearBody(cStageScene& scene, cCharaBase&, const cEdCommand& c) {
  switch (CommandParam(c, 0)) {
    case CLEAR_NEXT:
      scene.m_End.SetNextStage(StoryData.m_nSeriesNo + 1);
      break;
    case CLEAR_NUMBER:
      scene.m_End.SetNextStage(CommandParam(c, 1));
      break;
    default:
      scene.m_End.SetNextStage(0);
      break;
  }
  if (CommandParam(c, 2)) {
    StoryData.m_nMapX = ClampCell(CommandParam(c, 3), WorldMap.m_nWidth);
    StoryData.m_nMapY = ClampCell(CommandParam(c, 4), WorldMap.m_nHeight);
    StoryData.m_nMapDir = 0;
  }
  return 1;
}

void CmdStageClear(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  if (!FirstStep(cmd)) return;
  scene.m_nPending = StageClearBody(scene, chara, *cmd.m_lpCommand);
}

int GameWaitBody(cStageScene& scene, cCharaBase&, const cEdCommand& c) {
  const int nFrames = CommandParam(c, 0) * 6;
  scene.Live().Messages().emplace_back(scene, MSG_NONE, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, MSG_TIMED, nFrames, 1, 0, 0, 0);
  const cMessageWindow* lpWait = &scene.Live().Messages().back();
  PauseGame(scene, PAUSE_WAIT, 0, nFrames, 0);
  // The loop's drawing may already have dropped the finished window.
  scene.Live().Messages().remove_if([lpWait](const cMessageWindow& w) { return &w == lpWait; });
  return 0;
}

void CmdGameWait(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  if (!FirstStep(cmd)) return;
  GameWaitBody(scene, chara, *cmd.m_lpCommand);
}

int GetItemBody(cStageScene& scene, cCharaBase&, const cEdCommand& c) {
  if (scene.Player().empty()) return 0;
  const cCheckedVector<cEdItem>& palette =
      CommandParam(c, 0) == 0 ? CommonPaletteData.m_vItems : LoadedStage.m_vPalItems;
  const cEdItem* lpRecord = CheckedElement(palette, CommandParam(c, 1));
  if (!lpRecord) return 0;
  // The record is handed over as an item that is present wherever the hero is.
  cEdItem record = *lpRecord;
  cItem item;
  item.Setup(scene, 0, record, 1);
  const int nResult = ApplyItem(scene, &item, scene.Player()[0]);
  // 0 goes on; it never takes back an end another command asked for in this step.
  if (nResult != 0) scene.m_nPending = nResult;
  return 0;
}

void CmdGetItem(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  if (!FirstStep(cmd)) return;
  GetItemBody(scene, chara, *cmd.m_lpCommand);
}
