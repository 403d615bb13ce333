// The checked frames of a run: the live-state checksum of every 60th frame of play and
// of the last, kept as text ("frames N", then "frame sum" lines in hexadecimal).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

enum { CHECK_EVERY = 60 };

struct FRAMESUM {
  int32_t nFrame;  // 1 is the first frame of play
  uint64_t nSum;

  bool operator==(const FRAMESUM& o) const { return nFrame == o.nFrame && nSum == o.nSum; }
};

struct FRAMESUMS {
  int32_t nFrames = 0;  // frames played
  std::vector<FRAMESUM> vSums;
};

// Whether frame n of a run of nFrames is checked.
inline bool IsCheckedFrame(int n, int nFrames) { return n % CHECK_EVERY == 0 || n == nFrames; }

std::string FormatFrameSums(const FRAMESUMS& sums);
// False with the line at fault in *lpError, or the first checked frame missing.
bool ParseFrameSums(const std::string& text, FRAMESUMS* lpSums, std::string* lpError);

// Empty when the runs agree; else names the first frame where they part: a differing
// sum, or a frame one run checked and the other did not.
std::string FirstDifference(const FRAMESUMS& expected, const FRAMESUMS& actual);

}  // namespace headless
