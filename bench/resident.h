// Resident memory of this process, from /proc: what a step holds and its peak.
#pragma once

#include <malloc.h>

#include <cstring>
#include <fstream>
#include <string>

namespace bench_memory {

// A "Vm...:" line of /proc/self/status in kB; -1 when absent.
inline long StatusKB(const char* lpKey) {
  std::ifstream f("/proc/self/status");
  std::string line;
  size_t n = std::strlen(lpKey);
  while (std::getline(f, line))
    if (line.compare(0, n, lpKey) == 0) return std::stol(line.substr(n));
  return -1;
}

// Measures from here: freed memory goes back to the system and the peak
// restarts at the present size (clear_refs 5 resets VmHWM).
class cResidentProbe {
 public:
  cResidentProbe() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    m_nBase = StatusKB("VmRSS:");
  }
  double HeldMB() const { return (StatusKB("VmRSS:") - m_nBase) / 1024.0; }
  double PeakMB() const { return (StatusKB("VmHWM:") - m_nBase) / 1024.0; }

 private:
  long m_nBase;
};

}  // namespace bench_memory
