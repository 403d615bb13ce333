// The chip a character or item is drawn from, and the routines of the chara effects
// that draw it transformed. Shared by the body drawing and the effect routines only.
#pragma once

struct DDSURFACEDATA;
class cCharaBase;
class cGameObject;

enum { SURF_EFFECT_WORK = 68 };

// Where the chip lies and whether it must be scaled to the giant factor first.
struct CHIP {
  DDSURFACEDATA* lpSrc = nullptr;
  int sx = 0, sy = 0, sw = 32, sh = 32;
  int nGiant = 1;
  bool bScaled = false;
  // Direct3D: the diffuse colour and colour operation an invincible body flashes with.
  bool bPair = false;
  int anPair[2] = {0, 0};
};

// The chip at the object's screen place and draw size, stretched when scaled.
void BltChip(DDSURFACEDATA* lpSD, const cGameObject& o, const CHIP& chip);
// The routine of the running effect's kind; lpSD null only advances it. 1 once the
// effect has finished (the caller clears it).
int RunCharaEffect(cCharaBase& c, DDSURFACEDATA* lpSD, const CHIP& chip, int bFrozen);
