// Each function of the portable face is declared once, in game/seam/graphics.h: a
// second declaration in the layer with other parameters would make an overload set, and
// taking the address of an overload set without a target type does not compile.
#include <type_traits>

#include "game/platform/ddlayer.h"
#include "game/seam/graphics.h"

#define FACE(f) static_assert(std::is_pointer<decltype(&f)>::value, #f);

FACE(DDGetDisplayInfo)
FACE(DDSurfaceWidth)
FACE(DDSurfaceHeight)
FACE(DDPaletteBitmapPath)
FACE(DDFillRect)
FACE(DDFillSurface)
FACE(DDFillRectColor)
FACE(DDBltFast)
FACE(DDBltStretch)
FACE(DDBltEx)
FACE(DDBltStretchEx)
FACE(DDSetDiffuse)
FACE(DDResetDiffuse)
FACE(DDSetColorOp)
FACE(DDResetColorOp)
FACE(DDResetAlphaOp)
FACE(DDUseVirBackBuffer)
FACE(DDPresent)
FACE(DDIsPrimaryLost)
FACE(DDBltToClient)
FACE(DDFlip)
FACE(DDLoadPaletteFromFile)
FACE(DDSetTransmit)
FACE(DDSetTransmitFromFile)
FACE(DDTransparentPixel)
FACE(PalNumToRGB)
FACE(DDSetPaletteEntries)
FACE(DDRestore)
FACE(DDLoadBlendTable)
FACE(DDRotatePalette)
FACE(DDFrameRect)
FACE(DDDrawFrame)
FACE(DDDrawNumber)
FACE(DDBltWave)
FACE(DDBltStripe)
FACE(DDBltSqueeze)
FACE(DDBltSplit)
FACE(DDBltCircle)
FACE(DDBlendPalette)
FACE(DDFadeOut)
FACE(DDFadeIn)
FACE(DDBlurBlt)
FACE(DDEffectBlt)
FACE(DDLensBlt)
FACE(DDColorBlendBlt)
FACE(DDHalfBlt)
FACE(DDChangeColor)
FACE(DDBltRotate)
static_assert(std::is_same<decltype(sdBackBuffer), DDSURFACEDATA>::value, "sdBackBuffer");
static_assert(sizeof(BlendTable) == 65536, "BlendTable");
