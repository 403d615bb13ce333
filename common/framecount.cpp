/*
 * Thins repeated calls through one shared counter: with n 3, each third counting call answers 1.
 */
#include "common/frametimer.h"

namespace {
int g_nFrameDivider = 0;
}

int CountFrames(int nMode, int n) {
  if (nMode == 0) {
    g_nFrameDivider = 0;
    return 0;
  }
  if (nMode == 2) return g_nFrameDivider == 0;
  if (++g_nFrameDivider >= n) {
    g_nFrameDivider = 0;
    return 1;
  }
  return 0;
}
