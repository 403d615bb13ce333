// System information for the report file.
#pragma once

#include <windows.h>

struct CPUINFO {
  char szBrand[256];
  char szVendor[256];
  int bMMX;
  int bSSE;
  int bSSE2;
  int b3DNow;
  int b3DNowExt;
  double dClock;  // Hz
};

// Windows name for a platform / version pair; "" for one the table does not know.
const char* OSNameFromVersion(DWORD dwPlatformId, DWORD dwMajor, DWORD dwMinor);
void GetOSName(char* lpText, int* lpMajor, int* lpMinor);
int IsWindowsVersionAtLeast(int nMajor, int nMinor);
void GetCpuInfo(CPUINFO* lpInfo);
double MeasureCpuClock();
void GetMemoryStatus(MEMORYSTATUS* lpStatus);
// Free physical memory in bytes, in 64 bits; a 32-bit program is held to its
// free address space as well.
unsigned long long GetFreeMemory();
// The figure from the system's: physical and address space free, and whether
// pointers are 32 bits wide.
unsigned long long FreeMemoryOf(unsigned long long qwAvailPhys, unsigned long long qwAvailVirtual, int bPointer32);
DWORD GetDiskFreeBytes(const char* lpPath);
int WriteSystemInfoReport();

// Clamps a byte count to what the report and callers keep in 31 bits.
DWORD ClampDiskBytes(unsigned long long qwBytes);
