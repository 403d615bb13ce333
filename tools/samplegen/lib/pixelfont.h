// A 5 x 7 dot font of our own for the lettering on the sheets: capital
// letters, digits and a few signs.
#pragma once

#include <cstdint>
#include <string>

#include "tools/samplegen/lib/canvas.h"

enum { GLYPH_W = 5, GLYPH_H = 7 };

// 7 rows of 5 bits (bit 4 the left dot); null for a character without a glyph.
const uint8_t* FindGlyph(char ch);
// Width in dots of a text drawn at the scale, one dot column between letters.
int TextWidth(const std::string& text, int nScale);
// Draws the text with its top-left corner at (x, y); with a shadow colour other
// than 0 each dot also gets one below-right of it first.
void DrawText(cCanvas& canvas, int x, int y, const std::string& text, int nScale, uint8_t colour,
              uint8_t shadow = 0);
// The same, centred on x.
void DrawTextCentred(cCanvas& canvas, int cx, int y, const std::string& text, int nScale, uint8_t colour,
                     uint8_t shadow = 0);
