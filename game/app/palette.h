// The 256-colour palette of the 8-bit DirectDraw display and the flashing colours
// that the Direct3D drawing of effects uses.
#pragma once

#include <cstdint>

#include "common/wintypes.h"

class cEdSystem;

enum { PALETTE_ENTRIES = 256, PALETTE_VARIANTS = 27 };

// The colour table as loaded from the palette bitmap, and the copy that is shown
// (fades and colour cycling work on it).
extern PALETTEENTRY LoadedPalette[PALETTE_ENTRIES];
extern PALETTEENTRY CurrentPalette[PALETTE_ENTRIES];

// Palette number n's blend table "bmp\hbt\hbt<nn>.dat" and colour variant, in 8-bit
// DirectDraw only (true at once otherwise). False after its own message.
bool LoadHbtPalette(int n);

struct FLASHCOLOR {
  uint32_t dwColor;  // ARGB
  uint32_t dwOp;     // texture colour operation
};
struct PULSE {
  int nValue;
  int nDirection;  // 0 rising, 1 falling
};
enum { FLASH_ENTRIES = 10 };  // entries 1 to 9 are used

struct FLASHTABLE {
  FLASHCOLOR Colors[FLASH_ENTRIES];
  PULSE Channels[FLASH_ENTRIES];
  int nPhase;       // colour of entry 9
  int nCycleCount;  // frames toward the next 8-bit colour cycle
};
extern FLASHTABLE FlashTable;

// Once per drawn frame: the flashing colours (Direct3D) or the colour cycling of
// entries 208 to 239 (8-bit DirectDraw, when the System data asks for it).
void UpdateFlashColors(const cEdSystem& system);

// One step of a channel moving between the last value below nMax and the last above
// nMin; true on the step that turns it from falling to rising.
bool PulseStep(int& nValue, int& nDirection, int nStep, int nMin, int nMax);
