// Screen fades: the progress of one fade kept between frames, its weights, and the
// per-pixel mix of a picture toward a colour.
#pragma once

#include "game/pixel/pixelbuffer.h"

// The angle of one fade in degrees: a fade out runs from 90 down to 0, a fade in from 0
// up to 90; the picture's weight is the sine of it.
struct FADEANGLE {
  double dAngle;
  bool bOut;
};
inline FADEANGLE FadeOutStart() { return {90.0, true}; }
inline FADEANGLE FadeInStart() { return {0.0, false}; }
// Whether the fade has not taken a step yet.
bool FadeAtStart(const FADEANGLE& a);
// Straight to the last step.
void FadeJumpToEnd(FADEANGLE* lpAngle);
// After the step drawn at the current angle: moves the angle by dStep (held at the end)
// and gives false; after the step drawn at the end, sets the angle back to the start and
// gives true.
bool FadeAdvance(FADEANGLE* lpAngle, double dStep);
// The picture's weight out of 256, trunc(256 x sin(angle)).
int FadeWeight(double dAngle);
// The alpha of a black cover over the picture, 255 - trunc(255 x sin(angle)).
int FadeCoverAlpha(double dAngle);

// dest = src mixed toward (r, g, b) with the picture's weight w (0..256): per channel
// (colour x (256 - w) + w x picture) >> 8, over the pixels both buffers hold. 16 bits:
// channels of pf expanded to 8 bits, mixed, reduced back, no alpha bits; 32 bits: the
// colour bytes, the destination's fourth byte kept. Other depths: nothing.
void FadePixels(PIXELBUFFER& dest, const PIXELBUFFER& src, int w, BYTE r, BYTE g, BYTE b,
                const PIXELFORMATINFO& pf);
