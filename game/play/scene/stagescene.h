// The stage play scene: the state machine of one stay on a stage and the simulation
// steps of its frames. The play objects reach the running scene through StageScene.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "common/checked.h"
#include "common/cursorstack.h"
#include "game/play/contact/stagegrid.h"
#include "game/play/draw/effectrunner.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/move/shot.h"
#include "game/play/objects/effectobject.h"
#include "game/play/objects/message.h"
#include "game/play/scene/currentregister.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/scrollaxis.h"
#include "game/play/scene/stageclocks.h"
#include "game/play/scene/stageend.h"
#include "game/play/scene/waitloop.h"
#include "game/seam/program.h"

class cCharaBase;
class cChara;
class cContactShot;
class cEdCommand;
class cEdStageSettings;
class cEdSystem;
class cItem;
class cPlayer;
class cShot;
class cStoryData;

enum {
  STAGE_VARIABLES = 255,
  RANK_KINDS = 5,
  STAGE_GROUPS = 60,
  LIFE_UNLIMITED = 2147483647
};

// States of the stage scene; -1 until Init has run.
enum {
  STAGE_INIT = -1,
  STAGE_FADEIN = 0,
  STAGE_STARTWAIT = 1,
  STAGE_PLAYFRAME = 2,
  STAGE_PAUSEMENU = 3,
  STAGE_STAGEEND = 4,
  STAGE_RETRYMENU = 5,
  STAGE_GAMEOVER = 6,
  STAGE_EXIT = 7
};

// Pending results of the flow commands.
enum { PENDING_NONE = 0, PENDING_FINISH = 1, PENDING_DIE = 2 };

// The game's state the scene plays in; the game program's wrapper fills it each frame and
// takes the requests back. What the scene asks of the program is its cProgram.
struct cStageContext {
  int nGameMode = 0;       // 0 story, 1 challenge, 2 free, 3 replay
  int nStartKind = 0;      // the title's start kind; 4 replay
  int nPreviousKind = -1;  // the scene kind before this stay
  int bTestPlay = 0;       // a stage test play: the game was given a stage file at start
  int bStartedByEditor = 0;  // the editor started the game (a stage's or the whole game's test play)
  int nFadeLength = 0;
  int nFrameRate = 60;       // written by the scene
  int nNextScene = -1;       // requested next scene kind
  int nTitleRow = 0;         // the title cursor row to show on return
  int bLeave = 0;            // Exit has faded out: the manager switches scenes
};

class cStageScene {
 public:
  // The scene becomes the current one; the settings, system data and common variables
  // stay with their owners, and every request to the program goes to program.
  cStageScene(cEdStageSettings& settings, const cEdSystem& system, std::vector<int32_t>& commonVars,
              cProgram& program);
  virtual ~cStageScene();
  cStageScene(const cStageScene&) = delete;
  cStageScene& operator=(const cStageScene&) = delete;

  // Whether the block of a stage cell is ground for the character: its grid cell is
  // not passable for the character's side.
  bool IsGroundCell(int nCol, int nRow, const cCharaBase& chara);
  // Whether the block at a cell index (column + (row << pitch shift)) stops a shot of the
  // faction. Inline: every shot asks it of its corner cells every step.
  bool ShotBlockedAt(int nIndex, int nFaction) { return m_Grid.ContactAt(*this, nIndex, nFaction) != 0; }
  // The contact value of the grid cell nIndex for an object of side nSide. Inline: the
  // block scans ask it of many cells every step.
  int GetBlockContact(int nIndex, int nSide) { return m_Grid.ContactAt(*this, nIndex, nSide); }
  // Takes a shot out of its side list and the shot list and destroys it.
  void EraseShot(cContactShot* lpShot) { m_Live.EraseShot(lpShot); }

  int Steps() const;
  double DSteps() const;
  double GravityPerStep() const;
  double MaxSpeedPerStep() const;
  // Steps of one tenth of a second.
  int RepeatPeriod() const { return 6 * Steps(); }
  // The axis's auto-scroll step, 0 while the view stands at a limit.
  double AutoStep(int nAxis) const { return m_Scroll[nAxis].AutoStep(); }
  // Switches the axis's automatic scroll; the speed is in tenths of a dot per frame.
  void SetAutoScroll(int nAxis, int bOn, int nSpeed);
  // Rebuilds the limited-sight mask around the hero; nothing without a hero.
  void BuildSightMask();
  // The pause state a pausing command hands to the pause loop.
  void SetPause(int nKind, int bKeyWait, int nTime, int nChain);
  // 1 when the character's box overlaps a block cell solid for it or a solid character.
  int OverlapsSolid(const cCharaBase& chara);
  // Starts the screen colour change the command describes.
  void SetScreenColour(const cEdCommand& command);

