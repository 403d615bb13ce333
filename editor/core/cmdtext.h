// The code command's text as the code dialog reads it from its edit: at most 100 bytes,
// cut before a double-byte character that would not fit whole.
#pragma once

#include "common/cstring.h"

enum { CODE_TEXT_MAX_BYTES = 100 };

// The longest head of lpText of at most nMaxBytes bytes that ends on a whole character.
cString CutTextBytes(const char* lpText, int nMaxBytes);
inline cString CutCodeText(const char* lpText) { return CutTextBytes(lpText, CODE_TEXT_MAX_BYTES); }
