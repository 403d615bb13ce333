#include "game/platform/ddquad.h"

#include <cstring>

HRESULT DDWriteQuad(DTDATA* lpDT, float left, float top, float right, float bottom, D3DCOLOR dwDiffuse, float u0,
                    float v0, float u1, float v1) {
  if (!lpDT || !lpDT->lpVertexBuffer) return E_FAIL;
  const QUADVERTEX v[4] = {
      {left, top, 0.0f, 1.0f, dwDiffuse, u0, v0},
      {left, bottom, 0.0f, 1.0f, dwDiffuse, u0, v1},
      {right, top, 0.0f, 1.0f, dwDiffuse, u1, v0},
      {right, bottom, 0.0f, 1.0f, dwDiffuse, u1, v1},
  };
  void* p = nullptr;
  HRESULT hr = lpDT->lpVertexBuffer->Lock(0, sizeof v, &p, 0);
  if (FAILED(hr)) return hr;
  std::memcpy(p, v, sizeof v);
  return lpDT->lpVertexBuffer->Unlock();
}

HRESULT DDDrawQuad(DTDATA* lpDT) {
  lpDevice->SetStreamSource(0, lpDT->lpVertexBuffer, 0, sizeof(QUADVERTEX));
  lpDevice->SetFVF(QUAD_FVF);
  return lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}
