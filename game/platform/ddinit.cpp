// DDInit, the Direct3D set-up, the fixed device states and DDRelease.
#include <cstring>

#include "common/report.h"
#include "common/win/mesbox.h"
#include "game/platform/ddlayer.h"
#include "game/platform/ddquad.h"

namespace {

// Shifts of red, green, blue and alpha, then the largest value of each channel: here red starts at
// bit 10 and runs 0..31, and alpha is the single bit 15.
const PIXELFORMATINFO kA1R5G5B5 = {10, 5, 0, 15, 31, 31, 31, 1};
// No alpha bit: its largest value is 0, which DDExpandChannel answers with 0 instead of dividing
// by it.
const PIXELFORMATINFO kR5G6B5 = {11, 5, 0, 16, 31, 63, 31, 0};
const PIXELFORMATINFO kA8R8G8B8 = {16, 8, 0, 24, 255, 255, 255, 255};


// Only the frequency is named in dmFields, so the desktop keeps its size and depth. The mode is
// tested first: a display that refuses 60 Hz is left as it is, without a log entry. CDS_FULLSCREEN
// makes the change temporary, not one stored in the registry.
void RequestDesktop60Hz() {
  DEVMODEA dm = {};
  dm.dmSize = sizeof dm;
  dm.dmFields = DM_DISPLAYFREQUENCY;
  dm.dmDisplayFrequency = 60;
  if (ChangeDisplaySettingsA(&dm, CDS_TEST) != DISP_CHANGE_SUCCESSFUL) return;
  LONG r = ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN);
  if (r != 0) ReportAndErrorLogF("ChangeDisplaySettings Err = %lx", static_cast<unsigned long>(r));
}

