// Where the elements of a formation start, how far apart, and how fast they leave: per
// direction code, from the user's screen box, the scroll position and the element size.
#pragma once

#include "game/play/move/shot.h"

class cCharaBase;
class cStageScene;

// The angle of a direction code in degrees (0 left, 90 up, 180 right, 270 down).
int DirectionAngle(int nDir);
double DirectionAngleD(int nDir);
// The column count of "落雷" as the editor allows it; 0 or less places none.
int ThunderColumns(const cEdShot& rec);

void LayoutLineA(cStageScene& scene, SHOTLAUNCH& l, const cEdShot& rec, cCharaBase& user);
void LayoutLineAAngled(cStageScene& scene, SHOTLAUNCH& l, cEdShot& rec, cCharaBase& user);
void LayoutLineB(cStageScene& scene, SHOTLAUNCH& l, const cEdShot& rec, cCharaBase& user);
void LayoutLineBAngled(cStageScene& scene, SHOTLAUNCH& l, cEdShot& rec, cCharaBase& user);
void LayoutSingle(cStageScene& scene, SHOTLAUNCH& l, const cEdShot& rec, cCharaBase& user);
void LayoutSingleAngled(cStageScene& scene, SHOTLAUNCH& l, cEdShot& rec, cCharaBase& user);
void LayoutCentre(cStageScene& scene, SHOTLAUNCH& l, const cEdShot& rec, cCharaBase& user);
// Needs the user's target.
void LayoutThunder(cStageScene& scene, SHOTLAUNCH& l, const cEdShot& rec, cCharaBase& user);
void LayoutThunderAngled(cStageScene& scene, SHOTLAUNCH& l, const cEdShot& rec, cCharaBase& user);
// The start point turned about the user by nAngle degrees; 0 is just left of it.
void PlaceOnRing(cStageScene& scene, SHOTLAUNCH& l, const cCharaBase& user, int nAngle);
// Integer degrees from the stage point (x, y) toward the user's target. While the view
// scrolls on its own it may set the launch speed to the aimed speed.
int AimAngle(cStageScene& scene, int x, int y, cCharaBase& user, cEdShot& rec, SHOTLAUNCH& l);
