// A flow while the stage runs: which of its commands have begun, run or finished, and
// the state the command bodies keep between steps.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "common/checked.h"
#include "model/behaviour_flow.h"

class cCharaBase;
class cEdCommand;
class cEdFlow;
class cEdKeyCond;
class cEdMove;
class cStageScene;

struct PLAYPOINT {
  double x, y;
};

class cRunningCommand {
 public:
  cEdCommand* m_lpCommand = nullptr;  // in the character's own definition
  int32_t m_bDone = 0;
  int32_t m_nDuration = 0;   // steps
  int32_t m_nRemaining = 0;  // 0: not begun
  int8_t m_cDirection = 0;   // the move's direction choice (circle: rotation)
  int32_t m_nTargetX = 0, m_nTargetY = 0;
  double m_dSpeed = 0;       // dots per step (circle: degrees per step; jump: the jump speed)
  int32_t m_nAngle = 0;
  int32_t m_nRadius = 0;     // circle radius, or the homing delay in steps
  int32_t m_nStartAngle = 0, m_nEndAngle = 0;
  std::deque<PLAYPOINT> m_Queue;
  double m_dVX = 0, m_dVY = 0;
  int32_t m_nTurn = 0;       // TURN_*
  int32_t m_nStepCount = 0;
  int32_t m_bBegun = 0;
  double m_dWorkA = 0, m_dWorkB = 0;
  double m_dMaxSpeed = 0;
  int32_t m_nLastFacing = 0;
  int32_t m_bJumpStarted = 0;

  void Reset();
  // 1 when the command has finished.
  int Step(cStageScene& scene);
  // The move's time, speed and distance brought together by its time-speed setting.
  void ConvertTimeSpeed(const cEdCommand& command, int nClone);
  // The move record, null for a command without one.
  const cEdMove* Move() const { return m_lpCommand ? m_lpCommand->m_pMove.get() : nullptr; }
};

enum { TURN_NONE = 0, TURN_LEFT = 1, TURN_RIGHT = 2 };

// A command's animation, started early so that it reaches its stop frame when the
// command begins.
struct ANIMCUE {
  int32_t nStart;   // flow step at which it starts
  int32_t nAnime;   // Anime database element
  int32_t nOffset;  // frames already past at the start
  int32_t nLength;  // frames up to the stop frame
  int32_t nBaseTime;
  int32_t bLoop;
};

class cRunningFlow {
 public:
  int32_t m_nIndex = 0;
  int32_t m_nSerial = 0;
  cEdFlow* m_lpFlow = nullptr;  // in the character's own definition
  int32_t m_bLatched = 0;       // the conditions held once
  std::vector<const cEdKeyCond*> m_vKeyConds;
  int32_t m_bKeyHeld = 0;
  cCheckedVector<cRunningCommand, CLOSE_POST> m_vCommands;
  std::vector<ANIMCUE> m_vCues;
  int32_t m_bRunning = 0;
  int32_t m_bPaused = 0;
  int32_t m_bStopped = 0;  // for good
  int32_t m_bPendingDelete = 0;
  int32_t m_nCurrent = 0;
  int32_t m_nIdleSteps = 0;
  int32_t m_nInputDir = 0;
  int32_t m_bFired = 0;    // this frame
  int32_t m_bStarted = 0;  // this frame
  int32_t m_bMessageChain = 0;
  int32_t m_bBreak = 0;
  int32_t m_bBeforeStartRun = 0;  // its commands are being run before the stage starts

  // On the scene's current character.
  void Start(cStageScene& scene);
  void End(cCharaBase& chara);
  // 1 when the flow has finished.
  int Step(cStageScene& scene);
  void Pause() { m_bPaused = 1; }
  void Resume() { m_bPaused = 0; }
  void StopForever(cCharaBase& chara);

  // Inline: trigger firing asks every flow of a character several times a step.
  int Trigger() const { return m_lpFlow ? m_lpFlow->m_cTrigger : -1; }
  int Group() const { return m_lpFlow ? m_lpFlow->m_cGroup : 0; }
  // Points the flow and its commands at a definition of the character's own.
  void Link(cEdFlow& flow);
};
