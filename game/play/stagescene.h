// The stage scene as the play objects see it: the live stage's settings, the two scroll
// axes, the current character, flow and command, and the stage's own variables. The
// stage play scene builds on this class; one scene exists while a stage is played.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "common/checked.h"
#include "game/play/effectrunner.h"
#include "game/play/shot.h"

class cCharaBase;
class cChara;
class cContactShot;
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

enum { STAGE_VARIABLES = 255, PLAY_FACTIONS = 8, RANK_KINDS = 5 };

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
  // Whether the block at a cell index (column + (row << pitch shift)) stops a shot of the
  // faction. Without a block layer nothing does.
  virtual bool ShotBlockedAt(int nIndex, int nFaction) const { return false; }
  // The contact value of the grid cell nIndex for an object of side nSide; the stage's
  // cell grid answers. Without a grid nothing is in the way.
  virtual int GetBlockContact(int nIndex, int nSide) const { return 0; }
  // Takes a shot out of its side list and the shot list and destroys it.
  virtual void EraseShot(cContactShot* lpShot) {}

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
  // 0 none, 1 the stage is finished, 2 the hero dies: left by flow commands.
  int32_t m_nPending = 0;
  int32_t m_nState = -1;
  // The live shots of each side, in list order.
  using cShotSides = cCheckedVector<std::list<cContactShot*>, CLOSE_POST>;
  cShotSides m_vShotSides = cShotSides(PLAY_FACTIONS);
  // Per step of a frame: whether shots are checked against characters in it.
  cCheckedVector<int32_t, CLOSE_POST> m_vShotMask;
  // The places the stage's values take in the rankings (-1 none), and those values.
  int32_t m_anRankPos[RANK_KINDS] = {-1, -1, -1, -1, -1};
  int32_t m_anRankValue[RANK_KINDS] = {};
  int32_t m_bRankRegistered = 0;
  int32_t m_nResultsShown = 0;
  // The characters of each faction; entries point into the character list.
  std::vector<cChara*> m_vFactionCharas[PLAY_FACTIONS];
  // The live shots and swords; m_vShotSides holds per faction the shots among them.
  ShotList m_Shots;
  int32_t m_nNextCharaId = 0, m_nNextItemId = 0, m_nNextObjectId = 0;
  // Cells a toggling block summon has changed.
  std::vector<int32_t> m_vToggledCells;
};

// The scene being played, null outside stage play.
extern cStageScene* StageScene;