  // The frame: Init once (state -1), then the handler of the state.
  void Run();
  void Init();
  void FadeIn();
  void StartWait();
  void PlayFrame();
  void PauseMenu();
  void StageEndFrame();
  void RetryMenu();
  void GameOver();
  void Exit();

  // One simulation step (index 1-based): 0 go on, 1 the frame ends undrawn.
  int SimulationStep(int nIndex);
  // The end of the hero's death animation: restart, retry menu or game over.
  void EndHeroDeath();
  // Sound 8 and the hero's death; 1 when that finished the stage (state 4 set).
  int HeroDies();
  // The stage result and state 4.
  void FinishAndEnd();

  void RequestMusic(int nNumber, int bLoop);

  // The live stage's set-up.
  void SetStage(int bRestart, int bMusic);
  void ResetStageCounters();
  static int UseLife(cStoryData& story, int bTestPlay);
  void BuildShotMask();

  // Operations around the steps.
  int CheckPauseKey();
  void StepPrologue();
  int CheckHPAfterStatusChange();
  int ApplyBlockAction(cPlayer& hero);
  int ApplyBlockItem(cPlayer& hero);

  // Takes a character out of every list and link the rules read at once: its side list,
  // the block characters, the aims at it and its own, homing shots, riders and the
  // current pointers. Outside a walk of the character list it is freed too; inside one
  // it stays in the list marked (m_bRemoveRequest), every walk passes over it, and the
  // outermost walk frees it as it closes. Returns the node after it.
  std::list<cChara>::iterator EraseChara(cChara* lpChara);
  // Takes a shot out of its side list and erases it; returns the node after it.
  std::list<cShot>::iterator EraseShot(std::list<cShot>::iterator it) { return m_Live.EraseShot(it); }

  // The scene's heroes, characters and items, and the lists around them.
  cLiveObjects& Live() { return m_Live; }
  const cLiveObjects& Live() const { return m_Live; }
  cLiveObjects::cPlayers& Player() { return m_Live.Player(); }
  const cLiveObjects::cPlayers& Player() const { return m_Live.Player(); }
  cLiveObjects::cCharas& CharaList() { return m_Live.CharaList(); }
  const cLiveObjects::cCharas& CharaList() const { return m_Live.CharaList(); }
  cLiveObjects::cItems& ItemList() { return m_Live.ItemList(); }
  const cLiveObjects::cItems& ItemList() const { return m_Live.ItemList(); }

  // What the stage asks of the program around it: sounds, music, threads, the main window.
  cProgram& Program() const { return *m_lpProgram; }

  cProgram* m_lpProgram;
  cEdStageSettings& m_Settings;
  const cEdSystem& m_System;
  std::vector<int32_t>& m_vCommonVars;
  cStageContext m_Context;

  int32_t m_nState = STAGE_INIT;
  int32_t m_nStepCounter = 0;  // the state's own frame counter
  int32_t m_nSavedState = 0, m_nSavedStepCounter = 0;
  int32_t m_nPending = PENDING_NONE;
  int32_t m_bInitFailed = 0;
  int32_t m_bAssetsMade = 0;  // the stage's surfaces exist: the scene releases them

  cScrollAxis m_Scroll[2];  // horizontal, vertical

  // Set by the main window as it closes, read by the pause and game threads.
  std::atomic<int32_t> m_bQuit{0};
  cCursorStack m_Cursor;  // the menus' cursor: column, row, x, y

  cStageClocks m_Clocks;
  cCheckedVector<int32_t, CLOSE_POST> m_vShotMask;

  // What the running flow command belongs to.
  cCurrentRegister m_Current;

  int32_t m_nSeed = 0;
  int32_t m_bInputLatch = 0;
  // A status change left a character other than the executing one at HP 0 or less:
  // the play step runs its death sweep.
  int32_t bDeathCheck = 0;
  cCheckedVector<int8_t, CLOSE_POST> m_vGroups;
  cCheckedVector<int32_t, CLOSE_POST> m_vStageVars;
  int32_t m_nMeasuredFrameRate = 0;
  int32_t m_nNextCharaId = 0, m_nNextItemId = 0, m_nNextObjectId = 0;
  int32_t m_bAutoVanish[3] = {};  // non-block enemies, block enemies, items
  std::vector<int32_t> m_vToggledCells;
  int32_t m_nResultsShown = 0;

