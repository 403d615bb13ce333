// Shift-JIS (code page 932) helpers: scanning text for ASCII bytes must skip the
// trail byte of a double-byte character, whose value can be 0x5C ('\') or '/'.
#pragma once

#include <cstddef>

inline bool IsSjisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The character after the one at p (one or two bytes; never past the NUL).
const char* SjisNext(const char* p);
// Last occurrence of an ASCII character as a whole character, or null.
const char* SjisFindLastChar(const char* s, char c);
// Index of the last occurrence of a non-empty text that begins on a character of s at
// or before nLastStart, or -1.
int SjisFindLast(const char* s, const char* lpText, int nLastStart);

// A lead byte followed by a valid trail byte.
int IsDbcsPair(const char* p);
// Characters of a Shift-JIS text: a double-byte pair counts once, a line feed not at all.
int CountTextChars(const char* lpText);
// Bytes of the longest start of s that holds at most nMaxBytes bytes and ends on a whole
// character: a cut never leaves the first byte of a two-byte character behind.
size_t SjisWholePrefix(const char* s, size_t nMaxBytes);
