// Display facts for the report file, and the DDI version from the DirectX diagnostics.
#include <initguid.h>

#include <dxdiag.h>

#include <cstdio>
#include <cstring>

#include "common/report.h"
#include "game/platform/ddlayer.h"

namespace {

// Prints the display facts of the report and finds the DDI version, both from the DirectX
// diagnostics tree read over COM. Diagnostics() starts COM and gathers on first use, then keeps
// provider and root in two globals that DDGetDDIVersion and WriteDxDiagReport share.
// WriteDxDiagReport ends by calling DDReleaseDiagnostics, so a version query after it would gather
// again. WriteDisplayReport hands WriteDisplayLines to AppendToReport, and the diagnostics follow
// its own lines only when there is a Direct3D context.
const int kTextSize = 100;

// The diagnostics' root container, or null; CoInitialize must have succeeded.
IDxDiagProvider* OpenProvider(IDxDiagContainer** lplpRoot) {
  *lplpRoot = nullptr;
  IDxDiagProvider* lpProvider = nullptr;
  if (FAILED(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider,
                              reinterpret_cast<void**>(&lpProvider))))
    return nullptr;
  DXDIAG_INIT_PARAMS params = {};
  params.dwSize = sizeof params;
  params.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;
  params.bAllowWHQLChecks = FALSE;
  params.pReserved = nullptr;
  // The root is asked for only once Initialize has succeeded. Either failure gives the provider
  // back here, so a non-null return means that the root is set too.
  if (FAILED(lpProvider->Initialize(&params)) || FAILED(lpProvider->GetRootContainer(lplpRoot))) {
    *lplpRoot = nullptr;
    lpProvider->Release();
    return nullptr;
  }
  return lpProvider;
}

// Gathering the diagnostics takes most of a second (under Wine more): the Direct3D
// check and the report read one gathering, kept from the check until the report.
IDxDiagProvider* g_lpProvider = nullptr;
IDxDiagContainer* g_lpRoot = nullptr;

// The root is lent: callers release the children they open, but the root itself goes in
// DDReleaseDiagnostics. A failed gathering is not remembered, so the next call tries again.
IDxDiagContainer* Diagnostics() {
  if (g_lpRoot) return g_lpRoot;
  // On a thread that already has COM this gives S_FALSE, which counts as success and still needs
  // its own CoUninitialize.
  if (FAILED(CoInitialize(nullptr))) return nullptr;
  g_lpProvider = OpenProvider(&g_lpRoot);
  if (!g_lpProvider) {
    CoUninitialize();
    return nullptr;
  }
  return g_lpRoot;
}

// Hands the caller a reference to release, or null when there is no child of that name.
IDxDiagContainer* Child(IDxDiagContainer* lpParent, const wchar_t* lpName) {
  IDxDiagContainer* lpChild = nullptr;
  if (FAILED(lpParent->GetChildContainer(lpName, &lpChild))) return nullptr;
  return lpChild;
}

// A string property in the ANSI code page, cut to fit 100 bytes; false when missing or empty.
bool StringProp(IDxDiagContainer* lpC, const wchar_t* lpName, char* lpText) {
  // Emptied first, so the buffer holds a valid string even when false is returned; WriteDevice
  // prints the DDI line relying on that.
  lpText[0] = '\0';
  VARIANT v;
  VariantInit(&v);
  bool bOk = false;
  if (SUCCEEDED(lpC->GetProp(lpName, &v)) && v.vt == VT_BSTR && v.bstrVal && v.bstrVal[0])
    bOk = DDCopyWideText(lpText, kTextSize, v.bstrVal) > 0;
  // Frees the string GetProp allocated, whatever type came back.
  VariantClear(&v);
  return bOk;
}