  // The run's stage score and lives, kept by the story data; the stage points these at
  // them. Unset, they read 0 and take no writes.
  int32_t* m_lpScore = nullptr;
  int32_t* m_lpLives = nullptr;
  cEffectRunner m_ScreenEffect{EFFECT_OF_SCREEN};
  cStageGrid m_Grid;
  // Stage end and waits; the stage end's data takes the result of the stage.
  cStageEndData m_End;
  cWaitRecord m_Wait;
  cScreenColour m_ScreenColour;
  int32_t m_nItemChain = 0;           // an item's messages continue one conversation
  std::vector<int32_t> m_vBackShown;  // per background of the stage

 private:
  cLiveObjects m_Live;

  // The named steps of SetStage, in its order.
  void ClearLiveObjects();
  void ReadReplayAgain();
  void SeedPlay(bool bReplay);
  void StartStageMusic(int bMusic);
  // The scroll axes and the block grid; false when the stage cannot be laid out.
  bool LayOutStage();
  void PlaceHero(int nHero);
  void CentreViewOnHero();
  void PlaceCharasAndItems();
  void ClearShownObjects();
  void ResetStageClocks(bool bReplay);
  void ResetInputs();
  void FireStartTriggers();

  // The passes of a step; 1 ends the frame.
  int BlockCharaPass();
  int HeroPass();
  int CharaPass();
  void AutoVanishPasses();
  int CharaDeathAfterFlows(cChara& c, bool& bErased, std::list<cChara>::iterator& next);
  // The end of a character's move in a pass: its death rule, its vanishing or the decay
  // of its knock-back; 1 ends the frame.
  int EndCharaMove(cChara& c, bool bDies, bool bVanish, std::list<cChara>::iterator& next);
  // Menu rows: the cursor moves over nRows with the cursor sound; the decided row or -1,
  // -2 on cancel.
  void PlaceMenuCursor(int nFirst, int nRows, int nRow);
  int MenuInput(int nFirst, int nRows);
  void DrawMenu(int nFirst, int nRows);
};

// While one lives the character list is being walked: a character removed meanwhile is
// only marked, and the outermost walk frees the marked ones as it closes, so that no walk
// holds a freed node. The simulation step, the drawing of the characters and the set-up's
// first triggers each open one; outside them a removal frees at once.
class cCharaWalk {
 public:
  explicit cCharaWalk(cStageScene& scene) : m_Live(scene.Live()) { ++m_Live.m_nCharaWalks; }
  ~cCharaWalk() {
    if (--m_Live.m_nCharaWalks == 0 && m_Live.m_nRemovedCharas != 0) m_Live.FreeRemovedCharas();
  }
  cCharaWalk(const cCharaWalk&) = delete;
  cCharaWalk& operator=(const cCharaWalk&) = delete;

 private:
  cLiveObjects& m_Live;
};

// The surface table rows of the stage: 2..47, 49..51 and 55..68.
enum { STAGE_SURFACE_ROWS = 63 };
extern const int kStageSurfaceRows[STAGE_SURFACE_ROWS];

// The scene being played, null outside stage play.
// Test-only: hands a scene another program for the scope's lifetime, and its own back
// when the scope ends, however the test ends.
class cStageProgramScope {
 public:
  cStageProgramScope(cStageScene& scene, cProgram& program) : m_Scene(scene), m_lpPrevious(scene.m_lpProgram) {
    scene.m_lpProgram = &program;
  }
  ~cStageProgramScope() { m_Scene.m_lpProgram = m_lpPrevious; }
  cStageProgramScope(const cStageProgramScope&) = delete;
  cStageProgramScope& operator=(const cStageProgramScope&) = delete;

 private:
  cStageScene& m_Scene;
  cProgram* m_lpPrevious;
};

extern cStageScene* StageScene;

bool CheckBlockAppearance(cStageScene& scene, cStageCell& cell);
bool CheckCharaAppearance(cStageScene& scene, cChara& chara);
bool CheckItemAppearance(cStageScene& scene, cItem& item);
