// Stand-ins for shots: the scene's tests make none.
#include "tests/game_stage/standins/standins.h"

#include "game/play/shot.h"

int cShot::Step() { return 0; }
void cShot::ShotGravity() {}
int cShot::MoveX() { return 0; }
int cShot::MoveY() { return 0; }
int cShot::HitsBlock() { return 0; }
bool cShot::ChecksVanishArea() const { return false; }
void cShot::ClearTarget() {}

