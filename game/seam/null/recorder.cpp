/*
 * Holds the one recorder and the surfaces tests make, and turns each recorded call into a line of
 * text. Back-end functions append through RecordCall and read scripted answers through Recorder; a
 * test searches the lines and calls ResetRecorder before the next run.
 */
#include "game/seam/null/recorder.h"

#include <cstdarg>
#include <deque>

#include "common/report.h"
#include "game/seam/null/program.h"

// These two aren't touched by ResetRecorder, so a changed size carries over.
DDSURFACEDATA sdPrimary{640, 480, "primary"};
DDSURFACEDATA sdBackBuffer{640, 480, "back"};

namespace nullplatform {
namespace {
cRecorder g_recorder;
std::deque<DDSURFACEDATA> g_surfaces;  // stable addresses
}  // namespace

cRecorder& Recorder() { return g_recorder; }

void ResetRecorder() {
  g_recorder = cRecorder();
  g_surfaces.clear();
  ResetFades();
}

DDSURFACEDATA* MakeSurface(int nWidth, int nHeight, const char* lpName) {
  g_surfaces.push_back(DDSURFACEDATA{nWidth, nHeight, lpName ? lpName : ""});
  return &g_surfaces.back();
}

std::vector<std::string> CallsStartingWith(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& c : g_recorder.vCalls)
    if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
  return out;
}

void RecordCall(const char* lpFormat, ...) {
  // With recording off nothing is formatted either, which keeps long runs cheap.
  if (!g_recorder.bKeepCalls) return;
  char buf[REPORT_LINE_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  g_recorder.vCalls.push_back(buf);
}

const char* SurfaceName(const DDSURFACEDATA* lpSD) { return lpSD ? lpSD->strName.c_str() : "null"; }

}  // namespace nullplatform
