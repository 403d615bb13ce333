/*
 * Turns BMP bytes into top-down pixel rows and back. A file read whole goes through ParseBmp,
 * whose filled-in record then tells CopyBmpRows where each row lies; the copied rows can be turned
 * cell by cell in place. Writing runs the other way: pixels become padded bottom-up rows, headers
 * are put before them, and the finished string goes to disk in one write.
 */
#include "common/bmpfile.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "common/byteorder.h"
#include "common/files.h"

// Rounds the bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// words, so 16 bytes for 15 of pixels.
long long BmpStride(long long nWidth, int nBits) { return (nWidth * nBits + 31) / 32 * 4; }

int ParseBmp(const BYTE* lpData, size_t nSize, BMPFILEINFO* lpInfo) {
  if (nSize < BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE) return BMP_TOO_SHORT;
  const BYTE* info = lpData + BMP_FILE_HEADER_SIZE;
  DWORD headerSize = ReadLe32(info);
  long long width = static_cast<LONG>(ReadLe32(info + 4));
  long long height = static_cast<LONG>(ReadLe32(info + 8));
  int bits = ReadLe16(info + 14);
  if (headerSize < BMP_INFO_HEADER_SIZE || width <= 0 || height == 0) return BMP_BAD_HEADER;
  if (bits != 8 && bits != 24) return BMP_BAD_DEPTH;
  // Negated in 64 bits, so even the lowest 32-bit height has a positive counterpart.
  long long rows = height < 0 ? -height : height;
  DWORD offset = ReadLe32(lpData + 10);
  long long stride = BmpStride(width, bits);
  long long size = static_cast<long long>(nSize);
  // Comes before the multiplication: a header claiming 2147483647 columns of 24 bits and as many
  // rows would overflow the signed product.
  if (stride > size || rows > size) return BMP_CUT_DATA;
  unsigned long long end = static_cast<unsigned long long>(offset) + static_cast<unsigned long long>(stride * rows);
  // The rows may not start inside the headers, and the stride must fit the int it is stored in.
  if (offset < BMP_FILE_HEADER_SIZE + static_cast<unsigned long long>(headerSize) || end > nSize || stride > 0x7FFFFFFF) return BMP_CUT_DATA;
  // Filled in only once every check has passed; after an error the caller's record is unchanged.
  lpInfo->nWidth = static_cast<int>(width);
  lpInfo->nHeight = static_cast<int>(rows);
  lpInfo->nBits = bits;
  lpInfo->bTopDown = height < 0;
  lpInfo->dwOffset = offset;
  lpInfo->nFileStride = static_cast<int>(stride);
  return BMP_OK;
}

const char* BmpParseErrorText(int nResult) {
  switch (nResult) {
    case BMP_OK: return "ok";
    case BMP_TOO_SHORT: return "file shorter than its headers";
    case BMP_BAD_HEADER: return "bad header size, width or height";
    case BMP_BAD_DEPTH: return "unsupported bit depth";
    case BMP_CUT_DATA: return "pixel data outside the file";
  }
  return "unknown";
}

// Relies on a record that ParseBmp accepted for these same bytes; nothing is checked again here.
// The destination needs nHeight rows of nDestStride bytes, and any padding in them is left as it
// was.
void CopyBmpRows(const BYTE* lpData, const BMPFILEINFO& info, BYTE* lpDest, int nDestStride) {
  int rowBytes = info.nWidth * (info.nBits / 8);
  for (int r = 0; r < info.nHeight; ++r) {
    // In a bottom-up file of 3 rows, output row 0 comes from file row 2.
    int fileRow = info.bTopDown ? r : info.nHeight - 1 - r;
    const BYTE* src = lpData + info.dwOffset + static_cast<size_t>(fileRow) * info.nFileStride;
    std::memcpy(lpDest + static_cast<size_t>(r) * nDestStride, src, static_cast<size_t>(rowBytes));
  }
}

int ReadWholeFile(const char* lpPath, std::string* lpBytes) {
  FILE* fp = OpenFileAt(lpPath, "rb");
  if (!fp) return 0;
  lpBytes->clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) lpBytes->append(buf, n);
  // fread gives 0 at the end of the file and on an error alike; only ferror tells them apart.
  // After an error the bytes read so far stay in the string.
  int ok = !std::ferror(fp);
  std::fclose(fp);
  return ok;
}

int LoadBmpPalette(BYTE* lpDest, const char* lpPath) {
  FILE* fp = OpenFileAt(lpPath, "rb");
  if (!fp) return 0;
  // Read into a local table first, so that a short file leaves the caller's palette whole.
  BYTE table[BMP_PALETTE_BYTES];
  int ok = std::fseek(fp, BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE, SEEK_SET) == 0 &&
           std::fread(table, 1, sizeof table, fp) == sizeof table;
  std::fclose(fp);
  if (ok) std::memcpy(lpDest, table, sizeof table);
  return ok;
}

