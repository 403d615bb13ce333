// Records of the graphics layer: pixel formats, surfaces, surface definition rows
// and the per-back-end contexts.
#pragma once

#include <windows.h>
#include <d3d9.h>
#include <ddraw.h>

#include <string>
#include <vector>

#include "game/pixel/pixelbuffer.h"
#include "game/seam/surfacedef.h"

// What a device reset needs to make a surface again. It lives in the Direct3D part,
// which stays put while the record itself moves with the vector that holds it.
struct D3DRECREATE {
  std::string strSurfaceType;
  std::string strFileName;
  int nWidth, nHeight;
  int nMemory;
  int nMirrorWidth, nMirrorHeight;
};

// Direct3D part of a surface.
struct DTDATA {
  int nTextureNo;
  IDirect3DSurface9* lpSurface;        // level 0 (the device back buffer for sdBackBuffer)
  IDirect3DSurface9* lpSystemSurface;  // readback copy of a render-target texture
  IUnknown* lpExtra;
  IDirect3DTexture9* lpTexture;
  D3DSURFACE_DESC LevelDesc;
  int bSystemMemTexture;
  int bColorKey;
  int bRecreated;
  int bRenderTarget;
  D3DRECREATE Recreate;
  // The level-0 pixels in system memory, for the software effects to read without a
  // read-back; taken again from the surface once a draw, a lock or a reload changed it.
  std::vector<DWORD> vShadow;
  int nShadowWidth = 0;
  bool bShadowValid = false;
  // A work surface the effects only read through its copy takes plain fills and blits in
  // the copy alone; the surface gets rcBehind of it before the device next touches it.
  bool bDeviceBehind = false;
  RECT rcBehind = {0, 0, 0, 0};
  // Whether each 16 x 16 tile of the level-0 pixels is wholly transparent, wholly opaque
  // or neither, so a plain blit need not blend what it cannot change; dropped with the
  // copy's staleness and whenever the pixels change. Made again at most a few times.
  std::vector<BYTE> vAlphaTiles;
  int nAlphaTilesWidth = 0;
  bool bAlphaTilesValid = false;
  int nAlphaTileBuilds = 0;
};

// DirectDraw part of a surface.
struct DDDATA {
  IDirectDrawSurface7* lpSurface;
  BYTE* lpIndexImage;  // palette-index image, pitch-in-pixels x height, or null
  bool bDrawnInto = false;  // on the list of surfaces a hand-over finishes
};

struct DDSURFACEDATA {
  DTDATA* lpDT = nullptr;
  DDDATA* lpDD = nullptr;
  char szSurfaceType[DD_PATH_SIZE] = "";
  int nWidth = 0, nHeight = 0;
  int nTexWidth = 0, nTexHeight = 0;
  char szFileName[DD_PATH_SIZE] = "";
  int nMemory = 0;  // 0 video memory, 1 system memory
  int nMirrorWidth = 0;
  int nMirrorHeight = 0;
  DDSURFACEDATA* lpSubstitute = nullptr;
};

struct D3DCONTEXT {
  D3DFORMAT BackBufferFormat;
  D3DFORMAT TextureFormat;
  D3DPRESENT_PARAMETERS PresentParams;
  UINT nAdapter;
  D3DDEVTYPE DeviceType;
  D3DFORMAT DisplayFormat;
  D3DCAPS9 Caps;
  int bPow2Textures;
  int bSquareTextures;
  int bVirBackBuffer;
  struct DDSURFACEDATA* lpRestTarget;
  int bCopyingVirBackBuffer;
  BYTE TransRGB[3];     // blue, green, red set by DDSetTransmit
  BYTE Trans8BitRGB[3]; // blue, green, red of the transmit file's colour 0
  D3DCOLOR dwTexKey32;
  D3DCOLOR dwKeyColor32;
  WORD wTexKey16;
  WORD wKeyColor16;
  int bInScene;
  D3DCOLOR dwDiffuse;
  int nColorOp;
  int nAlphaOp;
  int nNextTextureNo;
  int nFontCount;
  std::string strTextureFailure;
};

struct DDCONTEXT {
  BYTE Trans32[3];  // blue, green, red
  BYTE Trans16[3];  // blue, green, red, written by the game in 16-bit mode
  int nCounter;
};