void WriteBoolProp(FILE* fp, IDxDiagContainer* lpC, const wchar_t* lpName, const char* lpLabel) {
  VARIANT v;
  VariantInit(&v);
  // VARIANT_TRUE is -1, so a plain 1 is accepted beside it. A property that is absent or of
  // another type writes no line at all.
  if (SUCCEEDED(lpC->GetProp(lpName, &v)) && v.vt == VT_BOOL)
    std::fprintf(fp, "%s : %s\n", lpLabel, v.boolVal == VARIANT_TRUE || v.boolVal == 1 ? "○" : "×");
  VariantClear(&v);
}

// The same index picks the diagnostics child and the Direct3D adapter, so the lines describe one
// card only while both lists run in the same order. A child that cannot be opened leaves just its
// heading.
void WriteDevice(FILE* fp, IDxDiagContainer* lpDevices, DWORD i) {
  std::fprintf(fp, "---デバイス%d\n", static_cast<int>(i));
  wchar_t name[256];
  if (FAILED(lpDevices->EnumChildContainerNames(i, name, 256))) return;
  IDxDiagContainer* lpDev = Child(lpDevices, name);
  if (!lpDev) return;
  char text[kTextSize];
  if (StringProp(lpDev, L"szChipType", text)) std::fprintf(fp, "Destination : %s\n", text);
  if (StringProp(lpDev, L"szDisplayMemoryEnglish", text)) std::fprintf(fp, "VRAM : %s\n", text);
  D3DADAPTER_IDENTIFIER9 id = {};
  if (lpD3D && SUCCEEDED(lpD3D->GetAdapterIdentifier(i, 0, &id))) {
    // The version is four 16-bit words in two halves: high 0x0006000E and low 0x000A1234 print as
    // 6.14.0010.4660.
    const DWORD hi = static_cast<DWORD>(id.DriverVersion.HighPart), lo = id.DriverVersion.LowPart;
    std::fprintf(fp, "Driver : %s %1d.%02d.%04d.%04d\n", id.Driver, static_cast<int>(HIWORD(hi)),
                 static_cast<int>(LOWORD(hi)), static_cast<int>(HIWORD(lo)), static_cast<int>(LOWORD(lo)));
  }
  StringProp(lpDev, L"szDDIVersionEnglish", text);
  std::fprintf(fp, "DDI : %s\n", text);
  D3DCAPS9 caps = {};
  if (lpD3D && lpD3DContext && SUCCEEDED(lpD3D->GetDeviceCaps(i, lpD3DContext->DeviceType, &caps))) {
    std::fprintf(fp, "TextureMaxSize : (%d,%d)\n", static_cast<int>(caps.MaxTextureWidth),
                 static_cast<int>(caps.MaxTextureHeight));
    std::fprintf(fp, "TextureMaxBlend : (%d,%d)\n", static_cast<int>(caps.MaxTextureBlendStages),
                 static_cast<int>(caps.MaxSimultaneousTextures));
    if (caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD)
      std::fprintf(fp, "D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD\n");
    if (caps.TextureCaps & D3DPTEXTURECAPS_POW2) std::fprintf(fp, "D3DPTEXTURECAPS_POW2\n");
    if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) std::fprintf(fp, "D3DPTEXTURECAPS_SQUAREONLY\n");
  }
  WriteBoolProp(fp, lpDev, L"bDDAccelerationEnabled", "DirectDraw");
  WriteBoolProp(fp, lpDev, L"b3DAccelerationEnabled", "Direct3D");
  WriteBoolProp(fp, lpDev, L"bAGPEnabled", "AGP");
  lpDev->Release();
}

}  // namespace

// Reads leading digits only: "12" gives 12 and "9Ex" gives 9. Null, empty text, a text without a
// leading digit and "0" give 99999, the value DDGetDDIVersion also uses for unknown.
int ParseDDIVersion(const char* lpText) {
  int n = 0;
  for (const char* p = lpText; p && *p >= '0' && *p <= '9'; ++p) {
    n = n * 10 + (*p - '0');
    // Stops before another digit could overflow the int. The digit that passed the limit stays in,
    // so "1234567" gives 123456.
    if (n > 99999) break;
  }
  return n == 0 ? 99999 : n;
}

