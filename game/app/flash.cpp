/*
 * Advances the flashing colours by one of two routes chosen from the display's back end. With
 * Direct3D, entries 1 to 9 each have a pulse channel whose value is mixed into an ARGB colour; on
 * 8-bit DirectDraw, palette entries are rotated instead. Both routes keep their progress in
 * FlashTable between calls.
 */
#include "game/app/palette.h"
#include "game/seam/graphics.h"
#include "model/system_record.h"

FLASHTABLE FlashTable = {};

namespace {
enum { OP_ADD = 7, OP_SUBTRACT = 10 };
enum { CYCLE_FIRST = 208, CYCLE_GROUPS = 8, CYCLE_GROUP = 4, CYCLE_FRAMES = 6 };

// Component of a flashing colour: none, the channel value, or a quarter of it.
enum { C0, CV, CQ };
struct FLASHMIX {
  int r, g, b;
};
const FLASHMIX kEntryMix[FLASH_ENTRIES - 1] = {{CV, CV, CV}, {CV, CV, CV}, {CV, C0, C0}, {C0, CV, C0},
                                               {C0, C0, CV}, {CV, CV, C0}, {CV, C0, CQ}, {CQ, C0, CV}};
const FLASHMIX kPhaseMix[4] = {{CV, C0, C0}, {C0, CV, C0}, {C0, C0, CV}, {CV, CV, C0}};

// Alpha is always full. With v = 200, the mix of entry 7 (CV, C0, CQ) gives 0xFFC80032, as 200 >>
// 2 is 50.
uint32_t Argb(const FLASHMIX& mix, int v) {
  auto part = [v](int c) { return static_cast<uint32_t>(c == CV ? v : c == CQ ? v >> 2 : 0); };
  return 0xFF000000u | part(mix.r) << 16 | part(mix.g) << 8 | part(mix.b);
}

void UpdateDirect3D(int nStep) {
  FLASHTABLE& t = FlashTable;
  for (int e = 1; e < FLASH_ENTRIES; ++e) {
    PULSE& ch = t.Channels[e];
    // Read before PulseStep moves the channel, so the colour shows the value from before this
    // step. When entry 9 changes phase, its new colour therefore starts at the low end of the
    // pulse.
    const int v = ch.nValue;
    const bool bTurned = PulseStep(ch.nValue, ch.nDirection, nStep, 0, 255);
    // Entry 9 changes colour each time its channel ends a falling half.
    if (e == FLASH_ENTRIES - 1 && bTurned) t.nPhase = (t.nPhase + 1) % 4;
    const FLASHMIX& mix = e == FLASH_ENTRIES - 1 ? kPhaseMix[t.nPhase & 3] : kEntryMix[e - 1];
    t.Colors[e] = FLASHCOLOR{Argb(mix, v), static_cast<uint32_t>(e == 2 ? OP_SUBTRACT : OP_ADD)};
  }
}

void CycleColours() {
  // Five calls only count; the sixth resets the counter and turns each group of four by one place,
  // 208 to 211 first and 236 to 239 last.
  if (++FlashTable.nCycleCount < CYCLE_FRAMES) return;
  FlashTable.nCycleCount = 0;
  for (int g = 0; g < CYCLE_GROUPS; ++g) {
    const int first = CYCLE_FIRST + g * CYCLE_GROUP;
    DDRotatePalette(CurrentPalette, first, first + CYCLE_GROUP - 1, 1, 1, CurrentPalette);
  }
  DDSetPaletteEntries(CurrentPalette, CYCLE_FIRST, CYCLE_GROUPS * CYCLE_GROUP);
}
}  // namespace

// A step that would reach a limit only flips the direction and leaves the value, so each end is
// held for one extra call. From 0 with step 100 and limits 0 and 255 the values run 100, 200, 200,
// 100, 100, 200; the second 100 is the call that returns true.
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
