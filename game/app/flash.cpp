#include "game/app/palette.h"
#include "game/seam/graphics.h"
#include "model/system_record.h"

FLASHTABLE FlashTable = {};

namespace {
enum { OP_ADD = 7, OP_SUBTRACT = 10 };
enum { CYCLE_FIRST = 208, CYCLE_GROUPS = 8, CYCLE_GROUP = 4, CYCLE_FRAMES = 6 };

uint32_t Argb(int r, int g, int b) {
  return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

void UpdateDirect3D(int nStep) {
  FLASHTABLE& t = FlashTable;
  for (int e = 1; e < FLASH_ENTRIES; ++e) {
    PULSE& ch = t.Channels[e];
    const int v = ch.nValue;
    const bool bTurned = PulseStep(ch.nValue, ch.nDirection, nStep, 0, 255);
    const int q = v >> 2;
    uint32_t c = 0;
    switch (e) {
      case 1:
      case 2: c = Argb(v, v, v); break;
      case 3: c = Argb(v, 0, 0); break;
      case 4: c = Argb(0, v, 0); break;
      case 5: c = Argb(0, 0, v); break;
      case 6: c = Argb(v, v, 0); break;
      case 7: c = Argb(v, 0, q); break;
      case 8: c = Argb(q, 0, v); break;
      default:
        if (bTurned) t.nPhase = (t.nPhase + 1) % 4;
        c = t.nPhase == 0 ? Argb(v, 0, 0) : t.nPhase == 1 ? Argb(0, v, 0) : t.nPhase == 2 ? Argb(0, 0, v) : Argb(v, v, 0);
        break;
    }
    t.Colors[e] = FLASHCOLOR{c, static_cast<uint32_t>(e == 2 ? OP_SUBTRACT : OP_ADD)};
  }
}

void CycleColours() {
  if (++FlashTable.nCycleCount < CYCLE_FRAMES) return;
  FlashTable.nCycleCount = 0;
  for (int g = 0; g < CYCLE_GROUPS; ++g) {
    const int first = CYCLE_FIRST + g * CYCLE_GROUP;
    DDRotatePalette(CurrentPalette, first, first + CYCLE_GROUP - 1, 1, 1, CurrentPalette);
  }
  DDSetPaletteEntries(CurrentPalette, CYCLE_FIRST, CYCLE_GROUPS * CYCLE_GROUP);
}
}  // namespace

bool PulseStep(int& nValue, int& nDirection, int nStep, int nMin, int nMax) {
  // In 64 bits: a step read from a project file cannot overflow the channel.
  if (nDirection == 0) {
    const long long nNext = static_cast<long long>(nValue) + nStep;
    if (nNext >= nMax)
      nDirection = 1;
    else
      nValue = static_cast<int>(nNext);
    return false;
  }
  const long long nNext = static_cast<long long>(nValue) - nStep;
  if (nNext > nMin) {
    nValue = static_cast<int>(nNext);
    return false;
  }
  nDirection = 0;
  return true;
}

void UpdateFlashColors(const cEdSystem& system) {
  const DDDISPLAYINFO di = DDGetDisplayInfo();
  if (di.nBackEnd != 0)
    UpdateDirect3D(system.m_nInvincibleSpeed);
  else if (di.nBpp == 8 && system.m_bColourAnimation)
    CycleColours();
}
