/*
 * Runs one frame of the stage-end screen: keys first, then the test for leaving, then the drawing.
 * Counter A ties these together: StageEnd clears it at step 0, DrawClearCaption raises it, and at
 * LEAVE_COUNT the screen may leave or show the ranking result. On leaving, CarryOver picks the
 * next scene, which is kept in the scene's end record.
 */
#include "common/sjis.h"
#include "game/data/globals.h"
#include "game/play/draw/imagesource.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/input/input.h"
#include "game/play/scene/stageend.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/input.h"
#include "game/seam/program.h"
#include "game/seam/surfaces.h"
#include "game/seam/text.h"
#include "model/stage_settings.h"

namespace {
enum {
  SOUND_DECIDE = 1,
  SOUND_PAUSE = 4,
  TERM_F3_TO_REGISTER = 27,
  CAPTION_X = 256,
  CAPTION_Y = 192,
  CAPTION_COMB = 100
};

// Counter A gains 4 a frame: the stripe argument falls from 96 to 4 over 24 frames, the 25th draws
// the caption whole, and the 50th reaches 200. Without a clear image it jumps to 200 at once.
void DrawClearCaption(cStageScene& s) {
  cStageClocks& k = s.m_Clocks;
  if (!s.m_Settings.m_bClearImage) {
    k.SetCounterA(LEAVE_COUNT);
    return;
  }
  // Past the leaving count nothing reads it further; it must not overflow on a long stay.
  if (k.CounterA() < LEAVE_COUNT) k.SetCounterA(k.CounterA() + 4);
  const int a = k.CounterA();
  DDSURFACEDATA* word = DDTableSurface(SURF_WORD);
  if (a < CAPTION_COMB)
    DDBltStripe(&sdBackBuffer, CAPTION_X, CAPTION_Y, 128, 32, 4, CAPTION_COMB - a, word, 0, 64, BLT_KEYED, 0);
  else
    DDBltFast(&sdBackBuffer, CAPTION_X, CAPTION_Y, 128, 32, word, 0, 64, BLT_KEYED);
}
}  // namespace

int StageEnd(cStageScene& s, int& nStep) {
  cStageEndData& e = s.m_End;
  const bool noWait = s.m_Settings.m_bNoClearWait != 0;
  const int kind = OptionData.m_nEntryKind;
  // Kinds 0 and 1 register when F3 is pressed; with the others a ranked result registers as the
  // player leaves.
  const bool byKey = kind == 0 || kind == 1;
  if (!noWait) {
    // The pause menu comes back to this screen as it was.
    if (IsKeyDown(KEY_SPACE)) {
      s.Program().Sound(SOUND_PAUSE);
      s.m_nSavedState = STAGE_STAGEEND;
      // Saved before nStep is zeroed for the pause menu; a saved 1 keeps counter A from being
      // cleared again on return.
      s.m_nSavedStepCounter = nStep;
      nStep = 0;
      return STAGE_PAUSEMENU;
    }
    if (cLoopServices* lpLoops = s.Program().Loops()) lpLoops->CheckReplaySaveKeys();
    if (byKey && IsKeyDown(KEY_F3)) RegisterRanking(s);
  }
  if (nStep == 0) {
    s.m_Clocks.SetCounterA(0);
    nStep = 1;
  }
  cInput& p1 = Input.At(0);
  p1.LatchButtons(0);
  p1.KeyRepeat();
  if (s.m_Clocks.CounterA() >= LEAVE_COUNT && (noWait || (p1.m_wButtons & BUTTON_DECIDE))) {
    if (!noWait) {
      if (e.Ranked() && !byKey)
        RegisterRanking(s);
      else
        s.Program().Sound(SOUND_DECIDE);
    }
    // Comes after registration, because CarryOver may already load the next stage of a series.
    e.SetNextScene(CarryOver(s));
    s.m_Clocks.SetCounterA(0);
    nStep = 0;
    return STAGE_EXIT;
  }
  if (!noWait && !e.Registered() && e.Ranked() && byKey) {
    DrawStage(s, 0, 1, 0, 0);
    const char* text = SystemData.m_vstrTerms.At(TERM_F3_TO_REGISTER).GetStr();
    // Centres the text on x 320 at 8 pixels per half character: 10 characters start at 240.
    FontDrawF(FONT_MIDDLE, &sdBackBuffer, 320 - CountTextChars(text) * 8, 456, "%s", text);
  } else {
    DrawStage(s, 0, 1, 0, 1);
  }
  DrawClearCaption(s);
  if (s.m_Clocks.CounterA() >= LEAVE_COUNT && ModeHasRankings(s) && !noWait)
    DrawStageResult(&sdBackBuffer, 336, 224, e.RankPlaces(), e.RankValues(), s.m_Settings.m_vRanking,
                    s.m_Context.nGameMode, s.m_Context.bTestPlay);
  return STAGE_STAGEEND;
}
