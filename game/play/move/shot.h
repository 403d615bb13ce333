// Shots and swords on the live stage: one object per shot or sword, built from the
// shot record that its command carries and stepped by the stage's play step.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "game/play/contact/contact.h"
#include "game/play/objects/gameobject.h"
#include "model/behaviour_shot.h"
#include "model/behaviour_vocab.h"

class cCharaBase;
class cLiveObjects;
class cStageScene;
struct DDSURFACEDATA;

// Direction codes of the formations.
enum {
  SHOTDIR_LEFT = 2,
  SHOTDIR_RIGHT = 3,
  SHOTDIR_UP = 6,
  SHOTDIR_DOWN = 7,
  SHOTDIR_UP_LEFT = 8,
  SHOTDIR_DOWN_LEFT = 9,
  SHOTDIR_UP_RIGHT = 10,
  SHOTDIR_DOWN_RIGHT = 11
};
enum { SHOT_MOVE_KINDS = 10, SHOT_TILE = 16 };

// The start values of one formation element.
struct SHOTLAUNCH {
  int32_t nClone = 0;
  double dSpeed = 0;  // dots per frame
  int32_t nAngle = 0;
  int32_t nRange = 0;     // hbl
  int32_t nLifetime = 0;  // tenths of a second
  double dVX = 0, dVY = 0;  // dots per frame
  int32_t nCurX = 0, nCurY = 0;
  int32_t nStartX = 0, nStartY = 0;
  int32_t nRowX = 0, nRowY = 0;
  int32_t nColX = 0, nColY = 0;
  int32_t nWidth = 0, nHeight = 0;
  int32_t nScale = 0;
  int32_t nOffX = 0, nOffY = 0;
  int32_t nDir = 0;
};

// The launch offset of a clone; a user facing right (direction 1) mirrors the switched axes.
double GetLaunchOffsetX(const cEdShot& rec, int nClone, int nDir);
double GetLaunchOffsetY(const cEdShot& rec, int nClone, int nDir);

class cShot : public cGameObject, public cContactShot {
 public:
  cShot();
  cShot(const cShot& other) = default;
  cShot& operator=(const cShot& other) = default;
  // Leaves its target's list of incoming shots.
  ~cShot() override;

  void OnScale(int nFactor) override;                  // ScaleHitBox
  void ShiftYForScale(cStageScene& scene, int nNew, int nOld) override;    // OnScaleChange
  void UpdateHitRectX() override;
  void UpdateHitRectY() override;

  void Launch(cStageScene& scene, int nId, cCharaBase& user, int nKind, cEdShot& rec, const SHOTLAUNCH& launch);
  void SplitAccel(const cStageScene& scene, double* lpX, double* lpY, double dx, double dy) const;
  int SetX(const cStageScene& scene);
  void Draw(DDSURFACEDATA* lpDest, int bCurrentOnly);

  // The play step's calls, in its order; 1 from Step or HitsBlock removes the shot.
  int Step(const cStageScene& scene);
  void ShotGravity(const cStageScene& scene) { ApplyGravity(scene); }
  int MoveY(const cStageScene& scene);
  int MoveX(const cStageScene& scene);
  // Only shots leave by the auto-vanish area, and only tested once per drawn frame.
  bool ChecksVanishArea() const { return m_bIsShot != 0; }
  bool OutsideVanishArea(const cStageScene& scene) const;
  int HitsBlock(cStageScene& scene) const;
  int StepSword(const cStageScene& scene);
  void HomeOn(const cStageScene& scene, const cGameObject& target);

