// Shots and swords of the live stage.
#pragma once

class cCharaBase;
class cEdShot;

// A sword of the given size: launched with the stage's shot serial number, appended to
// the shot list and its layer's drawing list; the serial number grows by one.
void LaunchSword(cCharaBase& user, const cEdShot& shot, int nWidth, int nHeight);
