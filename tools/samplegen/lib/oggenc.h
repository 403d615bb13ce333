// Ogg Vorbis through the vorbis-tools encoder, run without a shell.
#pragma once

#include <string>

enum { OGG_SERIAL = 20240611 };  // fixed, so the file is the same on every run

// Encodes a WAV file; 0 when the encoder cannot be run or fails (lpError says why).
int EncodeOgg(const std::string& wavPath, const std::string& oggPath, std::string* lpError);
