// The bitmap converter's work on one file, without windows: any 256-colour BMP becomes
// one whose colour numbers are the project's (0 transparent, 16 to 207 from the
// reference palette, 10 to 15 the line colours).
#pragma once

#include <string>

#include "common/wintypes.h"

enum { CONVERT_TABLE_BYTES = 1024 };

struct BmpConvertSettings {
  int bTransparent = 1;  // input colour nTransColour becomes 0
  int nTransColour = 0;
  int bLineColour = 0;  // input colour nLineFrom becomes nLineTo
  int nLineFrom = 1;
  int nLineTo = 15;
};

// The two colour tables (256 entries, blue, green, red, reserved) a conversion uses.
struct BmpConvertPalettes {
  BYTE reference[CONVERT_TABLE_BYTES];  // bmp\plt\Palette2.bmp
  BYTE editor[CONVERT_TABLE_BYTES];     // bmp\plt\Palette.bmp
};

// Index of the table entry nearest to the colour (three bytes in table order): the
// smallest sum of squared byte differences, the first of equals, as the system's search.
int NearestTableEntry(const BYTE* lpTable, int nEntries, const BYTE* lpColour);
// Numbers the project reserves are moved: 0 to 52, 255 to 31, 1..15 and 208..254 to 16.
int MoveReservedColour(int n);
// The written table: the reference one with entries 10..15 and 208..239 of the editor's.
void BuildConvertTable(const BmpConvertPalettes& pal, BYTE* lpOut);

enum eConvertResult { CONVERT_OK = 0, CONVERT_BAD_FILE, CONVERT_NOT_256 };
// Converts a whole file held in memory. The 14-byte and 40-byte headers are written as
// read, so only 8-bit uncompressed files in the layout they then describe are taken: a
// 40-byte information header, a table of 256 colours (biClrUsed 0 or 256) and the
// rows right after it, all inside the file.
int ConvertBmpBytes(const std::string& input, const BmpConvertSettings& settings, const BmpConvertPalettes& pal,
                    std::string* lpOutput);

// One file to another (which may be the same): 1 on success, else 0 after a box
// captioned "エラー". The output is written beside and takes its place only when
// complete, so a failed write leaves an overwritten input as it was.
int ConvertBitmap(const char* lpOutput, const char* lpInput, const BmpConvertSettings& settings,
                  const BmpConvertPalettes& pal);
