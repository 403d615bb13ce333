// The warp: the character jumps to its new place at once, and goes back where it was
// when the place lies outside the stage or inside a block or a solid character.
#include <cmath>

#include "game/play/flow/commands.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_command.h"

namespace {

// Saves the character's place, moves it by direction, from its target or by coordinates, then
// tests where it landed. A refused landing puts back every saved value, so the warp either happens
// whole or leaves the place as it was. Exits taken before the test have not moved the character.
enum { WARP_DIRECTION = 0, WARP_FROM_TARGET = 1, WARP_COORDINATES = 2 };
enum { WARP_RELATIVE = 0, WARP_ABSOLUTE = 1, WARP_SCREEN = 2 };
enum {
  CODE_LEFT = 2,
  CODE_RIGHT = 3,
  CODE_UP = 6,
  CODE_DOWN = 7,
  CODE_UL = 8,
  CODE_DL = 9,
  CODE_UR = 10,
  CODE_DR = 11
};
enum { BOX_ONLY = 3 };  // an axis clamp mode that only recomputes the box

// Moves by g dots in one of eight directions, with y growing downwards. Diagonals use g divided by
// the square root of 2 on each axis, so the distance covered is still g: 32 gives about 22.6 each
// way. An unknown code moves nothing, and an axis without movement is not synced.
void MoveBy(cStageScene& scene, cCharaBase& chara, int nCode, double g) {
  const double d = g / std::sqrt(2.0);
  double dx = 0, dy = 0;
  switch (nCode) {
    case CODE_LEFT: dx = -g; break;
    case CODE_RIGHT: dx = g; break;
    case CODE_UP: dy = -g; break;
    case CODE_DOWN: dy = g; break;
    case CODE_UL:
      dx = -d;
      dy = -d;
      break;
    case CODE_DL:
      dx = -d;
      dy = d;
      break;
    case CODE_UR:
      dx = d;
      dy = -d;
      break;
    case CODE_DR:
      dx = d;
      dy = d;
      break;
    default: return;
  }
  if (dx != 0) {
    chara.m_dX += dx;
    chara.SyncPosX(scene);
  }
  if (dy != 0) {
    chara.m_dY += dy;
    chara.SyncPosY(scene);
  }
}

struct SAVEDPLACE {
  double x, y, r, b;
  int32_t l, t, cr, cb;
};

}  // namespace

int WarpBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& c) {
  const cEdMove* m = c.m_pMove.get();
  if (!m) return 0;
  const SAVEDPLACE saved{chara.m_dX,        chara.m_dY,       chara.m_dRight,     chara.m_dBottom,
                         chara.m_nCellLeft, chara.m_nCellTop, chara.m_nCellRight, chara.m_nCellBottom};
  // Distances count in units of 16 dots: distance 3 with 1 more per clone and m_sClone 2 gives (3
  // + 2) * 16 = 80.
  const double g = (m->m_sDistance + chara.m_sClone * m->m_sDistancePerClone) * 16.0;
  switch (m->m_cSettingType) {
    case WARP_DIRECTION: MoveBy(scene, chara, chara.ResolveDirection(scene, m->m_cDirection), g); break;
    case WARP_FROM_TARGET: {
      const cCharaBase* t = chara.m_lpTarget;
      if (!t) return 0;
      // Lines up the centres of the two drawn boxes before the directional move. With the target
      // at 200, offset 8 and width 48, its centre is 216; a character with offset 4 and width 32
      // then goes to 216 + 4 - 16 = 204.
      chara.m_dX = t->m_dX - t->m_nDrawOffX + t->m_nDrawW / 2 + chara.m_nDrawOffX - chara.m_nDrawW / 2;
      chara.m_dY = t->m_dY - t->m_nDrawOffY + t->m_nDrawH / 2 + chara.m_nDrawOffY - chara.m_nDrawH / 2;
      // The direction is resolved by the target, not by the warping character.
      MoveBy(scene, chara, t->ResolveDirection(scene, m->m_cDirection), g);
      break;
    }
    case WARP_COORDINATES: {
      // Blocks are 32 dots: 3 blocks and 5 dots make 101. Mirroring flips the sum, and only when
      // the facing is 1.
      int x = m->m_sTargetXDots + m->m_sTargetX * 32;
      int y = m->m_sTargetYDots + m->m_sTargetY * 32;
      if (chara.m_nFacing == 1 && m->m_bMirrorX) x = -x;
      if (chara.m_nFacing == 1 && m->m_bMirrorY) y = -y;
      if (m->m_cTargetType == WARP_RELATIVE) {
        chara.m_dX += x;
        chara.m_dY += y;
      } else if (m->m_cTargetType == WARP_ABSOLUTE) {
        // Absolute placement reads the cell and dot fields directly, so the mirrored x and y play
        // no part.
        chara.PlaceAtCell(scene, m->m_sTargetX, m->m_sTargetY);
        chara.m_dX += m->m_sTargetXDots;
        chara.m_dY += m->m_sTargetYDots;
      } else if (m->m_cTargetType == WARP_SCREEN) {
        chara.m_dX = chara.m_nDrawOffX + scene.m_Scroll[0].Pos() + x;
        chara.m_dY = chara.m_nDrawOffY + scene.m_Scroll[1].Pos() + y;
      }
      break;
    }
    default: return 0;
  }
  // Some branches write m_dX and m_dY directly, so the box is recomputed before the landing place
  // is judged.
  chara.ClampAxisX(scene, BOX_ONLY);
  chara.ClampAxisY(scene, BOX_ONLY);
  if (chara.IsInsideStage(scene, 0) && !scene.OverlapsSolid(chara)) {
    // A character that is not flying arrives without its old vertical speed; after a refused warp
    // the speed is kept.
    if (!chara.m_bFlying) chara.m_dVY = 0;
    return 0;
  }
  chara.m_dX = saved.x;
  chara.m_dY = saved.y;
  chara.m_dRight = saved.r;
  chara.m_dBottom = saved.b;
  chara.m_nCellLeft = saved.l;
  chara.m_nCellTop = saved.t;
  chara.m_nCellRight = saved.cr;
  chara.m_nCellBottom = saved.cb;
  chara.SyncPosX(scene);
  chara.SyncPosY(scene);
  return 0;
}

void CmdWarp(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  // Without this test a relative warp would jump again on each step of the command's time.
  if (!FirstStep(cmd)) return;
  WarpBody(scene, chara, *cmd.m_lpCommand);
}
