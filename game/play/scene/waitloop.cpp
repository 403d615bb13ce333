/*
 * Runs two blocking frame loops that take messages, pace frames, read input and redraw the still
 * stage. WaitLoop lets WaitPass work down the scene's m_Wait record each frame, until a count, a
 * key or a quit message ends it. RankingLoop keeps no record: it reads the shared Input and ends
 * on decide or a quit message. Both return 0 at once when the program offers no loop services.
 */
#include "game/play/scene/waitloop.h"

#include "common/hooks.h"
#include "game/data/globals.h"
#include "game/data/systemdata.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/input/input.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/program.h"

namespace {
enum { QUIT_GRACE_MS = 2000, SOUND_DECIDE = 1, SOUND_MESSAGE_END = 12, SOUND_GENRE = 6 };

// What one pass of the wait does after the input was read.
enum { PASS_DRAW, PASS_SKIP, PASS_END };

int WaitPass(cStageScene& s, cInput& p1) {
  cWaitRecord& w = s.m_Wait;
  // Keys are not looked at during these lead frames, so a press in them is lost.
  if (w.nFramesLeft > 0) {
    --w.nFramesLeft;
    return PASS_DRAW;
  }
  if (w.bKeyWait) {
    // A decide key that was already down one entry back does not count; it must be released and
    // pressed anew.
    if (p1.GetPastValue(CHANNEL_BUTTONS, 1) & BUTTON_DECIDE) return PASS_DRAW;
    if (p1.m_wButtons & BUTTON_DECIDE) {
      s.Program().Sound(w.nKind == 1 ? SOUND_MESSAGE_END : SOUND_DECIDE);
      s.m_bInputLatch = 1;
      return PASS_END;
    }
    return PASS_DRAW;
  }
  // The count drops before the test: 3 draws three frames and ends on the fourth pass, 0 ends on
  // the first.
  return --w.nCount < 0 ? PASS_END : PASS_DRAW;
}
}  // namespace

int WaitLoop(cStageScene& s) {
  cLoopServices* lpLoops = s.Program().Loops();
  if (s.m_bQuit || !lpLoops) return 0;
  cLoopServices& io = *lpLoops;
  // The wait reads its own copy, so the stage's key histories go on where they stopped.
  cCheckedVector<cInput, CLOSE_POST> inputs(Input);
  cInput& p1 = inputs.At(0);
  p1.ClearHistory();
  p1.ResetRuns();
  p1.ClearDirs();
  p1.ClearButtons();
  bool quitNoted = false;
  uint32_t quitTime = 0;
  for (;;) {
    const int msg = io.TakeMessage();
    if (msg == LOOP_QUIT_MESSAGE) {
      // The quit is the close's: the stage, waiting for this loop, takes it from here.
      s.m_bQuit = 1;
      break;
    }
    if (msg != LOOP_NO_MESSAGE || !io.IsActive()) continue;
    // After a quit noted elsewhere, nothing is drawn or counted any more. The loop waits for the
    // quit message and, after 2000 ms, posts it itself.
    if (s.m_bQuit) {
      if (!quitNoted) {
        quitNoted = true;
        quitTime = io.Now();
      } else if (io.Now() - quitTime >= QUIT_GRACE_MS) {
        io.PostQuit();
      }
      continue;
    }
    io.PaceFrame();
    if (!io.RestoreSurfaces()) CloseMainWindow(CLOSE_POST);
    io.ReadInput(inputs);
    p1.PushHistory();
    p1.LatchButtons(0);
    // Such a frame is neither drawn nor taken off the wait.
    if (io.CheckReplaySaveKeys()) continue;
    const int pass = WaitPass(s, p1);
    if (pass == PASS_END) break;
    DrawStage(s, 0, 1, 0, 1);
    io.Present();
  }
  return 1;
}

int RankingLoop(cStageScene& s, int nMode) {
  cLoopServices* lpLoops = s.Program().Loops();
  if (!lpLoops) return 0;
  cLoopServices& io = *lpLoops;
  StoryData.StepRankGenre(nMode, 0);
  cInput& p1 = Input.At(0);
  for (;;) {
    const int msg = io.TakeMessage();
    if (msg == LOOP_QUIT_MESSAGE) break;
    if (msg != LOOP_NO_MESSAGE || !io.IsActive()) continue;
    io.PaceFrame();
    if (!io.RestoreSurfaces()) CloseMainWindow(CLOSE_POST);
    io.ReadInput(Input);
    p1.LatchButtons(0);
    p1.KeyRepeat();
    if (p1.m_wButtons & BUTTON_DECIDE) break;
    if ((p1.m_wButtons & BUTTON_GENRE) && CountRankGenres(nMode) >= 2) {
      s.Program().Sound(SOUND_GENRE);
      StoryData.StepRankGenre(nMode, 1);
    }
    DrawStage(s, 0, 1, 0, 1);
    // Read after the genre key was handled, so a new genre shows in the same frame.
    const int genre = StoryData.m_nRankGenre;
    const int place = s.m_End.RankPlace(genre);
    DrawRanking(RankingSet, &sdBackBuffer, 184, 64, genre, place, nMode);
    io.Present();
  }
  // The key and the quit message both lead here, so the sound plays either way.
  s.Program().Sound(SOUND_DECIDE);
  return 1;
}