void DDReleaseDiagnostics() {
  if (!g_lpProvider) return;
  // The root needs no test, because the provider is kept only when the root was opened with it.
  // Both interfaces must go before CoUninitialize.
  g_lpRoot->Release();
  g_lpRoot = nullptr;
  g_lpProvider->Release();
  g_lpProvider = nullptr;
  CoUninitialize();
}

// Looks at the first display device only and answers 99999 when a step on the way fails. The
// gathering stays held for the report.
int DDGetDDIVersion() {
  int nVersion = 99999;
  if (IDxDiagContainer* lpRoot = Diagnostics()) {
    if (IDxDiagContainer* lpDevices = Child(lpRoot, L"DxDiag_DisplayDevices")) {
      DWORD nCount = 0;
      wchar_t name[256];
      if (SUCCEEDED(lpDevices->GetNumberOfChildContainers(&nCount)) && nCount > 0 &&
          SUCCEEDED(lpDevices->EnumChildContainerNames(0, name, 256))) {
        if (IDxDiagContainer* lpDev = Child(lpDevices, name)) {
          char text[kTextSize];
          if (StringProp(lpDev, L"szDDIVersionEnglish", text)) nVersion = ParseDDIVersion(text);
          lpDev->Release();
        }
      }
      lpDevices->Release();
    }
  }
  return nVersion;
}

// Returns 0 only without a Direct3D context; a failed gathering still gives 1, with no lines
// written.
int WriteDxDiagReport(FILE* fp) {
  if (!lpD3DContext) return 0;
  if (IDxDiagContainer* lpRoot = Diagnostics()) {
    if (IDxDiagContainer* lpSys = Child(lpRoot, L"DxDiag_SystemInfo")) {
      char text[kTextSize];
      if (StringProp(lpSys, L"szDirectXVersionLongEnglish", text)) std::fprintf(fp, "%s\n", text);
      lpSys->Release();
    }
    // Bytes to whole megabytes: 536870912 >> 20 prints 512.
    if (lpDevice) std::fprintf(fp, "TextureMem : %dMB\n", static_cast<int>(lpDevice->GetAvailableTextureMem() >> 20));
    if (IDxDiagContainer* lpDevices = Child(lpRoot, L"DxDiag_DisplayDevices")) {
      DWORD nCount = 0;
      if (SUCCEEDED(lpDevices->GetNumberOfChildContainers(&nCount)))
        for (DWORD i = 0; i < nCount; ++i) WriteDevice(fp, lpDevices, i);
      lpDevices->Release();
    }
  }
  // Start-up writes the report once; nothing reads the gathering after it.
  DDReleaseDiagnostics();
  return 1;
}

namespace {
void WriteDisplayLines(FILE* fp) {
  std::fprintf(fp, DDState.nWindowMode != 0 ? "Mode : Window\n" : "Mode : Fullscreen\n");
  std::fprintf(fp, "Bpp : %d\n", DDState.nBpp);
  if (lpDD) {
    DDSCAPS2 caps = {};
    caps.dwCaps = DDSCAPS_VIDEOMEMORY;
    DWORD dwTotal = 0, dwFree = 0;
    if (SUCCEEDED(lpDD->GetAvailableVidMem(&caps, &dwTotal, &dwFree))) {
      std::fprintf(fp, "VRAM Total : %.3fMB\n", dwTotal / 1048576.0);
      std::fprintf(fp, "VRAM Free : %.3fMB\n", dwFree / 1048576.0);
    }
    DWORD dwRate = 0;
    if (SUCCEEDED(lpDD->GetMonitorFrequency(&dwRate))) std::fprintf(fp, "RR : %u\n", static_cast<unsigned>(dwRate));
  }
  if (lpD3DContext) WriteDxDiagReport(fp);
}
}  // namespace

// The lines go in whole between another thread's.
int WriteDisplayReport() { return AppendToReport(WriteDisplayLines); }
