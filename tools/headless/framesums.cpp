/*
 * Turns the checksums of a run into text and back, and compares two runs. Parsing reads into a
 * local result and hands it over only when the header, the order and the full set of checked
 * frames hold, so a failed parse leaves the caller's sums untouched. The comparison walks both
 * lists side by side and relies on their rising frame numbers.
 */
#include "tools/headless/framesums.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

#include "common/report.h"

namespace headless {

namespace {

std::string Hex(uint64_t v) {
  char buf[24];
  FormatBounded(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

bool ParseInt(const std::string& s, int32_t* lpOut) {
  // Nine digits at most, so the value stays below 1,000,000,000 and cannot overflow an int32_t.
  // Signs are refused too.
  if (s.empty() || s.size() > 9) return false;
  int32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *lpOut = v;
  return true;
}

bool ParseHex(const std::string& s, uint64_t* lpOut) {
  // Exactly the width Hex writes: 16 digits of 4 bits fill the 64 without losing any. Capital
  // letters are refused.
  if (s.size() != 16) return false;
  uint64_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      return false;
    v = (v << 4) | static_cast<uint64_t>(d);
  }
  *lpOut = v;
  return true;
}

}  // namespace

std::string FormatFrameSums(const FRAMESUMS& sums) {
  std::string out = "frames " + std::to_string(sums.nFrames) + "\n";
  for (const FRAMESUM& f : sums.vSums) out += std::to_string(f.nFrame) + " " + Hex(f.nSum) + "\n";
  return out;
}

bool ParseFrameSums(const std::string& text, FRAMESUMS* lpSums, std::string* lpError) {
  FRAMESUMS sums;
  bool bHeader = false;
  std::istringstream in(text);
  std::string line;
  for (int nLine = 1; std::getline(in, line); ++nLine) {
    // getline leaves the carriage return of a Windows line ending in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string a, b, rest;
    words >> a >> b >> rest;
    auto fault = [&](const char* lpWhat) {
      *lpError = "line " + std::to_string(nLine) + ": " + lpWhat;
      return false;
    };
    // The third word is read only to catch surplus text.
    if (!rest.empty() || b.empty()) return fault("expected two words");
    if (!bHeader) {
      if (a != "frames" || !ParseInt(b, &sums.nFrames)) return fault("expected \"frames N\"");
      bHeader = true;
      continue;
    }
    FRAMESUM f;
    if (!ParseInt(a, &f.nFrame) || !ParseHex(b, &f.nSum)) return fault("expected a frame and 16 hexadecimal digits");
    if (f.nFrame < 1 || f.nFrame > sums.nFrames || (!sums.vSums.empty() && f.nFrame <= sums.vSums.back().nFrame))
      return fault("frames must rise within the run");
    sums.vSums.push_back(f);
  }
  if (!bHeader) {
    *lpError = "no \"frames N\" line";
    return false;
  }
  size_t nChecked = 0;
  // For 130 frames this expects 60, 120 and 130. A surplus entry is caught as well: with 60, 70,
  // 120, 130 the entry compared at frame 120 is 70, and 120 is reported.
  for (int n = 1; n <= sums.nFrames; ++n)
    if (IsCheckedFrame(n, sums.nFrames) && (nChecked >= sums.vSums.size() || sums.vSums[nChecked++].nFrame != n)) {
      *lpError = "frame " + std::to_string(n) + " is not checked";
      return false;
    }
  *lpSums = sums;
  return true;
}

std::string FirstDifference(const FRAMESUMS& expected, const FRAMESUMS& actual) {
  const std::vector<FRAMESUM>& e = expected.vSums;
  const std::vector<FRAMESUM>& a = actual.vSums;
  size_t i = 0;
  for (; i < e.size() && i < a.size(); ++i) {
    if (e[i].nFrame != a[i].nFrame) {
      // Both lists rise, so the smaller number is the one the other run lacks.
      const int32_t n = e[i].nFrame < a[i].nFrame ? e[i].nFrame : a[i].nFrame;
      return "frame " + std::to_string(n) + ": checked in only one run";
    }
    if (e[i].nSum != a[i].nSum)
      return "frame " + std::to_string(e[i].nFrame) + ": checksum " + Hex(a[i].nSum) + ", stored " + Hex(e[i].nSum);
  }
  // From here on one list is the beginning of the other, and its length tells which run stopped
  // first.
  if (i < e.size()) return "frame " + std::to_string(e[i].nFrame) + ": not reached (the run ended at frame " +
                           std::to_string(actual.nFrames) + ")";
  if (i < a.size()) return "frame " + std::to_string(a[i].nFrame) + ": played past the stored end (frame " +
                           std::to_string(expected.nFrames) + ")";
  return "";
}

}  // namespace headless
