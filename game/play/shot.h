// A shot or sword on the live stage.
#pragma once

#include "game/play/gameobject.h"

class cShot : public cGameObject {
 public:
  // 1 when the shot has ended.
  int Step();
  void ShotGravity();
  int MoveX();
  int MoveY();
  // 1 when it touches a solid block.
  int HitsBlock();
  // Shots (not swords) with an auto-removal area.
  bool ChecksVanishArea() const;
  // The character it homes in on is gone.
  void ClearTarget();
};
