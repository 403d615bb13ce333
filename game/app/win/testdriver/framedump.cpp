// Test-only: a run of a fixed number of frames that leaves its last picture in a file.
#include <cstdio>
#include <string>
#include <vector>

#include "common/bmpfile.h"
#include "common/report.h"
#include "common/win/mainwindow.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/startsteps.h"
#include "game/app/win/testdriver/testscript.h"
#include "game/app/scenemanager.h"
#include "game/platform/ddlayer.h"

namespace {
// One picture to take on the way. Several may name the same frame, since the step goes through the
// whole list and writes each match.
struct SHOT {
  int nFrame;
  std::string path;
};
std::vector<SHOT> g_Shots;
int g_nFrames = 0;
// Counts down from g_nFrames to 0. While a run has the two equal no frame has been stepped yet,
// which is how FrameDumpStep knows the first one.
int g_nFramesLeft = 0;
DWORD g_dwStart = 0;
std::string g_strPath;
bool g_bStartSteps = false;

void ReportStartStep(const char* lpName, unsigned long nMs) { ReportF("start step: %s at %lu ms", lpName, nMs); }

// The 32-bit back buffer as a 24-bit BMP.
bool SaveBackBuffer(const char* lpPath) {
  const int w = sdBackBuffer.nWidth, h = sdBackBuffer.nHeight;
  std::vector<DWORD> px;
  {
    // The lock lives in this block alone, so it is gone before the file is written.
    cSurfaceLock lock;
    if (!lock.Lock(&sdBackBuffer) || !lock.Pixels() || DDState.nBytesPerPixel != 4) return false;
    px.reserve(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      // Rows are found through the pitch in bytes, because a surface row may be longer than w * 4.
      // The copy in px has no such gaps.
      const DWORD* p = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(lock.Pixels()) + y * lock.Pitch());
      for (int x = 0; x < w; ++x) px.push_back(p[x] & 0xFFFFFF);
    }
  }
  return WriteWholeFile(lpPath, MakeBmpFile24(w, h, px.data()));
}
}  // namespace


namespace {
// Before the present: a Direct3D back buffer holds nothing defined after it.
void FrameDumpStep() {
  if (g_nFramesLeft <= 0) return;
  if (g_nFramesLeft == g_nFrames) g_dwStart = GetTickCount();
  // In a run of 100 the first call takes the count from 100 to 99 and gives frame 1; the last
  // takes it from 1 to 0 and gives frame 100.
  const int nFrame = g_nFrames - --g_nFramesLeft;
  SetPropA(GetMainWindow(), TEST_FRAME_PROP, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(nFrame)));
  if (nFrame == 1 && g_bStartSteps) {
    MarkStartStep("first frame");
    ForEachStartStep(ReportStartStep);
  }
  TestKeysStep(nFrame);
  for (const SHOT& s : g_Shots)
    if (s.nFrame == nFrame)
      ReportF("frame dump: %s %s at frame %d", SaveBackBuffer(s.path.c_str()) ? "saved" : "not saved", s.path.c_str(),
              nFrame);
  if (g_nFramesLeft > 0) return;
  const bool bSaved = g_strPath.empty() || SaveBackBuffer(g_strPath.c_str());
  // The clock starts inside frame 1, so 100 frames are reported as the 99 intervals between them.
  ReportF("frame dump: %s %s, %d frames in %lu ms", bSaved ? "saved" : "not saved", g_strPath.c_str(), g_nFrames - 1,
          static_cast<unsigned long>(GetTickCount() - g_dwStart));
  // The hook goes first, so a frame drawn before the window closes does not enter the step again.
  // The message is posted, not sent, so this thread does not wait for its handling.
  SceneManager.m_lpBeforePresent = nullptr;
  PostMessageA(GetMainWindow(), WM_CLOSE, 0, 0);
}
}  // namespace

bool SetFrameShots(const char* lpList) {
  g_Shots.clear();
  std::vector<std::pair<int, std::string>> items;
  // A null list reads as an empty one and succeeds. The old shots are already gone, so a failure
  // leaves none.
  if (!ParseFrameList(lpList, &items)) return false;
  for (const auto& item : items) g_Shots.push_back({item.first, item.second});
  return true;
}

int TestRunFrame() { return g_nFrames - g_nFramesLeft; }

void SetStartStepReport(bool bOn) { g_bStartSteps = bOn; }

void SetFrameDump(int nFrames, const char* lpPath) {
  g_nFrames = g_nFramesLeft = nFrames;
  g_strPath = lpPath ? lpPath : "";
  SceneManager.m_lpBeforePresent = nFrames > 0 ? FrameDumpStep : nullptr;
}