// Builds the Direct3D side in order of need: interface, context, device, states, then the
// surfaces. On false, what was made so far stays in the globals; DDRelease finds it there because
// it tests lpD3D and not bInitialised.
bool D3DSetup(int nWidth, int nHeight, int nBpp) {
  int nDDI = DDGetDDIVersion();
  if (nDDI <= 8) {
    ReportAndErrorLogF("ビデオカードのドライバがDirectX9をサポートしていません！ %d", nDDI);
    return false;
  }
  lpD3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (!lpD3D) {
    ReportAndErrorLogF("ビデオカードがDirectX9をサポートしていません！");
    return false;
  }
  // Other DD functions take a non-null lpD3DContext as the sign of Direct3D mode, so it has to
  // exist before any of them is called below.
  delete lpD3DContext;
  lpD3DContext = new D3DCONTEXT();
  D3DCONTEXT& c = *lpD3DContext;
  c.nAdapter = D3DADAPTER_DEFAULT;
  c.DeviceType = D3DDEVTYPE_HAL;
  c.dwDiffuse = 0xFFFFFFFF;
  c.nColorOp = D3DTOP_MODULATE;
  c.nAlphaOp = D3DTOP_MODULATE;

  const bool bWindow = DDState.nWindowMode == 1;
  D3DPRESENT_PARAMETERS& pp = c.PresentParams;
  // In a window the size and the refresh rate stay 0: Direct3D then takes the back buffer's size
  // from the client area, and it accepts no other rate for a windowed device.
  std::memset(&pp, 0, sizeof pp);
  if (bWindow) {
    if (DDState.nVSync) RequestDesktop60Hz();
  } else {
    pp.BackBufferWidth = nWidth;
    pp.BackBufferHeight = nHeight;
    pp.FullScreen_RefreshRateInHz = 60;
  }
  pp.PresentationInterval = DDState.nVSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;

  if (FAILED(lpD3D->GetDeviceCaps(c.nAdapter, c.DeviceType, &c.Caps))) ErrorLogF("GetDeviceCaps Err");
  // D3DSWAPEFFECT_COPY permits a single back buffer only, which the BackBufferCount of 1 below
  // respects.
  pp.SwapEffect =
      (c.Caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD) ? D3DSWAPEFFECT_DISCARD : D3DSWAPEFFECT_COPY;
  c.bPow2Textures = (c.Caps.TextureCaps & D3DPTEXTURECAPS_POW2) ? 1 : 0;
  c.bSquareTextures = (c.Caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) ? 1 : 0;

  const char* lpFormatName;
  // At 16 bits, textures need the alpha bit of A1R5G5B5 in either mode, while a full-screen back
  // buffer is R5G6B5. That is the one case where pfBackBuffer and pfSurface differ at this depth,
  // so a pixel value made for one is wrong in the other.
  if (nBpp == 16) {
    c.BackBufferFormat = bWindow ? D3DFMT_A1R5G5B5 : D3DFMT_R5G6B5;
    lpFormatName = bWindow ? "A1R5G5B5" : "R5G6B5";
    c.TextureFormat = D3DFMT_A1R5G5B5;
    pfBackBuffer = bWindow ? kA1R5G5B5 : kR5G6B5;
    pfSurface = kA1R5G5B5;
  } else if (nBpp == 32) {
    c.BackBufferFormat = D3DFMT_X8R8G8B8;
    lpFormatName = "X8R8G8B8";
    c.TextureFormat = D3DFMT_A8R8G8B8;
    pfSurface = kA8R8G8B8;
  } else {
    return false;
  }
  pp.BackBufferFormat = c.BackBufferFormat;
  pp.BackBufferCount = 1;
  pp.MultiSampleType = D3DMULTISAMPLE_NONE;
  pp.MultiSampleQuality = 0;
  pp.hDeviceWindow = nullptr;
  pp.Windowed = bWindow ? TRUE : FALSE;
  pp.EnableAutoDepthStencil = FALSE;
  pp.AutoDepthStencilFormat = c.BackBufferFormat;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;

  // CreateDevice writes the values it settled on into the structure it is given. It gets a copy,
  // so that the context keeps the parameters as they were asked for.
  D3DPRESENT_PARAMETERS tried = pp;
  if (SUCCEEDED(lpD3D->CreateDevice(c.nAdapter, c.DeviceType, DDState.hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                    &tried, &lpDevice))) {
    ReportAndErrorLogF("Device HAL-HARD");
  } else {
    // Start again from the request, since the failed attempt may have altered the copy.
    tried = pp;
    if (SUCCEEDED(lpD3D->CreateDevice(c.nAdapter, c.DeviceType, DDState.hWnd,
                                      D3DCREATE_SOFTWARE_VERTEXPROCESSING, &tried, &lpDevice))) {
      ReportAndErrorLogF("Device HAL-SOFT");
    } else {
      lpDevice = nullptr;
      ErrorLogF("CreateDevice Err");
      return false;
    }
  }
  ReportF("%s", lpFormatName);
  c.DisplayFormat = c.BackBufferFormat;

  DDSetRenderStates();
  DDResetDiffuse();
  DDResetColorOp();
  DDResetAlphaOp();

  DDPrepareSurface(&sdBackBuffer);
  DTDATA* lpDT = sdBackBuffer.lpDT;
  sdBackBuffer.nWidth = sdBackBuffer.nTexWidth = nWidth;
  sdBackBuffer.nHeight = sdBackBuffer.nTexHeight = nHeight;
  sdBackBuffer.nMemory = 0;
  FormatBounded(sdBackBuffer.szSurfaceType, sizeof sdBackBuffer.szSurfaceType, "%s", "BackBuffer");
  lpDT->bColorKey = 0;
  lpDT->bSystemMemTexture = 0;
  lpDT->bRenderTarget = 1;
  if (FAILED(DDMakeQuadBuffer())) return false;
  // GetBackBuffer adds a reference to the surface. It must be given up before the device can be
  // reset or fully released.
  HRESULT hr = lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &lpDT->lpSurface);
  if (FAILED(hr)) {
    lpDT->lpSurface = nullptr;
    ReportAndErrorLogF("GetBackBuffer Err %lx", static_cast<unsigned long>(hr));
    return false;
  }
  // The back buffer takes number 0, so the counter stands at 1 before the two surfaces below are
  // created.
  lpDT->nTextureNo = 0;
  c.nNextTextureNo = 1;
  c.nFontCount = 0;

  DDPrepareSurface(&sdVirBackBuffer);
  DDUseVirBackBuffer(0);
  c.bCopyingVirBackBuffer = 0;
  DDCreateSurface(&sdVirBackBuffer, nWidth, nHeight, 0, 0, 0, 0, 0);
  DDSetSurfaceType(&sdVirBackBuffer, "VirBackBuffer");
  DDCreateSurface(&sdWorkSD, nWidth, nHeight, 0, 0, 0, 0, 0);
  DDSetSurfaceType(&sdWorkSD, "WorkSD");

  if (!bWindow) DDHideCursor();
  return true;
}

