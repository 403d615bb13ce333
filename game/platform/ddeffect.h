// What the software effects of the layer share: both surfaces resolved and locked as
// plain pixel buffers, the transparent value of a surface and the 16-bit layouts, and
// the one textured quad the Direct3D effects draw.
#pragma once

#include "game/pixel/pixelbuffer.h"
#include "game/platform/ddlayer.h"
#include "game/platform/ddquad.h"

// Direct3D: the record that is drawn for lpSD (its substitute; the virtual back buffer
// for the back buffer while that is in use). DirectDraw: lpSD itself.
DDSURFACEDATA* DDEffectSurface(DDSURFACEDATA* lpSD);

// The destination and (when given) the source of an effect locked, destination first;
// released source first when the object goes.
class cEffectLocks {
 public:
  cEffectLocks() = default;
  ~cEffectLocks();
  cEffectLocks(const cEffectLocks&) = delete;
  cEffectLocks& operator=(const cEffectLocks&) = delete;
  // False when a lock failed; what was locked is released then.
  bool Lock(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc);
  PIXELBUFFER& Dest() { return m_dest; }
  const PIXELBUFFER& Src() const { return m_src; }

 private:
  cSurfaceLock m_destLock, m_srcLock;
  PIXELBUFFER m_dest, m_src;
};

// The pixels of lpSD that are transparent (none while bOn is false): DirectDraw's
// transparent colour, a Direct3D texel without alpha, or black on the Direct3D back buffer.
PIXELKEY DDEffectKey(const DDSURFACEDATA* lpSD, bool bOn);
// 16-bit pixels from the surface layout into lpDest: DirectDraw keeps the layout,
// Direct3D sets the alpha bit or, on a full-screen back buffer, moves into its layout.
PIXEL16 DDEffectLayout(const DDSURFACEDATA* lpDest);

// Direct3D: whether either surface is a system-memory texture (effects then go by software).
bool DDAnySystemTexture(const DDSURFACEDATA* lpA, const DDSURFACEDATA* lpB);

// Draws four vertices (top-left, bottom-left, top-right, bottom-right) into lpTarget with
// lpTexture on stage 0 (may be none) and dwFactor as the texture factor, in a scene begun
// if needed. lpTarget's system-memory copy goes stale.
HRESULT DDDrawEffectQuad(DDSURFACEDATA* lpTarget, const QUADVERTEX* lpVertices, IDirect3DTexture9* lpTexture,
                         const QUADSTAGE& stage, D3DCOLOR dwFactor = 0);
// The four vertices of the rectangle (x, y, w, h) showing (sx, sy, sw, sh) of lpSrc's texture.
void DDRectVertices(QUADVERTEX* lpVertices, const DDSURFACEDATA* lpSrc, int x, int y, int w, int h, int sx, int sy,
                    int sw, int sh, D3DCOLOR dwDiffuse);

// ---- effects drawn from system memory (Direct3D) ----
// The pixels of lpSD from its system-memory copy, taken from the surface first when the
// copy is stale; false when it cannot be had (then the caller locks instead).
bool DDShadowView(DDSURFACEDATA* lpSD, PIXELBUFFER* lpBuf);
// Keep lpSD's copy, when it has a valid one, in step with what a queued draw writes, or
// mark it stale when the result cannot be told exactly. A fill of rc by dwColor: written
// as it is by a clear (bClear), else blended by its alpha.
void DDShadowFill(DDSURFACEDATA* lpSD, const RECT& rc, D3DCOLOR dwColor, bool bClear);
// A copy of (sx, sy, sw, sh) of lpSrc onto (x, y, w, h) of lpDest with the blend of the
// quads; bPlain when the texels go through untouched by the vertex colour.
void DDShadowCopy(DDSURFACEDATA* lpDest, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                  int sh, bool bPlain);
// Whether a draw into lpSD may go to its copy alone (the device gets it when it next
// touches the surface): a surface drawn into and read by the effects, with a valid copy,
// that is neither the back buffer nor the resting target.
bool DDShadowOnly(DDSURFACEDATA* lpSD);
// The fill or the copy above made in lpSD's copy alone; false (nothing done) when it
// cannot be told exactly there, the caller then drawing it.
bool DDShadowOnlyFill(DDSURFACEDATA* lpSD, const RECT& rc, D3DCOLOR dwColor, bool bClear);
bool DDShadowOnlyCopy(DDSURFACEDATA* lpDest, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                      int sw, int sh, bool bPlain);
// The 16 x 16 tiles of lpSD's pixels (row by row, *lpTilesWide to a row): ALPHATILE_CLEAR
// when every texel of the tile has alpha 0, ALPHATILE_OPAQUE when every one has 255,
// else ALPHATILE_MIXED. False when they cannot be had: not Direct3D at 32 bits, a surface
// drawn into, or one whose pixels keep changing.
enum { ALPHATILE_SIZE = 16, ALPHATILE_CLEAR = 0, ALPHATILE_OPAQUE = 1, ALPHATILE_MIXED = 2 };
bool DDAlphaTiles(DDSURFACEDATA* lpSD, const BYTE** lplpTiles, int* lpTilesWide);

// Runs a software effect whose output lies in the rectangle (x, y, w, h) of lpDest
// over the system-memory copy of lpSrc into a chip of its own, and draws the chip onto
// lpDest with one quad, so that neither surface is read back. Run receives the chip (a
// buffer standing for the clipped rectangle), the chip's origin on lpDest and the
// source. False when this way does not apply: Direct3D at 32 bits onto the real back
// buffer only; the caller then locks both surfaces as before.
template <class Run>
bool DDEffectByChip(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc, int x, int y, int w, int h, Run run);

// What DDEffectByChip does apart from running the effect.
struct EFFECTCHIP {
  int nLeft, nTop, nWidth, nHeight;
  PIXELBUFFER Src;
  PIXELBUFFER Run[2];  // the same effect run over two fills tells written pixels apart
};
bool DDBeginEffectChip(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc, int x, int y, int w, int h, EFFECTCHIP* lpChip);
void DDDrawEffectChip(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc, const EFFECTCHIP& chip);

template <class Run>
bool DDEffectByChip(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc, int x, int y, int w, int h, Run run) {
  EFFECTCHIP chip;
  if (!DDBeginEffectChip(lpDest, lpSrc, x, y, w, h, &chip)) return false;
  if (chip.nWidth <= 0 || chip.nHeight <= 0) return true;
  for (PIXELBUFFER& b : chip.Run) run(b, chip.nLeft, chip.nTop, chip.Src);
  DDDrawEffectChip(lpDest, lpSrc, chip);
  return true;
}
