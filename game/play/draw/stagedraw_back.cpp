/*
 * Moves the auto-scrolling backgrounds and tiles the shown ones over the 640x480 back buffer.
 * StepBackgrounds advances the offsets kept in each background, and DrawBackgrounds reads them,
 * once for the back layer and once for the front. A background's place in the list also picks its
 * surface, so both walks must use the same index.
 */
#include <cmath>

#include "game/play/draw/stagedraw.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"
#include "model/stage_parts.h"
#include "model/stage_settings.h"

namespace {
enum { SURF_FIRST_BACK = 55, BACK_COLOUR = 16, MAX_TILES = 1000 };

// The auto-scroll offsets live in the background's two spare doubles; the scroll factor
// is the auto-scroll speed.
double& Offset(cEdStageBack& b, int nAxis) { return b.m_dExtra[nAxis]; }

// Corrects by one picture size at most: with a size of 640, -3 becomes 637 and 642 becomes 2.
// NonNegativeMod folds the final position again when drawing.
void Wrap(double& v, int nSize) {
  if (v < 0)
    v += nSize;
  else if (v >= nSize)
    v -= nSize;
}

// The % operator keeps the sign of v: -5 % 32 is -5, which becomes 27. n must be above zero.
int NonNegativeMod(int v, int n) {
  const int m = v % n;
  return m < 0 ? m + n : m;
}

// Casting a double outside int's range is undefined. The negated tests also catch NaN, which gives
// INT32_MIN.
int Truncate(double v) {
  // Positions beyond any stage are pictures' business no more: keep them inside int.
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (!(v < 2147483647.0)) return INT32_MAX;
  return static_cast<int>(v);
}
}  // namespace

void StepBackgrounds(cStageScene& scene) {
  cEdStageSettings& st = scene.m_Settings;
  for (int i = 0; i < st.m_vBacks.Size(); ++i) {
    cEdStageBack& b = st.m_vBacks.At(i);
    DDSURFACEDATA* sd = DDTableSurface(SURF_FIRST_BACK + i);
    const int w = DDSurfaceWidth(sd), h = DDSurfaceHeight(sd);
    if (b.m_bAutoScrollX && w > 0) {
      Offset(b, 0) -= b.m_dScrollX;
      Wrap(Offset(b, 0), w);
    }
    if (b.m_bAutoScrollY && h > 0) {
      Offset(b, 1) -= b.m_dScrollY;
      Wrap(Offset(b, 1), h);
    }
  }
}

void DrawBackgrounds(cStageScene& s, int nKey) {
  cEdStageSettings& st = s.m_Settings;
  // With nothing to show in either layer, the back pass fills the screen so that the previous
  // frame does not remain.
  if (nKey == 0) {
    bool any = false;
    for (const cEdStageBack& b : st.m_vBacks) any = any || b.m_bShowFromStart;
    if (!any) {
      DDFillRect(&sdBackBuffer, 0, 0, 640, 480, BACK_COLOUR);
      return;
    }
  }
  for (int i = 0; i < st.m_vBacks.Size(); ++i) {
    cEdStageBack& b = st.m_vBacks.At(i);
    if (b.m_bFront != nKey || !b.m_bShowFromStart) continue;
    if (b.m_bFillColor) {
      DDFillRect(&sdBackBuffer, 0, 0, 640, 480, b.m_nColor);
      continue;
    }
    DDSURFACEDATA* sd = DDTableSurface(SURF_FIRST_BACK + i);
    const int w = DDSurfaceWidth(sd), h = DDSurfaceHeight(sd);
    // A missing or empty picture has nothing to tile.
    if (w <= 0 || h <= 0) continue;
    const double px = s.m_Scroll[0].Pos(), py = s.m_Scroll[1].Pos();
    // At scroll 420 a factor of 0.5 gives 50, while an auto-scroll offset of 10 gives 110.
    const int x = b.m_bAutoScrollX ? Truncate(px + Offset(b, 0) - 320)
                                   : Truncate((std::floor(px + 0.5) - 320) * b.m_dScrollX);
    const int y = b.m_bAutoScrollY ? Truncate(py + Offset(b, 1) - 320)
                                   : Truncate((std::trunc(py) - 320) * b.m_dScrollY);
    // The first background is copied whole; later ones are keyed so that those beneath show
    // through.
    const DWORD flags = i == 0 ? 0 : BLT_KEYED;
    int sy = NonNegativeMod(y, h);
    // Only the first row and column start inside the picture. With w 200 and sx 50 the columns
    // begin at 0, 150, 350 and 550.
    for (int dy = 0, rows = 0; dy < 480 && rows < MAX_TILES; ++rows) {
      const int ch = h - sy;
      int sx = NonNegativeMod(x, w);
      for (int dx = 0, cols = 0; dx < 640 && cols < MAX_TILES; ++cols) {
        const int cw = w - sx;
        DDBltFast(&sdBackBuffer, dx, dy, cw, ch, sd, sx, sy, flags);
        dx += cw;
        sx = 0;
      }
      dy += ch;
      sy = 0;
    }
  }
}
