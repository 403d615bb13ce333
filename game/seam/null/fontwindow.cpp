// The font's window box with no display: recorded.
#include "game/seam/null/recorder.h"
#include "game/seam/text.h"

void FontDrawWindow(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight) {
  nullplatform::RecordCall("FontDrawWindow(%d,%s,%d,%d,%d,%d)", nFont, nullplatform::SurfaceName(lpSD), x, y, nWidth,
                           nHeight);
}