namespace {
BYTE* Pixel(BYTE* bits, int stride, int x, int y, int px) { return bits + static_cast<size_t>(y) * stride + x * px; }

// Swaps byte i with byte i, so the colour order within a pixel survives the mirroring.
void SwapPixels(BYTE* a, BYTE* b, int px) {
  for (int i = 0; i < px; ++i) std::swap(a[i], b[i]);
}

// Turns the rectangle (x, y, w, h): mirrored across, down, or both.
void TurnRect(BYTE* bits, int stride, int px, int x, int y, int w, int h, bool across, bool down) {
  if (across && down) {
    // Half round: pixel k swaps with pixel n-1-k in reading order.
    int n = w * h;
    // In a 3 x 2 cell, k = 0 pairs with 5: top left with bottom right. Stopping at half keeps
    // pairs from being swapped back; with an odd count the middle pixel stays.
    for (int k = 0; k < n / 2; ++k) {
      int j = n - 1 - k;
      SwapPixels(Pixel(bits, stride, x + k % w, y + k / w, px), Pixel(bits, stride, x + j % w, y + j / w, px), px);
    }
  } else if (across) {
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w / 2; ++c)
        SwapPixels(Pixel(bits, stride, x + c, y + r, px), Pixel(bits, stride, x + w - 1 - c, y + r, px), px);
  } else if (down) {
    for (int r = 0; r < h / 2; ++r)
      for (int c = 0; c < w; ++c)
        SwapPixels(Pixel(bits, stride, x + c, y + r, px), Pixel(bits, stride, x + c, y + h - 1 - r, px), px);
  }
}
}  // namespace

// The division leaves out partial cells: an image 100 wide with cells of 32 has 3 turned, and its
// last 4 columns stay. With neither size positive nothing changes.
void MirrorCells(BYTE* lpBits, int nStride, int nWidth, int nHeight, int nPixelBytes, int nCellW, int nCellH) {
  if (nCellW > 0 && nCellH > 0) {
    for (int cy = 0; cy < nHeight / nCellH; ++cy)
      for (int cx = 0; cx < nWidth / nCellW; ++cx)
        TurnRect(lpBits, nStride, nPixelBytes, cx * nCellW, cy * nCellH, nCellW, nCellH, true, true);
  } else if (nCellW > 0) {
    for (int cx = 0; cx < nWidth / nCellW; ++cx)
      TurnRect(lpBits, nStride, nPixelBytes, cx * nCellW, 0, nCellW, nHeight, true, false);
  } else if (nCellH > 0) {
    for (int cy = 0; cy < nHeight / nCellH; ++cy)
      TurnRect(lpBits, nStride, nPixelBytes, 0, cy * nCellH, nWidth, nCellH, false, true);
  }
}

namespace {
void PutLe(std::string& s, DWORD x, int n) {
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((x >> (8 * i)) & 0xFF));
}
}  // namespace

// nRowBytes is taken as given, so it must match the padded stride times the height. With 256
// colours the rows start at 54 + 1024 = 1078.
std::string MakeBmpFile(int nWidth, int nHeight, int nBits, const BYTE* lpColours, int nColours, const BYTE* lpRows,
                        size_t nRowBytes) {
  const DWORD dwOffset = BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE + static_cast<DWORD>(nColours) * 4;
  std::string s = "BM";
  PutLe(s, dwOffset + static_cast<DWORD>(nRowBytes), 4);
  PutLe(s, 0, 4);
  PutLe(s, dwOffset, 4);
  PutLe(s, BMP_INFO_HEADER_SIZE, 4);
  PutLe(s, static_cast<DWORD>(nWidth), 4);
  PutLe(s, static_cast<DWORD>(nHeight), 4);
  PutLe(s, 1, 2);
  PutLe(s, static_cast<DWORD>(nBits), 2);
  PutLe(s, 0, 4);
  PutLe(s, static_cast<DWORD>(nRowBytes), 4);
  PutLe(s, 2835, 4);  // 72 dots an inch
  PutLe(s, 2835, 4);
  PutLe(s, static_cast<DWORD>(nColours), 4);
  PutLe(s, 0, 4);
  if (nColours > 0) s.append(reinterpret_cast<const char*>(lpColours), static_cast<size_t>(nColours) * 4);
  if (nRowBytes) s.append(reinterpret_cast<const char*>(lpRows), nRowBytes);
  return s;
}

std::string MakeBmpFile24(int nWidth, int nHeight, const DWORD* lpPixels) {
  const size_t nStride = static_cast<size_t>(BmpStride(nWidth, 24));
  // Zero-filled, which also sets the padding bytes that the pixel loop never writes.
  std::string rows(nStride * static_cast<size_t>(nHeight), '\0');
  for (int y = 0; y < nHeight; ++y) {
    // The top row goes last, as a positive height means bottom row first.
    char* lpRow = &rows[static_cast<size_t>(nHeight - 1 - y) * nStride];
    for (int x = 0; x < nWidth; ++x) {
      const DWORD c = lpPixels[static_cast<size_t>(y) * nWidth + x];
      // Blue goes first; the top byte of the pixel is dropped.
      lpRow[x * 3] = static_cast<char>(c & 0xFF);
      lpRow[x * 3 + 1] = static_cast<char>((c >> 8) & 0xFF);
      lpRow[x * 3 + 2] = static_cast<char>((c >> 16) & 0xFF);
    }
  }
  return MakeBmpFile(nWidth, nHeight, 24, nullptr, 0, reinterpret_cast<const BYTE*>(rows.data()), rows.size());
}

bool WriteWholeFile(const char* lpPath, const std::string& bytes) {
  FILE* fp = OpenFileAt(lpPath, "wb");
  if (!fp) return false;
  const bool bWritten = std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  // Closing comes first in the test so that it happens even after a short write; buffered bytes
  // can still fail to reach the disk there.
  return std::fclose(fp) == 0 && bWritten;
}
