// The textured quad every Direct3D draw of the layer is made of.
#pragma once

#include "game/platform/ddlayer.h"

struct QUADVERTEX {
  float x, y, z, rhw;
  D3DCOLOR dwDiffuse;
  float u, v;
};

const DWORD QUAD_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Writes the four vertices (top-left, bottom-left, top-right, bottom-right) of a
// rectangle into the record's vertex buffer; texture coordinates u0..u1, v0..v1.
HRESULT DDWriteQuad(DTDATA* lpDT, float left, float top, float right, float bottom, D3DCOLOR dwDiffuse, float u0,
                    float v0, float u1, float v1);
// Draws the quad last written into the record's vertex buffer.
HRESULT DDDrawQuad(DTDATA* lpDT);
