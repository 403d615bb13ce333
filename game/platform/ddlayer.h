// The game's graphics layer: free DD functions over one global state, on
// DirectDraw 7 or Direct3D 9 chosen once by DDInit. Game code's part of it is declared in
// game/seam/graphics.h; this header adds what only Windows code uses.
#pragma once

#include <d3dx9.h>

#include "common/checked.h"
#include "game/platform/ddtypes.h"
#include "game/seam/graphics.h"

// ---- global state ----
struct DDSTATE {
  int nBackEnd;  // 0 DirectDraw, other Direct3D 9
  int bInitialised;
  BYTE bEverInitialised;
  HWND hWnd;
  int nWidth, nHeight;
  int nBpp;
  int nBytesPerPixel;
  int nWindowMode;  // 0 exclusive full screen, 1 window
  int nVSync;
  int nBackBufferCount;
  int nRefreshRate;
  int nVSyncDD;
  DDSURFACEDATA* lpSurfaceData;
  const DDSURFACEDEF* lpSurfaceDef;
  int nSurfaceCount;
  IDirectDrawPalette* lpPalette;
  IDirectDrawClipper* lpClipper;
  RECT rcClient;
  int nDesktopBpp;
};

extern DDSTATE DDState;
extern DWORD dwTransColor;
extern IDirectDraw7* lpDD;
extern IDirect3D9* lpD3D;
extern IDirect3DDevice9* lpDevice;
extern D3DCONTEXT* lpD3DContext;  // present only in Direct3D mode
extern DDCONTEXT* lpDDContext;    // present only in DirectDraw mode
extern PIXELFORMATINFO pfSurface, pfBackBuffer;
// The Direct3D parts of every surface a device reset must make again. Parts, not
// records: a record moves with its vector, its heap-held part does not.
extern cCheckedList<DTDATA*, CLOSE_POST> D3DSurfaceList;
extern DDSURFACEDATA sdScreenWork, sdVirBackBuffer, sdWorkSD;

// What the common file dialogs ask of the display (common/win/filedlg.h): the back end,
// an 8-bit palette and its entry 0, read when a dialog opens.
struct FILEDIALOGDISPLAY;
const FILEDIALOGDISPLAY* DDDialogDisplay();

// ---- set-up and release ----
bool DDInit(int nBackEnd, HWND hWnd, int nWidth, int nHeight, int nBpp, int nVSync, int nWindowMode,
            int nBackBufferCount, int nRefreshRate, int nVSyncDD, DDSURFACEDATA* lpSurfaceData,
            const DDSURFACEDEF* lpSurfaceDef, int nSurfaceCount);
void DDRelease();
bool DDErrorName(int nCode);
void DDSetRenderStates();
int DDFullScreenSetup(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackBufferCount);
int DDWindowSetup(HWND hWnd);
void DDGetPixelMasks(PIXELFORMATINFO* lpInfo);
int DDRGBToPixel(const BYTE* lpRGB);
// Hides the cursor until its count is below 0 (one already below stays as it is), or
// shows it until 0 or above.
void DDHideCursor();
void DDShowCursor();

// ---- surfaces ----
void DDPrepareSurface(DDSURFACEDATA* lpSD);
// After the texture is made: its surface, its size, and (for a video-memory texture made
// anew) the system-memory copy that pixel reads go through. lpPath, when set, names the
// file in the failure report.
HRESULT DDTakeTextureSurface(DDSURFACEDATA* lpSD, int bRecreate, const char* lpPath);
bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nMemory,
                     int bSystemMemTexture, int bNoTexture, int bRecreate);
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* lpPath, int bColorKey, int nBpp, int nMemory,
                            int bSystemMemTexture, int bNoTexture, int bKeepIndexImage, int nMirrorWidth,
                            int nMirrorHeight, int bRecreate);
bool DDCheckSurfaceError(int nCode);
// Puts a created surface on the reset list (once), with what re-making it needs.
void DDListSurface(DDSURFACEDATA* lpSD);
// The kind of a surface, kept for the reset list too.
void DDSetSurfaceType(DDSURFACEDATA* lpSD, const char* lpType);
bool DDCreateTableSurfaces(DDSURFACEDATA* lpTable, const int* lpIndexList, int nCount);
bool DDMirrorCells(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpSrc, int nCellWidth, int nCellHeight);
bool DDAddSurface(cCheckedVector<DDSURFACEDATA, CLOSE_POST>* lpSurfaces,
                  cCheckedVector<DDSURFACEDEF, CLOSE_POST>* lpDefs, int nWidth, int nHeight, int bColorKey,
                  int nMemory, int bSystemMemTexture, int bNoTexture);