// Releases the surfaces in the caller's table but not the table itself, which DDInit was only
// lent.
void ReleaseTable() {
  if (!DDState.lpSurfaceData) return;
  for (int i = 0; i < DDState.nSurfaceCount; ++i) DDReleaseSurface(&DDState.lpSurfaceData[i]);
}

}  // namespace

// The arguments go into DDState first because the set-up reads them from there: D3DSetup takes the
// window, the window mode and the vertical sync from it. The box route is off during set-up and is
// installed again only on success, and a failure returns before bInitialised is set.
bool DDInit(int nBackEnd, HWND hWnd, int nWidth, int nHeight, int nBpp, int nVSync, int nWindowMode,
            int nBackBufferCount, int nRefreshRate, int nVSyncDD, DDSURFACEDATA* lpSurfaceData,
            const DDSURFACEDEF* lpSurfaceDef, int nSurfaceCount) {
  DDState.nBackEnd = nBackEnd;
  DDState.hWnd = hWnd;
  DDState.nWidth = nWidth;
  DDState.nHeight = nHeight;
  DDState.nBpp = nBpp;
  DDState.nBytesPerPixel = nBpp / 8;
  DDState.nVSync = nVSync;
  DDState.nWindowMode = nWindowMode;
  DDState.nBackBufferCount = nBackBufferCount;
  DDState.nRefreshRate = nRefreshRate;
  DDState.nVSyncDD = nVSyncDD;
  DDState.lpSurfaceData = lpSurfaceData;
  DDState.lpSurfaceDef = lpSurfaceDef;
  DDState.nSurfaceCount = nSurfaceCount;
  SetFullScreenBoxRoute(nullptr);

  if (nBackEnd) {
    if (!D3DSetup(nWidth, nHeight, nBpp)) return false;
  } else {
    if (nWindowMode == 0) {
      if (DDState.bInitialised) DDRelease();
      delete lpDDContext;
      // Made after DDRelease, which deletes the context along with the DirectDraw object.
      lpDDContext = new DDCONTEXT();
      SetWindowLongPtrA(hWnd, GWL_EXSTYLE, WS_EX_TOPMOST);
      SetWindowLongPtrA(hWnd, GWL_STYLE, WS_POPUP);
      if (!DDErrorName(DDFullScreenSetup(hWnd, nWidth, nHeight, nBpp, nBackBufferCount))) return false;
    } else if (nWindowMode == 1) {
      // The display mode must be restored while lpDD still exists; DDRelease sets it to null.
      if (lpDD) lpDD->RestoreDisplayMode();
      if (DDState.bInitialised) DDRelease();
      delete lpDDContext;
      lpDDContext = new DDCONTEXT();
      if (!DDErrorName(DDWindowSetup(hWnd))) return false;
    } else {
      // Any other window mode gets a fresh context and no display set-up, yet still counts as
      // initialised.
      delete lpDDContext;
      lpDDContext = new DDCONTEXT();
    }
  }
  DDState.bInitialised = 1;
  DDState.bEverInitialised = 1;
  DDInstallBoxRoute();
  return true;
}

