#include "editor/core/bmpconvert.h"

#include "common/report.h"

#include <cstdio>
#include <cstring>

#include "common/bmpfile.h"
#include "common/byteorder.h"
#include "common/hooks.h"
#include "common/projectpath.h"
#include "common/safewrite.h"

namespace {

void ConvErrorBox(const char* lpFormat, const char* lpPath) {
  char text[1024];
  FormatBounded(text, sizeof text, lpFormat, lpPath);
  ShowErrorBox(text);
}

const size_t kConvHeaders = BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE;

}  // namespace

int NearestTableEntry(const BYTE* lpTable, int nEntries, const BYTE* lpColour) {
  int nBest = 0;
  long nBestDiff = 0x7FFFFFFF;
  for (int i = 0; i < nEntries && nBestDiff; ++i) {
    const BYTE* e = lpTable + 4 * i;
    long d0 = e[0] - lpColour[0], d1 = e[1] - lpColour[1], d2 = e[2] - lpColour[2];
    long nDiff = d0 * d0 + d1 * d1 + d2 * d2;
    if (nDiff < nBestDiff) {
      nBest = i;
      nBestDiff = nDiff;
    }
  }
  return nBest;
}

int MoveReservedColour(int n) {
  if (n == 0) return 52;
  if (n == 255) return 31;
  if (n < 16 || n > 207) return 16;
  return n;
}

void BuildConvertTable(const BmpConvertPalettes& pal, BYTE* lpOut) {
  std::memcpy(lpOut, pal.reference, CONVERT_TABLE_BYTES);
  std::memcpy(lpOut + 4 * 10, pal.editor + 4 * 10, 4 * 6);
  std::memcpy(lpOut + 4 * 208, pal.editor + 4 * 208, 4 * 32);
}

int ConvertBmpBytes(const std::string& input, const BmpConvertSettings& settings, const BmpConvertPalettes& pal,
                    std::string* lpOutput) {
  const BYTE* data = reinterpret_cast<const BYTE*>(input.data());
  if (input.size() < kConvHeaders) return CONVERT_BAD_FILE;
  const BYTE* info = data + BMP_FILE_HEADER_SIZE;
  if (ReadLe16(info + 14) != 8) return CONVERT_NOT_256;
  BMPFILEINFO bmp;
  if (ParseBmp(data, input.size(), &bmp) != BMP_OK) return CONVERT_BAD_FILE;
  if (ReadLe32(info + 16) != 0) return CONVERT_BAD_FILE;  // compressed rows
  // The headers go out as read, so they must describe what is written after them: a
  // 40-byte information header, a table of 256 colours and the rows right after it.
  if (ReadLe32(info) != BMP_INFO_HEADER_SIZE) return CONVERT_BAD_FILE;
  const DWORD nUsed = ReadLe32(info + 32);
  if (nUsed != 0 && nUsed != 256) return CONVERT_BAD_FILE;
  if (bmp.dwOffset != kConvHeaders + CONVERT_TABLE_BYTES) return CONVERT_BAD_FILE;

  BYTE table[CONVERT_TABLE_BYTES];
  std::memcpy(table, data + kConvHeaders, CONVERT_TABLE_BYTES);

  // Each input colour's final number, worked out once.
  BYTE map[256];
  for (int p = 0; p < 256; ++p) {
    if (settings.bTransparent && p == settings.nTransColour) {
      map[p] = 0;
    } else if (settings.bLineColour && p == settings.nLineFrom) {
      map[p] = static_cast<BYTE>(settings.nLineTo);
    } else {
      map[p] = static_cast<BYTE>(MoveReservedColour(NearestTableEntry(pal.reference, 256, table + 4 * p)));
    }
  }

  const size_t nRows = static_cast<size_t>(bmp.nFileStride) * static_cast<size_t>(bmp.nHeight);
  std::string out(input, 0, kConvHeaders);
  BYTE outTable[CONVERT_TABLE_BYTES];
  BuildConvertTable(pal, outTable);
  out.append(reinterpret_cast<const char*>(outTable), CONVERT_TABLE_BYTES);
  // Rows keep their order and padding; only the pixels are renumbered.
  size_t nRowsAt = out.size();
  out.append(input, bmp.dwOffset, nRows);
  for (int r = 0; r < bmp.nHeight; ++r) {
    BYTE* row = reinterpret_cast<BYTE*>(&out[nRowsAt + static_cast<size_t>(r) * bmp.nFileStride]);
    for (int k = 0; k < bmp.nWidth; ++k) row[k] = map[row[k]];
  }
  lpOutput->swap(out);
  return CONVERT_OK;
}

int ConvertBitmap(const char* lpOutput, const char* lpInput, const BmpConvertSettings& settings,
                  const BmpConvertPalettes& pal) {
  // The output folder comes from the project's editor configuration, which anyone sharing the
  // project may have written: a file the user did not pick is written inside the project only.
  if (std::strcmp(lpOutput, lpInput) != 0 && !CheckProjectPath(lpOutput, "converted bitmap")) {
    ConvErrorBox("%s のオープンに失敗！", lpOutput);
    return 0;
  }
  std::string input, output;
  int nResult = ReadWholeFile(lpInput, &input) ? ConvertBmpBytes(input, settings, pal, &output) : CONVERT_BAD_FILE;
  if (nResult == CONVERT_NOT_256) {
    ConvErrorBox("%s は256色ではありません！", lpInput);
    return 0;
  }
  if (nResult != CONVERT_OK) {
    ConvErrorBox("%s のロードに失敗！", lpInput);
    return 0;
  }
  // The editor palette entries the written table takes, for a look at what was used.
  for (int i = 208; i < 240; ++i)
    ErrorLogF("m_Pal[i] = (%d,%d,%d)", pal.editor[4 * i + 2], pal.editor[4 * i + 1], pal.editor[4 * i]);
  if (!WriteSafely(lpOutput, [&output](const char* lpFresh) { return WriteWholeFile(lpFresh, output) ? 1 : 0; })) {
    ConvErrorBox("%s のオープンに失敗！", lpOutput);
    return 0;
  }
  return 1;
}
