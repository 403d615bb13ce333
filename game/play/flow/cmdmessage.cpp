// The message command: a window with the command's text, and while it pauses the game
// the pause loop waits for the key or for the window's time.
#include "game/play/flow/commands.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/program.h"
#include "model/behaviour_command.h"

namespace {

enum { MP_POSITION = 0, MP_BLOCK_X, MP_BLOCK_Y, MP_OFFSET_X, MP_OFFSET_Y, MP_KEEP, MP_MODE, MP_TIME, MP_PAUSE, MP_VARS };
enum { POS_SELF_FIRST = 1, POS_SELF_LAST = 3, POS_HERO_FIRST = 4, POS_HERO_LAST = 6 };
enum { SOUND_MESSAGE_OPEN = 11 };

}  // namespace

int MessageBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& c, int nChain) {
  if (scene.m_bQuit) return 0;
  const int nPosition = CommandParam(c, MP_POSITION);
  int nSubject = 0;
  if (nPosition >= POS_SELF_FIRST && nPosition <= POS_SELF_LAST) nSubject = chara.m_nId;
  if (nPosition >= POS_HERO_FIRST && nPosition <= POS_HERO_LAST && !scene.Player().empty())
    nSubject = scene.Player()[0].m_nId;
  const int nMode = CommandParam(c, MP_MODE), nFrames = CommandParam(c, MP_TIME) * 6;
  const int bPause = CommandParam(c, MP_PAUSE);
  std::list<cMessageWindow>& messages = scene.Live().Messages();
  messages.emplace_back(scene, MSG_TEXT, c.m_strText.GetStr(), 0, 0, 0, nPosition, CommandParam(c, MP_BLOCK_X),
                        CommandParam(c, MP_BLOCK_Y), CommandParam(c, MP_OFFSET_X), CommandParam(c, MP_OFFSET_Y),
                        CommandParam(c, MP_KEEP), nMode, nFrames, bPause, nSubject, nChain, CommandParam(c, MP_VARS));
  // Shown until the stage ends, a window never holds the game.
  if (!bPause || (nMode != MSG_UNTIL_KEY && nMode != MSG_TIMED)) return 0;
  const cMessageWindow* lpWindow = &messages.back();
  if (nMode == MSG_UNTIL_KEY) {
    scene.SetPause(PAUSE_MESSAGE, 1, 0, nChain);
    if (nChain == 0) scene.Program().Sound(SOUND_MESSAGE_OPEN);
  } else {
    scene.SetPause(PAUSE_MESSAGE, 0, nFrames, nChain);
  }
  PauseLoopRunner(scene);
  // The window gives its text surface back as it goes; the loop may have dropped it.
  messages.remove_if([lpWindow](const cMessageWindow& w) { return &w == lpWindow; });
  return 0;
}

void CmdMessage(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  const cRunningFlow* lpFlow = scene.m_Current.Flow();
  MessageBody(scene, chara, *cmd.m_lpCommand, lpFlow ? lpFlow->m_bMessageChain : 0);
}