bool DDAddListSurface(cCheckedList<DDSURFACEDATA, CLOSE_POST>* lpSurfaces,
                      cCheckedList<DDSURFACEDEF, CLOSE_POST>* lpDefs, int nWidth, int nHeight, int bColorKey,
                      int nMemory, int bSystemMemTexture, int bNoTexture);
bool DDRemoveSurface(cCheckedList<DDSURFACEDATA, CLOSE_POST>* lpSurfaces,
                     cCheckedList<DDSURFACEDEF, CLOSE_POST>* lpDefs, DDSURFACEDATA* lpSD);
void DDReleaseSurface(DDSURFACEDATA* lpSD);
void DDReleaseSurfaceVector(cCheckedVector<DDSURFACEDATA, CLOSE_POST>* lpSurfaces);
void DDReleaseSurfaceList(cCheckedList<DDSURFACEDATA, CLOSE_POST>* lpSurfaces);
void DDFitTextureSize(int* lpWidth, int* lpHeight);
bool DDCheckTextureSize(int nWidth, int nHeight);

// ---- presentation ----
// The window's client area on the screen, where a windowed frame is shown: the main
// window sets it as the window moves, the thread that presents reads it.
void DDMoveClient(HWND hWnd);
RECT DDClientRect();
bool DDRedirectBackBuffer(DDSURFACEDATA** lplpSD);
void DDCopyVirBackBuffer(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc);
bool DDBeginScene();
void DDEndScene();
// Draws what is queued and sets lpSD as the render target for a draw made at once
// (a clear, text); its system-memory copy goes stale.
bool DDSetRenderTarget(DDSURFACEDATA* lpSD);
// After a draw: whether the resting render target can be set; it is set when the
// draws settle.
bool DDRestRenderTarget();
// Draws what is queued and puts the device on its resting render target: before a
// surface is read or locked, before the scene ends and before a present or reset.
void DDSettleDraws();

// ---- handing the drawing to another thread ----
// Called by the thread that stops drawing before another one starts (one draws at a
// time): what it drew is finished, so that the other thread's device context sees it
// whole. A driver may give each thread a context of its own, where one thread's last
// draws still wait unseen by the other's.
void DDHandOver();
// A DirectDraw surface drawn into by the device, which a hand-over finishes (Direct3D
// finishes every draw at once); its release takes it off.
void DDNoteDrawn(DDSURFACEDATA* lpSD);
void DDForgetDrawn(DDDATA* lpPart);
void DDForgetAllDrawn();
// Test-only: how many surfaces the next hand-over finishes.
int DDDrawnCount();

// ---- system-memory copies the software effects read (Direct3D) ----
// The copy of a surface's pixels goes stale: a draw or a lock may change them. What the
// copy alone held is dropped: the surface's own pixels count from here.
void DDShadowStale(DDSURFACEDATA* lpSD);
// The surface gets the draws its copy alone holds (before the device reads or draws it);
// false when that failed, the copy then being stale.
bool DDCatchUp(DDSURFACEDATA* lpSD);
// The same for the surface whose texture is lpTexture, if it is one of those.
void DDCatchUpTexture(IDirect3DTexture9* lpTexture);
// Releases the reusable texture effects are drawn through (before a device reset).
void DDReleaseEffectTexture();

// ---- device-loss restore ----
// The game thread asks the main window for DDRestoreSurface with this message.
enum { WM_DDRESTORE = WM_USER + 100 };
// Direct3D: 1 once the device was reset and every listed surface made again; 0 while
// the device cannot be reset yet (everything it holds is released meanwhile).
int DDRestoreSurface();

// ---- colours and fills ----
// A 16-bit key word (texture format, alpha bit) as the D3DCOLOR that Clear takes.
D3DCOLOR DDKeyWordToColor(WORD wKey);
int DDGetPaletteFromSurface(PALETTEENTRY* lpTable, DDSURFACEDATA* lpSD);

