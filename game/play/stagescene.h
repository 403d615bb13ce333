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

class cCharaBase;
class cChara;
class cEdStageSettings;
class cEdSystem;
class cRunningCommand;
class cRunningFlow;
class cEdCommand;
class cShot;

// What the pause loop shows and how it ends: kind 0 wait, 1 message, 2 effect, 3 picture.
struct WAITRECORD {
  int32_t nKind = 0;
  int32_t nFramesLeft = 0;  // shown before counting or waiting for the key
  int32_t bKeyWait = 0;
  int32_t nCount = 0;       // frames when not waiting for the key
  int32_t nExtra = 0;
};
enum { PAUSE_WAIT = 0, PAUSE_MESSAGE = 1, PAUSE_EFFECT = 2, PAUSE_PICTURE = 3 };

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
  // The pause state a pausing command hands to the pause loop.
  void SetPause(int nKind, int bKeyWait, int nTime, int nChain);
  // 1 when the character's box overlaps a block cell solid for it or a solid character.
  virtual int OverlapsSolid(const cCharaBase& chara) const { return 0; }
  // Starts the screen colour change the command describes.
  void SetScreenColour(const cEdCommand& command);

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
  // Requests of the commands to the play step.
  int32_t m_nEndRequest = 0;  // 1: the stage ends at the end of the step
  int32_t m_nNextStage = 0;
  int32_t m_bClosing = 0;     // the game is being closed while the pause loop runs
  int32_t m_nShotSerial = 0;  // id of the next shot or sword
  int32_t m_nItemChain = 0;   // an item's messages continue one conversation
  WAITRECORD m_Wait;
  std::list<cShot>* m_lpShotList = nullptr;
  std::list<cMessageWindow> m_MessageList;
  std::list<cEffectObject> m_EffectList;
  std::list<cPictureObject> m_PictureList;
  std::vector<int32_t> m_vBackShown;  // per background of the stage
  // The characters of each faction; entries point into the character list.
  std::vector<cChara*> m_vFactionCharas[PLAY_FACTIONS];
};

// Stores the loop switch for the stage's music and starts music nNumber (0 stops it).
void RequestStageMusic(int nNumber, int bLoop);

// The scene being played, null outside stage play.
extern cStageScene* StageScene;