  // The character the user aimed at when the shot was launched, while it is on the stage.
  cCharaBase* Target() const;
  void ClearTarget() override { m_nTargetId = -1; }
  bool HasHit(const cCharaBase& chara) const;
  void AddHit(const cCharaBase& chara);
  // The contact rules' view of a shot.
  bool HasHit(const cCharaBase* lpChara) const override { return lpChara && HasHit(*lpChara); }
  void AddHit(cCharaBase* lpChara) override {
    if (lpChara) AddHit(*lpChara);
  }
  cGameObject& ShotBody() override { return *this; }
  const cEdShot& ShotRecord() const override { return m_Rec; }
  int IsSword() const override { return m_bIsShot ? 0 : 1; }

  // Movement handlers' shared start: speed and the step numbers of two distances.
  void StartMovement(const cStageScene& scene, int nDistance1, int nDistance2, int32_t* lpStep1, int32_t* lpStep2);

  int32_t m_nOwnerId = 0;
  int32_t m_bIsShot = 1;
  int32_t m_nRange = 0;
  int32_t m_nLifetime = 0;
  int32_t m_nCount = 0;
  int32_t m_nSwordFrame = 0;
  double m_dAccel = 0;
  double m_dMoveSpeed = 0;
  double m_dShotVX = 0, m_dShotVY = 0;
  int32_t m_bAccelOn = 0;
  int32_t m_nTurnStep = 0, m_nEndStep = 0;
  int32_t m_bMoveDone = 0;
  double m_dWavePhase = 0, m_dSpare = 0, m_dWaveSin = 0, m_dWaveCos = 0;
  double m_dHitLeft = 0, m_dHitTop = 0, m_dHitRight = 0, m_dHitBottom = 0;
  int32_t m_nHitOffX = 0, m_nHitOffY = 0, m_nHitW = 0, m_nHitH = 0;
  int32_t m_nBaseHitOffX = 0, m_nBaseHitOffY = 0, m_nBaseHitW = 0, m_nBaseHitH = 0;
  // Characters already hit and the target, by their id: the stage never gives one id to
  // two characters, so a character removed meanwhile is simply not found again.
  std::vector<int32_t> m_vHitIds;
  cEdShot m_Rec;
  int32_t m_nTargetId = -1;
  // The stage objects it was launched among, where its target and owner are found.
  cLiveObjects* m_lpLive = nullptr;

 private:
  void LeaveTarget();
};

// The scene's shots: element addresses stay put while others come and go, since the
// faction lists and the characters' incoming-shot lists point into it.
typedef std::list<cShot> ShotList;

typedef void (*SHOTMOVEHANDLER)(const cStageScene& scene, cShot& shot);
extern SHOTMOVEHANDLER ShotMoveHandlers[SHOT_MOVE_KINDS];
void MoveAimPlayer(const cStageScene& scene, cShot& shot);
void MoveAimNearest(const cStageScene& scene, cShot& shot);
void MoveAimTarget(const cStageScene& scene, cShot& shot);
void MoveHomePlayer(const cStageScene& scene, cShot& shot);
void MoveHomeNearest(const cStageScene& scene, cShot& shot);
void MoveHomeTarget(const cStageScene& scene, cShot& shot);
void MoveWave(const cStageScene& scene, cShot& shot);
void MoveFall(const cStageScene& scene, cShot& shot);

// Appends a launched shot or sword, counting the scene's object ids; in the scene's own
// list it also joins its side's shot list, through which it hits characters.
cShot& AddShot(cStageScene& scene, ShotList& list, const cShot& shot);

// The shot pass of a simulation step over every shot of the list: the shot's own step,
// gravity, the move down then across, on the first step of a frame its vanish area, then
// the blocks. A shot that ends there leaves the list, and the scene's side lists when
// the list is the scene's own.
void StepShots(cStageScene& sc, ShotList& list, bool bFirstStepOfFrame);

// The sword command's sword: launched from the record (the size of its first frame) into
// the scene's shot list with the scene's object counter as its id.
void LaunchSword(cStageScene& scene, cCharaBase& user, const cEdShot& rec, int nWidth, int nHeight);

// The two animation sequences: 0 swords, 1 shots.
extern const int* const ShotAnimTable[];
