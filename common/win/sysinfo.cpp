/*
 * Gathers facts about the Windows version, processor, memory and disk, and writes them as lines of
 * the report. The functions keep no state between calls, so each call asks the system afresh.
 * WriteSystemInfoReport collects the version, processor and memory figures first and then prints
 * them, while the version test and the free memory figure serve other callers. Anything that
 * reaches GetCpuInfo blocks for about a second, because the clock speed is measured and not looked
 * up.
 */
#include "common/win/sysinfo.h"

#include <cpuid.h>
#include <x86intrin.h>

#include <cstdio>
#include <cstring>

#include "common/report.h"

const char* OSNameFromVersion(DWORD dwPlatformId, DWORD dwMajor, DWORD dwMinor) {
  switch (dwPlatformId) {
    case 0:
      return "Windows 3.1";
    case 1:
      if (dwMinor == 0) return "Windows 95";
      if (dwMinor == 10) return "Windows 98";
      if (dwMinor == 90) return "Windows Me";
      return "";
    case 2:
      if (dwMajor == 3) return "Windows NT 3.51";
      if (dwMajor == 4) return "Windows NT 4.0";
      if (dwMajor == 5 && dwMinor == 0) return "Windows 2000";
      if (dwMajor == 5 && dwMinor == 1) return "Windows XP";
      if (dwMajor == 5 && dwMinor == 2) return "Windows XP Professional x64 Edition ?";
      if (dwMajor == 6 && dwMinor == 0) return "Windows Vista";
      if (dwMajor == 6 && dwMinor == 1) return "Windows 7";
      return "";
  }
  return "";
}

void GetOSName(char* lpText, int* lpMajor, int* lpMinor) {
  OSVERSIONINFOA vi;
  std::memset(&vi, 0, sizeof vi);
  vi.dwOSVersionInfoSize = sizeof vi;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExA(&vi);
#pragma GCC diagnostic pop
  // The bound is fixed at 256, so a caller's buffer must hold at least that many bytes. Null skips
  // the text, which is how IsWindowsVersionAtLeast asks for the numbers alone.
  if (lpText)
    FormatBounded(lpText, 256, "%s %s PID %d Build %d", OSNameFromVersion(vi.dwPlatformId, vi.dwMajorVersion, vi.dwMinorVersion),
                  vi.szCSDVersion, static_cast<int>(vi.dwPlatformId), static_cast<int>(vi.dwBuildNumber));
  int major, minor;
  switch (vi.dwPlatformId) {
    case 0: major = 1; minor = 0; break;
    // Platform 1 gets major 1 in place of the system's own number, so it sorts below the NT line:
    // Windows 98 comes out as 1.10 and fails a test for 4.0, which Windows NT 4.0 passes.
    case 1: major = 1; minor = static_cast<int>(vi.dwMinorVersion); break;
    case 2: major = static_cast<int>(vi.dwMajorVersion); minor = static_cast<int>(vi.dwMinorVersion); break;
    // An unknown platform counts as 5.1, the numbers of Windows XP.
    default: major = 5; minor = 1; break;
  }
  if (lpMajor) *lpMajor = major;
  if (lpMinor) *lpMinor = minor;
}

int IsWindowsVersionAtLeast(int nMajor, int nMinor) {
  int major = 0, minor = 0;
  GetOSName(nullptr, &major, &minor);
  // The minor number matters only when the majors are equal: 6.0 satisfies a request for 5.1
  // although 0 is less than 1.
  return major > nMajor || (major == nMajor && minor >= nMinor);
}

void GetCpuInfo(CPUINFO* lpInfo) {
  std::memset(lpInfo, 0, sizeof *lpInfo);
  unsigned a = 0, b = 0, c = 0, d = 0;
  // __get_cpuid_max checks the EFLAGS ID bit on 32-bit processors.
  unsigned maxLeaf = __get_cpuid_max(0, nullptr);
  // Without CPUID the record stays all zero, and the clock is not measured either.
  if (maxLeaf == 0) return;
  __get_cpuid(0, &a, &b, &c, &d);
  // The twelve letters of the vendor name come in the order EBX, EDX, ECX, hence b, d, c.
  std::memcpy(lpInfo->szVendor, &b, 4);
  std::memcpy(lpInfo->szVendor + 4, &d, 4);
  std::memcpy(lpInfo->szVendor + 8, &c, 4);
  lpInfo->szVendor[12] = '\0';
  __get_cpuid(1, &a, &b, &c, &d);
  lpInfo->bMMX = (d >> 23) & 1;
  lpInfo->bSSE = (d >> 25) & 1;
  lpInfo->bSSE2 = (d >> 26) & 1;
  // Extended leaves have a maximum of their own, which must be checked before each group of them
  // is read.
  unsigned ext = __get_cpuid_max(0x80000000u, nullptr);
  if (ext >= 0x80000001u) {
    __get_cpuid(0x80000001u, &a, &b, &c, &d);
    lpInfo->b3DNow = (d >> 31) & 1;
    lpInfo->b3DNowExt = (d >> 30) & 1;
  }
  if (ext >= 0x80000004u) {
    unsigned regs[12];
    // Three leaves of four registers give 3 * 16 = 48 bytes of brand text, and the terminator goes
    // in at index 48.
    for (unsigned i = 0; i < 3; ++i) __get_cpuid(0x80000002u + i, &regs[i * 4], &regs[i * 4 + 1], &regs[i * 4 + 2], &regs[i * 4 + 3]);
    std::memcpy(lpInfo->szBrand, regs, 48);
    lpInfo->szBrand[48] = '\0';
  }
  lpInfo->dClock = MeasureCpuClock();
}

