// Little-endian fields of the file formats the programs read and write.
#pragma once

#include "common/wintypes.h"

inline DWORD ReadLe32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}
inline int ReadLe16(const BYTE* p) { return p[0] | (p[1] << 8); }
inline void WriteLe32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}