// Turns a set-up code into a verdict: a listed code is logged by name and gives false, anything
// else gives true. So 5 logs GETATTACHEDSURFACE_ERR and fails, while 0 passes, as would an
// unlisted 8.
bool DDErrorName(int nCode) {
  static const struct {
    int nCode;
    const char* lpName;
  } kNames[] = {{1, "CREATEEX_ERR"},       {2, "SETCOOPLEVEL_ERR"},       {3, "SETDISPLAYMODE_ERR"},
                {4, "CREATESURFACE_ERR"},  {5, "GETATTACHEDSURFACE_ERR"}, {6, "CREATEPALETTE_ERR"},
                {7, "SETPALETTE_ERR"},     {10, "CLIPPER_ERR"},           {11, "SETHWND_ERR"},
                {12, "SETCLIPPER_ERR"}};
  for (const auto& n : kNames) {
    if (n.nCode == nCode) {
      WriteErrorLog(n.lpName);
      return false;
    }
  }
  return true;
}

// A device reset puts render and sampler states back to their defaults, so these have to be set
// again after one. With no depth test, later draws cover earlier ones, and with no culling a quad
// shows whichever way its corners run.
void DDSetRenderStates() {
  if (!lpDevice) return;
  lpDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  lpDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
  lpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  lpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  lpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  lpDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
  lpDevice->SetRenderState(D3DRS_COLORVERTEX, TRUE);
  for (DWORD s = 0; s < 2; ++s) {
    lpDevice->SetSamplerState(s, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    lpDevice->SetSamplerState(s, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    // Point sampling takes texels as they are; filtering would blend neighbouring pixels,
    // key-coloured ones included.
    lpDevice->SetSamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    lpDevice->SetSamplerState(s, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  }
}

// Each half runs only if its own interface exists and sets it to null, so a second call skips
// both.
void DDRelease() {
  // Boxes go plain from here: the display is being given back.
  SetFullScreenBoxRoute(nullptr);
  DDReleaseDiagnostics();
  if (lpDD) {
    ReleaseTable();
    if (DDState.lpClipper) DDState.lpClipper->Release();
    DDState.lpClipper = nullptr;
    if (DDState.lpPalette) DDState.lpPalette->Release();
    DDState.lpPalette = nullptr;
    DDReleaseSurface(&sdBackBuffer);
    DDReleaseSurface(&sdPrimary);
    DDReleaseSurface(&sdScreenWork);
    // A surface its owner never released is gone with the device too.
    DDForgetAllDrawn();
    // Release returns the references still held. Anything above 0 means some object was not
    // released, which the box reports; the pointer is dropped either way.
    ULONG nLeft = lpDD->Release();
    if (nLeft != 0) MesBox(DDState.hWnd, "解放漏れがあります", "DirectDraw", MB_ICONERROR);
    lpDD = nullptr;
    delete lpDDContext;
    lpDDContext = nullptr;
  }
  if (lpD3D) {
    // Surfaces, effect texture and quads go before the device that made them, and the device
    // before lpD3D. The context goes last, since its presence marks Direct3D mode for the calls
    // above.
    ReleaseTable();
    DDReleaseSurface(&sdWorkSD);
    DDReleaseSurface(&sdVirBackBuffer);
    DDReleaseSurface(&sdBackBuffer);
    DDReleaseEffectTexture();
    DDReleaseQuads();
    if (lpDevice) lpDevice->Release();
    lpDevice = nullptr;
    lpD3D->Release();
    lpD3D = nullptr;
    delete lpD3DContext;
    lpD3DContext = nullptr;
  }
  if (!lpDD && !lpD3D) DDState.bInitialised = 0;
}