double MeasureCpuClock() {
  LARGE_INTEGER t0, t1, t2, f;
  QueryPerformanceCounter(&t0);
  QueryPerformanceCounter(&t1);
  unsigned long long c0 = __rdtsc();
  DWORD start = GetTickCount();
  // The tick count only decides when to stop; the performance counter supplies the real length, so
  // its coarse steps do no harm. The unsigned subtraction stays right when the tick count wraps.
  while (GetTickCount() - start < 1000) {
  }
  QueryPerformanceCounter(&t2);
  unsigned long long c1 = __rdtsc();
  QueryPerformanceFrequency(&f);
  // The gap between the first two readings is the cost of one counter call, and it is taken off
  // the measured span.
  double elapsed = static_cast<double>((t2.QuadPart - t1.QuadPart) - (t1.QuadPart - t0.QuadPart));
  if (elapsed <= 0 || f.QuadPart == 0) return 0.0;
  return static_cast<double>(c1 - c0) / (elapsed / static_cast<double>(f.QuadPart));
}

void GetMemoryStatus(MEMORYSTATUS* lpStatus) {
  lpStatus->dwLength = 32;
  GlobalMemoryStatus(lpStatus);
}

unsigned long long FreeMemoryOf(unsigned long long qwAvailPhys, unsigned long long qwAvailVirtual, int bPointer32) {
  // With 3 GB physical and 1.5 GB of address space free, a 32-bit program gets 1.5 GB and a 64-bit
  // one 3 GB.
  return bPointer32 && qwAvailVirtual < qwAvailPhys ? qwAvailVirtual : qwAvailPhys;
}

unsigned long long GetFreeMemory() {
  MEMORYSTATUSEX ms;
  ms.dwLength = sizeof ms;
  if (!GlobalMemoryStatusEx(&ms)) {
    MEMORYSTATUS old;
    GetMemoryStatus(&old);
    return FreeMemoryOf(old.dwAvailPhys, old.dwAvailVirtual, sizeof(void*) == 4);
  }
  return FreeMemoryOf(ms.ullAvailPhys, ms.ullAvailVirtual, sizeof(void*) == 4);
}

DWORD ClampDiskBytes(unsigned long long qwBytes) {
  // The result always fits a signed 32-bit int: 3 GB becomes 2147483647.
  return qwBytes >= 2147483648ull ? 2147483647u : static_cast<DWORD>(qwBytes);
}

// Returns the space available to the calling user. 0 also stands for a failed query, so callers
// can't tell that from a full disk. A null path means the disk of the current directory.
DWORD GetDiskFreeBytes(const char* lpPath) {
  typedef BOOL(WINAPI * GetDiskFreeSpaceExAProc)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel) return 0;
  auto proc = reinterpret_cast<GetDiskFreeSpaceExAProc>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetDiskFreeSpaceExA")));
  if (!proc) return 0;
  ULARGE_INTEGER avail, total, freeAll;
  if (!proc(lpPath, &avail, &total, &freeAll)) return 0;
  return ClampDiskBytes(avail.QuadPart);
}

int WriteSystemInfoReport() {
  char os[256];
  GetOSName(os, nullptr, nullptr);
  CPUINFO cpu;
  GetCpuInfo(&cpu);
  MEMORYSTATUS ms;
  GetMemoryStatus(&ms);
  const double mb = 1048576.0;
  // Only the first line decides the result; if it can't be written, the rest is not tried.
  if (!ReportF("OS : %s", os)) return 0;
  // Hz to MHz: 3.0e9 is printed as 3000.
  ReportF("CPU : %s %s %d", cpu.szVendor, cpu.szBrand, static_cast<int>(cpu.dClock * 1e-6));
  ReportF("Mem Total : %.3fMB", static_cast<double>(ms.dwTotalPhys) / mb);
  ReportF("Mem Free : %3.fMB", static_cast<double>(ms.dwAvailPhys) / mb);
  ReportF("Vir Total : %.3fMB", static_cast<double>(ms.dwTotalVirtual) / mb);
  ReportF("Vir Free : %3.fMB", static_cast<double>(ms.dwAvailVirtual) / mb);
  // The byte count is clamped, so larger free space shows as 2048MB.
  ReportF("HD Free : %3.fMB", static_cast<double>(GetDiskFreeBytes(nullptr)) / mb);
  return 1;
}
