// String tables as a module stores them: block b holds strings (b - 1) x 16
// to (b - 1) x 16 + 15, each a 16-bit length and that many UTF-16 units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The block that holds string n.
inline int StringBlockOf(int nString) { return nString / 16 + 1; }

// String n of a raw block (lpBlock, nSize bytes): 1 with its text when it is
// there and not empty; 0 for an empty entry or a block cut short.
int LoadStringResource(const void* lpBlock, size_t nSize, int nString, std::u16string& text);