// ---- blits, locks, boxes ----
void DDUseSubstitute(DDSURFACEDATA** lplpSD);
bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2* lpDesc, void** lplpPixels, int nBpp);
int DDMesBox(const char* lpText, const char* lpCaption, UINT uType);
bool DDSetDialogMode(int bOn);
// Makes DDMesBox the route of every common box while the layer holds an exclusive
// full-screen display, and removes it otherwise.
void DDInstallBoxRoute();
// The texture-failure text (when set), then WM_CLOSE to the main window.
void TextureFailureExit();

// Pixel access to a surface on either back end; unlocked by Unlock or on scope exit.
class cSurfaceLock {
 public:
  cSurfaceLock() = default;
  ~cSurfaceLock() { Unlock(); }
  cSurfaceLock(const cSurfaceLock&) = delete;
  cSurfaceLock& operator=(const cSurfaceLock&) = delete;
  bool Lock(DDSURFACEDATA* lpSD);
  HRESULT Unlock();
  void* Pixels() const { return m_lpPixels; }
  int Pitch() const { return m_nPitch; }  // bytes per row
  DDSURFACEDATA* m_lpSD = nullptr;

 private:
  void* m_lpPixels = nullptr;
  int m_nPitch = 0;
  bool m_bSystemSurface = false;
};

// ---- colour tables and fades ----
// DirectDraw: lpDest = lpSrc mixed toward the colour with the picture's weight w (0..256);
// 0 when a surface cannot be locked.
int DDFade_UnPal(DDSURFACEDATA* lpDest, int w, BYTE r, BYTE g, BYTE b, DDSURFACEDATA* lpSrc);

// ---- pixel access ----
// True for the back buffer of a full screen: only its 16-bit pixels are laid out by
// pfBackBuffer rather than pfSurface.
bool DDUsesBackBufferFormat(const DDSURFACEDATA* lpSD);
// A channel of a 16-bit pixel, widened to 8 bits, and an 8-bit value narrowed to a channel.
inline int DDChannel(DWORD dwPixel, int nShift, int nMax) { return static_cast<int>(dwPixel >> nShift) & nMax; }
inline int DDExpandChannel(int nValue, int nMax) { return nMax ? nValue * 255 / nMax : 0; }
inline int DDReduceChannel(int nValue, int nMax) { return nValue * nMax / 255; }

// ---- DirectDraw bitmap loader ----
bool DDLoadBitmap(DDSURFACEDATA* lpSD, const char* lpPath, int nBpp, int bKeepIndexImage, int nMirrorWidth,
                  int nMirrorHeight);
// DDLoadBitmap for a bitmap already loaded from lpPath (the caller keeps hBmp).
bool DDCopyBitmap(DDSURFACEDATA* lpSD, HBITMAP hBmp, const char* lpPath, int nBpp, int bKeepIndexImage,
                  int nMirrorWidth, int nMirrorHeight);
bool DDReloadSurface(DDSURFACEDATA* lpSD, int nBpp);
// A bitmap file as a DIB section; nullptr when it cannot be loaded.
HBITMAP DDLoadBitmapFile(const char* lpPath);
// The pixel size of a bitmap file; false when it cannot be loaded.
bool DDBitmapFileSize(const char* lpPath, int* lpWidth, int* lpHeight);
// A 24-bit pixel as a 16-bit surface pixel; the transparent colour stays exact.
DWORD DDPixelFrom24(BYTE r, BYTE g, BYTE b);
// Destination column (or row) of source column x mirrored inside cells of width w.
inline int DDMirrorIndex(int x, int w) { return w * (x / w + 1) - (x % w) - 1; }

// ---- text ----
// Copies at most nSize - 1 bytes of a Shift-JIS text and its end, cutting before a
// character that would not fit whole; the number of bytes copied.
int DDCopyText(char* lpDest, int nSize, const char* lpSrc);
// The same for a wide text converted to the ANSI code page.
int DDCopyWideText(char* lpDest, int nSize, const wchar_t* lpSrc);

// ---- display report ----
int WriteDisplayReport();
int WriteDxDiagReport(FILE* fp);
int DDGetDDIVersion();
// The diagnostics the DDI check gathered are kept for the Direct3D report, which lets
// them go; DDRelease does when no report was written.
void DDReleaseDiagnostics();
// The number at the start of a DDI version text; 99999 when there is none or it is 0.
int ParseDDIVersion(const char* lpText);
