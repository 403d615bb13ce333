// The stage scene as the play objects see it: the live stage's settings, the two scroll
// axes, the current character, flow and command, and the stage's own variables. The
// stage play scene builds on this class; one scene exists while a stage is played.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "common/checked.h"
#include "game/play/effectobject.h"
#include "game/play/effectrunner.h"
#include "game/play/message.h"
#include "game/play/stageend.h"
#include "game/play/waitloop.h"

class cCharaBase;
class cChara;
class cEdStageSettings;
class cEdSystem;
class cRunningCommand;
class cRunningFlow;

// One scroll axis: the view's position on the stage and the limits around it.
struct cScrollAxis {
  double m_dPos = 0;          // left (top) edge of the view, dots
  int32_t m_bAtLimit = 0;     // the last clamp pinned the view at a limit
  int32_t m_nAxis = 0;
  int32_t m_nView = 0;        // 640 or 480
  int32_t m_nLower = 0;       // the view stays within [lower, upper]
  int32_t m_nUpper = 0;
  int32_t m_nStageStart = 0;  // the stage's playing range
  int32_t m_nStageEnd = 0;
  int32_t m_nMargin = 0;      // cells before the stage's first cell: the block origin
  int32_t m_nOuter = 0;       // play area from 0 to here, dots
  int32_t m_nCells = 0;       // cells along the axis, both margins included
  int32_t m_nPitch = 0;
  int32_t m_nShift = 0;
  double m_dAutoSpeed = 0;    // dots per step
};

enum { STAGE_VARIABLES = 255, PLAY_FACTIONS = 8 };

class cStageScene {
 public:
  // The scene becomes the current one; the settings, system data and common variables
  // stay with their owners.
  cStageScene(cEdStageSettings& settings, const cEdSystem& system, std::vector<int32_t>& commonVars);
  virtual ~cStageScene();
  cStageScene(const cStageScene&) = delete;
  cStageScene& operator=(const cStageScene&) = delete;

  // Whether the block of a stage cell is ground for the character. The block layer is the
  // stage's; without one nothing is ground.
  virtual bool IsGroundCell(int nCol, int nRow, const cCharaBase& chara) const { return false; }

  int Steps() const;
  double DSteps() const;
  double GravityPerStep() const;
  double MaxSpeedPerStep() const;
  // Steps of one tenth of a second.
  int RepeatPeriod() const { return 6 * Steps(); }
  // The axis's auto-scroll step, 0 while the view stands at a limit.
  double AutoStep(int nAxis) const;
  // Switches the axis's automatic scroll; the speed is in tenths of a dot per frame.
  void SetAutoScroll(int nAxis, int bOn, int nSpeed);
  // Rebuilds the limited-sight mask around the hero. The mask is drawing's; without it
  // there is nothing to rebuild.
  virtual void BuildSightMask() {}
  void ClearCurrent();

  cEdStageSettings& m_Settings;
  const cEdSystem& m_System;
  std::vector<int32_t>& m_vCommonVars;

  cScrollAxis m_Scroll[2];
  int32_t m_bAutoScroll[2] = {};

  // The simulation step within the drawn frame, 0 to steps per frame - 1.
  int32_t m_nFrameStep = 0;

  cCharaBase* m_lpCurChara = nullptr;
  cRunningFlow* m_lpCurFlow = nullptr;
  cRunningCommand* m_lpCurCommand = nullptr;

  cCheckedVector<int32_t, CLOSE_POST> m_vStageVars;
  int32_t m_nTimeLeft = 0;  // 0..999
  int32_t m_bNoTimeLimit = 0;
  // The run's stage score and lives, kept by the story data; the stage points these at
  // them. Unset, they read 0 and take no writes.
  int32_t* m_lpScore = nullptr;
  int32_t* m_lpLives = nullptr;
  // A status change left a character other than the executing one at HP 0 or less:
  // the play step runs its death sweep.
  int32_t bDeathCheck = 0;
  cEffectRunner m_ScreenEffect{EFFECT_OF_SCREEN};
  // The characters of each faction; entries point into the character list.
  std::vector<cChara*> m_vFactionCharas[PLAY_FACTIONS];

  // Stage end, waits and the stage's own frame loops.
  cStageEndData m_End;
  cWaitRecord m_Wait;
  int32_t m_bQuit = 0;        // the program is closing
  int32_t m_bInputLatch = 0;  // held buttons of player 1 count once released
  int32_t m_nPlayClock = 0;   // hundredths of a second
  // The program's services to the loops; the scene's owner sets them.
  cLoopServices* m_lpLoop = nullptr;
  std::list<cMessageWindow> m_Messages;
  std::list<cEffectObject> m_Effects;
};

// The scene being played, null outside stage play.
extern cStageScene* StageScene;
