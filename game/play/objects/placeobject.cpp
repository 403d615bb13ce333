// Where effects and pictures are put on the stage, and their magnified sizes.
#include <cmath>

#include "game/play/flow/commands.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"

namespace {

enum { PLACE_CENTRE = 0, PLACE_ON_CHARA = 1, PLACE_ON_HERO = 2, PLACE_SCREEN = 3, PLACE_STAGE = 4 };

// The character's screen position plus the scroll gives stage dots; half the object's size is then
// taken off to centre it there.
PLAYPOINT OnChara(const cCharaBase& c, int w, int h, int ox, int oy, double sx, double sy) {
  return PLAYPOINT{ox + (c.m_nScrLeft + c.m_nDrawW / 2 + sx - (w >> 1)),
                   oy + (c.m_nScrTop + c.m_nDrawH / 2 + sy - (h >> 1))};
}

}  // namespace

// The result is in stage dots, so the choices relative to the screen add the scroll, while
// PLACE_STAGE adds the margin blocks instead. With scroll 100 and width 64, PLACE_CENTRE gives x =
// 100 + 320 - 32 = 388, plus ox.
PLAYPOINT PlaceObject(const cStageScene& scene, int w, int h, const cCharaBase& chara, int nPosition, int nBlockX,
                      int nBlockY, int ox, int oy) {
  const cScrollAxis* a = scene.m_Scroll;
  const double sx = a[0].Pos(), sy = a[1].Pos();
  switch (nPosition) {
    case PLACE_CENTRE: return PLAYPOINT{ox + sx + 320 - (w >> 1), oy + sy + 240 - (h >> 1)};
    case PLACE_ON_CHARA: return OnChara(chara, w, h, ox, oy, sx, sy);
    // With no hero on the stage, the character passed in takes his place.
    case PLACE_ON_HERO: return OnChara(scene.Player().empty() ? chara : scene.Player()[0], w, h, ox, oy, sx, sy);
    case PLACE_SCREEN: return PLAYPOINT{sx + nBlockX * 32 + ox, nBlockY * 32 + sy + oy};
    case PLACE_STAGE:
      return PLAYPOINT{static_cast<double>((nBlockX + a[0].Margin()) * 32 + ox),
                       static_cast<double>((nBlockY + a[1].Margin()) * 32 + oy)};
    default: return PLAYPOINT{0, 0};
  }
}

// Multiplied as doubles, so the product cannot overflow an int; halves round away from zero, so 33
// at 50 percent gives 17.
int Magnify(int nSize, int nPercent) { return static_cast<int>(std::round(nSize * static_cast<double>(nPercent) * 0.01)); }
