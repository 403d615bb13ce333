/*
 * Keeps a pointer to the installed limits, not a copy, so the object must outlive its use here.
 */
#include "model/behaviour_limits.h"

namespace {
const cDatabaseLimits* g_lpLimits = nullptr;
}

void SetDatabaseLimits(const cDatabaseLimits* lpLimits) { g_lpLimits = lpLimits; }
const cDatabaseLimits* GetDatabaseLimits() { return g_lpLimits; }

int SwordTime(const cDatabaseLimits& limits, int nSwordType) {
  int sum = 0;
  int n = limits.SwordPositions(nSwordType);
  for (int i = 0; i < n; ++i) {
    // Added in 64 bits because the cap comes afterwards: 9990 + 20 gives 10010, held at 9999.
    long long next = static_cast<long long>(sum) + limits.SwordPositionTime(nSwordType, i);
    sum = next > SWORD_TIME_MAX ? SWORD_TIME_MAX : static_cast<int>(next);
  }
  return sum;
}
