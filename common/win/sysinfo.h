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
DWORD GetFreeMemory();
DWORD GetDiskFreeBytes(const char* lpPath);
int WriteSystemInfoReport();

// Clamps a byte count to what the report and callers keep in 31 bits.
DWORD ClampDiskBytes(unsigned long long qwBytes);
