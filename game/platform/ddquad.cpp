#include "game/platform/ddquad.h"

#include <cstring>
#include <vector>

#include "common/report.h"

namespace {

// A quad is two triangles in the order a strip of its four vertices would draw them,
// so the pixels covered stay those of the strip.
const int kQuadVertices = 6;
const UINT kBufferQuads = 1024;

struct QUADQUEUE {
  IDirect3DSurface9* lpTarget = nullptr;
  IDirect3DTexture9* lpTexture = nullptr;
  QUADSTAGE stage = {};
  D3DCOLOR dwFactor = 0;
  std::vector<QUADVERTEX> vVertices;
  IDirect3DVertexBuffer9* lpBuffer = nullptr;
  UINT nUsed = 0;  // quads of the buffer written since its last discard
  IDirect3DSurface9* lpBound = nullptr;  // the device's render target as last set here
  QUADCOUNTS counts = {0, 0};
};
QUADQUEUE g_queue;

bool SameStage(const QUADSTAGE& a, const QUADSTAGE& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ApplyStage() {
  const QUADSTAGE& s = g_queue.stage;
  lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, g_queue.dwFactor);
  lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, s.dwColorOp);
  lpDevice->SetTextureStageState(0, D3DTSS_COLORARG1, s.dwColorArg1);
  lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, s.dwColorArg2);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, s.dwAlphaOp);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, s.dwAlphaArg1);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, s.dwAlphaArg2);
  lpDevice->SetTexture(0, g_queue.lpTexture);
  lpDevice->SetFVF(QUAD_FVF);
}

// Draws nQuads queued quads from nFirst through the dynamic buffer, or from memory
// when it cannot be locked.
HRESULT DrawRange(UINT nFirst, UINT nQuads) {
  const QUADVERTEX* lpFrom = &g_queue.vVertices[static_cast<size_t>(nFirst) * kQuadVertices];
  IDirect3DVertexBuffer9* lpVB = g_queue.lpBuffer;
  ++g_queue.counts.nDraws;
  if (!lpVB) return lpDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, nQuads * 2, lpFrom, sizeof(QUADVERTEX));
  DWORD dwLock = D3DLOCK_NOOVERWRITE;
  if (g_queue.nUsed + nQuads > kBufferQuads) {
    g_queue.nUsed = 0;
    dwLock = D3DLOCK_DISCARD;
  }
  const UINT nStride = kQuadVertices * sizeof(QUADVERTEX);
  void* p = nullptr;
  HRESULT hr = lpVB->Lock(g_queue.nUsed * nStride, nQuads * nStride, &p, dwLock);
  if (FAILED(hr)) return lpDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, nQuads * 2, lpFrom, sizeof(QUADVERTEX));
  std::memcpy(p, lpFrom, nQuads * nStride);
  lpVB->Unlock();
  lpDevice->SetStreamSource(0, lpVB, 0, sizeof(QUADVERTEX));
  hr = lpDevice->DrawPrimitive(D3DPT_TRIANGLELIST, g_queue.nUsed * kQuadVertices, nQuads * 2);
  g_queue.nUsed += nQuads;
  return hr;
}

}  // namespace

HRESULT DDFlushQuads() {
  if (g_queue.vVertices.empty()) return S_OK;
  HRESULT hr = S_OK;
  if (lpDevice && g_queue.lpBound == g_queue.lpTarget) {
    ApplyStage();
    const UINT nQuads = static_cast<UINT>(g_queue.vVertices.size() / kQuadVertices);
    for (UINT n = 0; n < nQuads && SUCCEEDED(hr); n += kBufferQuads)
      hr = DrawRange(n, nQuads - n < kBufferQuads ? nQuads - n : kBufferQuads);
    lpDevice->SetTexture(0, nullptr);
  }
  g_queue.vVertices.clear();
  return hr;
}

HRESULT DDMakeQuadBuffer() {
  if (!lpDevice) return E_FAIL;
  if (g_queue.lpBuffer) return S_OK;
  const HRESULT hr = lpDevice->CreateVertexBuffer(kBufferQuads * kQuadVertices * sizeof(QUADVERTEX),
                                                  D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, QUAD_FVF, D3DPOOL_DEFAULT,
                                                  &g_queue.lpBuffer, nullptr);
  if (FAILED(hr)) {
    g_queue.lpBuffer = nullptr;
    ReportAndErrorLogF("CreateVertexBuffer Err %lx", static_cast<unsigned long>(hr));
  }
  g_queue.nUsed = 0;
  return hr;
}

bool DDQuadsCanDraw() { return lpDevice && g_queue.lpBuffer; }

HRESULT DDQueueQuad(DDSURFACEDATA* lpTarget, const QUADVERTEX* v, IDirect3DTexture9* lpTexture,
                    const QUADSTAGE& stage, D3DCOLOR dwFactor) {
  if (!DDQuadsCanDraw()) return E_FAIL;
  DDCatchUpTexture(lpTexture);
  if (!DDBindTarget(lpTarget)) return E_FAIL;
  if (!g_queue.vVertices.empty() &&
      (g_queue.lpTexture != lpTexture || g_queue.dwFactor != dwFactor || !SameStage(g_queue.stage, stage)))
    DDFlushQuads();
  g_queue.lpTarget = g_queue.lpBound;
  g_queue.lpTexture = lpTexture;
  g_queue.stage = stage;
  g_queue.dwFactor = dwFactor;
  const QUADVERTEX tri[kQuadVertices] = {v[0], v[1], v[2], v[2], v[1], v[3]};
  g_queue.vVertices.insert(g_queue.vVertices.end(), tri, tri + kQuadVertices);
  return S_OK;
}

bool DDQuadsUse(IDirect3DTexture9* lpTexture) {
  return lpTexture && !g_queue.vVertices.empty() && g_queue.lpTexture == lpTexture;
}

void DDReleaseQuads() {
  g_queue.vVertices.clear();
  if (g_queue.lpBuffer) g_queue.lpBuffer->Release();
  g_queue.lpBuffer = nullptr;
  g_queue.nUsed = 0;
  g_queue.lpBound = nullptr;
}

bool DDBindTarget(DDSURFACEDATA* lpSD) {
  if (!lpDevice || !lpSD || !lpSD->lpDT || !lpSD->lpDT->bRenderTarget || !lpSD->lpDT->lpSurface) return false;
  DDCatchUp(lpSD);
  IDirect3DSurface9* lpSurface = lpSD->lpDT->lpSurface;
  if (g_queue.lpBound == lpSurface) return true;
  DDFlushQuads();
  HRESULT hr = lpDevice->SetRenderTarget(0, lpSurface);
  if (FAILED(hr)) {
    g_queue.lpBound = nullptr;
    ReportAndErrorLogF("SetRenderTarget Err %lx (%s)", static_cast<unsigned long>(hr), lpSD->szFileName);
    return false;
  }
  ++g_queue.counts.nTargets;
  g_queue.lpBound = lpSurface;
  return true;
}

void DDForgetTarget() {
  DDFlushQuads();
  g_queue.lpBound = nullptr;
}

QUADCOUNTS DDQuadCounts() { return g_queue.counts; }
