// BMP files read into memory: header checks, row strides and row order, and the
// pixel work done on a loaded image (cell mirroring, masks). No Windows calls.
#pragma once

#include <cstddef>
#include <string>

#include "common/wintypes.h"

enum { BMP_FILE_HEADER_SIZE = 14, BMP_INFO_HEADER_SIZE = 40, BMP_PALETTE_BYTES = 1024 };

enum eBmpParse {
  BMP_OK = 0,
  BMP_TOO_SHORT,   // the headers themselves are cut
  BMP_BAD_HEADER,  // info header smaller than 40 bytes, or width or height 0 or less
  BMP_BAD_DEPTH,   // neither 8 nor 24 bits per pixel
  BMP_CUT_DATA     // the data offset and the rows do not fit in the file
};

struct BMPFILEINFO {
  int nWidth;
  int nHeight;       // always positive
  int nBits;         // 8 or 24
  int bTopDown;      // the file stores its first row first (negative height)
  DWORD dwOffset;    // where the pixel rows start
  int nFileStride;   // bytes per row in the file, padded to 4
};

// Bytes per row of an image of that width and depth, padded to 4 as in files and DIBs;
// 64 bits, so that a width read from a file cannot wrap it.
long long BmpStride(long long nWidth, int nBits);

// Checks the headers of a whole file held in memory against its size.
int ParseBmp(const BYTE* lpData, size_t nSize, BMPFILEINFO* lpInfo);
// Text for a report line ("file is cut", ...).
const char* BmpParseErrorText(int nResult);

// Copies the rows of a parsed file top-down into dest (nDestStride bytes per row).
void CopyBmpRows(const BYTE* lpData, const BMPFILEINFO& info, BYTE* lpDest, int nDestStride);

// A whole BMP file of nBits (8 or 24) per pixel: the headers, the colour table (nColours
// entries of 4 bytes, blue first) and the rows as given (bottom row first, each padded
// to 4 bytes).
std::string MakeBmpFile(int nWidth, int nHeight, int nBits, const BYTE* lpColours, int nColours, const BYTE* lpRows,
                        size_t nRowBytes);
// The same from 0x00RRGGBB pixels, top row first, as a 24-bit file.
std::string MakeBmpFile24(int nWidth, int nHeight, const DWORD* lpPixels);
// Writes the bytes to a file; false unless all were written and the file closed.
bool WriteWholeFile(const char* lpPath, const std::string& bytes);

// Whole file into memory; 0 when it cannot be opened or read.
int ReadWholeFile(const char* lpPath, std::string* lpBytes);

// The 256 x 4-byte colour table that follows the 54 header bytes; 0 when the file
// cannot be opened or is too short to hold it.
int LoadBmpPalette(BYTE* lpDest, const char* lpPath);

// Replaces each cell of a top-down image by itself turned: with both cell sizes the
// cell is turned half round, with only a width each column strip is mirrored
// left-right, with only a height each row strip top-bottom. Pixel size 1 or 3 bytes.
void MirrorCells(BYTE* lpBits, int nStride, int nWidth, int nHeight, int nPixelBytes, int nCellW,
                 int nCellH);
