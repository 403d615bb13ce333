// The textured quad every Direct3D draw of the layer is made of, and the queue that
// draws consecutive quads of one target, texture and stage with one call.
#pragma once

#include "game/platform/ddlayer.h"

struct QUADVERTEX {
  float x, y, z, rhw;
  D3DCOLOR dwDiffuse;
  float u, v;
};

const DWORD QUAD_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Texture stage 0 of a quad.
struct QUADSTAGE {
  DWORD dwColorOp, dwColorArg1, dwColorArg2;
  DWORD dwAlphaOp, dwAlphaArg1, dwAlphaArg2;
  DWORD dwNoBlend;  // non-zero: written without blending (texels known to be opaque)
};

// Queues four vertices (top-left, bottom-left, top-right, bottom-right) to be drawn into
// lpTarget with lpTexture (may be none) on stage 0 and dwFactor as the texture factor.
// The queue is drawn when the target, the texture or the stage changes, and before any
// read, clear, text, present or reset (DDFlushQuads, DDSettleDraws). The caller has
// begun the scene and keeps lpTarget's system-memory copy in step or stale.
HRESULT DDQueueQuad(DDSURFACEDATA* lpTarget, const QUADVERTEX* lpVertices, IDirect3DTexture9* lpTexture,
                    const QUADSTAGE& stage, D3DCOLOR dwFactor = 0);
// Draws what is queued.
HRESULT DDFlushQuads();
// The queue's vertex buffer, made with the device and again after a reset; a failure is
// logged with its code.
HRESULT DDMakeQuadBuffer();
// Whether the queue has its buffer, without which the layer draws nothing.
bool DDQuadsCanDraw();
// Whether queued quads are drawn into lpSurface (before its pixels are read).
bool DDQuadsDrawInto(IDirect3DSurface9* lpSurface);
// Whether a queued quad reads lpTexture (before its pixels are changed by a lock).
bool DDQuadsUse(IDirect3DTexture9* lpTexture);
// Forgets what is queued without drawing it and lets go of the queue's buffer (before a
// reset or the device's release).
void DDReleaseQuads();
// The device's render target set to lpSD for a queued draw; the queue is drawn first
// when the target changes. False when lpSD cannot be drawn into.
bool DDBindTarget(DDSURFACEDATA* lpSD);

// Test hook: draw calls, render-target changes and pixels of the quads drawn so far.
struct QUADCOUNTS {
  long nDraws;
  long nTargets;
  long long nPixels;
};
QUADCOUNTS DDQuadCounts();
