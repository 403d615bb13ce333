#include "model/record.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "common/files.h"

int nReadVersion = 0;
int nWriteVersion = DATA_VERSION;
int bStripCR = 0;

namespace {
// Bytes of dropped fields of older layouts land here.
double g_scratch[8];

// The stream being read: its size and our position in it, so that the bytes
// left are known without asking the C library on every string.
struct ReadState {
  FILE* fp = nullptr;
  long nSize = 0;
  long nPos = 0;
  int bFailed = 0;
  char szPath[260] = "";
} g_read;

long StreamSize(FILE* fp) {
  long here = std::ftell(fp);
  if (here < 0 || std::fseek(fp, 0, SEEK_END) != 0) return -1;
  long size = std::ftell(fp);
  std::fseek(fp, here, SEEK_SET);
  return size;
}

char* Relocate(const cFieldRecord* from, const void* data, cFieldRecord* to) {
  return reinterpret_cast<char*>(to) + (static_cast<const char*>(data) - reinterpret_cast<const char*>(from));
}
}  // namespace

FIELDDATA& FIELDDATA::operator=(const FIELDDATA& other) {
  if (other.lpOwner && lpOwner)
    lpData = Relocate(other.lpOwner, other.lpData, lpOwner);
  else
    lpData = other.lpData;
  if (!other.lpOwner) lpOwner = nullptr;
  nCount = other.nCount;
  nWidth = other.nWidth;
  return *this;
}

STRINGDATA& STRINGDATA::operator=(const STRINGDATA& other) {
  if (other.lpOwner && lpOwner)
    lpString = reinterpret_cast<cString*>(Relocate(other.lpOwner, other.lpString, lpOwner));
  else
    lpString = other.lpString;
  return *this;
}

void SetDataVersion(int nVersion, int bStrip) {
  nWriteVersion = nVersion;
  bStripCR = bStrip;
}

// Record base -----------------------------------------------------------------

cFieldRecord::cFieldRecord(const cFieldRecord& other) : m_vFields(other.m_vFields), m_vStrings(other.m_vStrings) {
  // The new record's descriptors describe its own members.
  for (FIELDDATA& f : m_vFields) {
    if (!f.lpOwner) continue;
    f.lpData = Relocate(f.lpOwner, f.lpData, this);
    f.lpOwner = this;
  }
  for (STRINGDATA& d : m_vStrings) {
    if (!d.lpOwner) continue;
    d.lpString = reinterpret_cast<cString*>(Relocate(d.lpOwner, d.lpString, this));
    d.lpOwner = this;
  }
}

cFieldRecord& cFieldRecord::operator=(const cFieldRecord& other) {
  if (this == &other) return *this;
  DefineFields(nWriteVersion);
  m_vFields.resize(other.m_vFields.size());
  for (size_t i = 0; i < m_vFields.size(); ++i) {
    m_vFields[i].lpOwner = this;
    m_vFields[i] = other.m_vFields[i];
  }
  m_vStrings.resize(other.m_vStrings.size());
  for (size_t i = 0; i < m_vStrings.size(); ++i) {
    m_vStrings[i].lpOwner = this;
    m_vStrings[i] = other.m_vStrings[i];
  }
  return *this;
}

void cFieldRecord::AddDroppedField(int nWidth, int nCount) {
  if (nWidth * nCount > static_cast<int>(sizeof g_scratch)) nCount = static_cast<int>(sizeof g_scratch) / nWidth;
  m_vFields.push_back(FIELDDATA(nullptr, g_scratch, nCount, nWidth));
}

void cFieldRecord::ClearFields() {
  m_vFields.clear();
  m_vStrings.clear();
}

void cFieldRecord::Clear() {
  DefineFields(nWriteVersion);
  for (auto& f : m_vFields) std::memset(f.lpData, 0, static_cast<size_t>(f.nWidth) * f.nCount);
  for (auto& s : m_vStrings) s.lpString->Set("");
}

void cFieldRecord::Copy(cFieldRecord& other) {
  DefineFields(nWriteVersion);
  other.DefineFields(nWriteVersion);
  for (int i = 0; i < m_vFields.Size(); ++i) {
    const FIELDDATA& mine = m_vFields[i];
    std::memmove(mine.lpData, other.m_vFields.At(i).lpData, static_cast<size_t>(mine.nWidth) * mine.nCount);
  }
  for (int i = 0; i < m_vStrings.Size(); ++i) *m_vStrings[i].lpString = *other.m_vStrings.At(i).lpString;
}

int cFieldRecord::Compare(const cFieldRecord& other) const {
  // Only the first element of each field counts.
  for (int i = 0; i < m_vFields.Size(); ++i) {
    const FIELDDATA& a = m_vFields[i];
    const FIELDDATA& b = other.m_vFields.At(i);
    switch (a.nWidth) {
      case 1:
        if (*static_cast<const char*>(a.lpData) != *static_cast<const char*>(b.lpData)) return 0;
        break;
      case 2:
        if (*static_cast<const int16_t*>(a.lpData) != *static_cast<const int16_t*>(b.lpData)) return 0;
        break;
      case 4:
        if (*static_cast<const int32_t*>(a.lpData) != *static_cast<const int32_t*>(b.lpData)) return 0;
        break;
      case 8:
        if (*static_cast<const double*>(a.lpData) != *static_cast<const double*>(b.lpData)) return 0;
        break;
    }
  }
  for (int i = 0; i < m_vStrings.Size(); ++i)
    if (!m_vStrings[i].lpString->Equals(other.m_vStrings.At(i).lpString->GetStr())) return 0;
  return 1;
}

void cFieldRecord::StripCR() {
  for (auto& s : m_vStrings) {
    std::string& t = s.lpString->Raw();
    size_t out = 0;
    for (char c : t)
      if (c != '\r') t[out++] = c;
    t.resize(out);
  }
}

int cFieldRecord::ReadFields(FILE* fp) {
  int32_t n = 0;
  if (!ReadInt32(fp, &n)) {
    ReportDataError("field count cannot be read");
    return 0;
  }
  if (n < 0 || n > m_vFields.Size()) {
    ReportDataError("field count %d, but the layout of version %d has %d fields", n, nReadVersion, m_vFields.Size());
    return 0;
  }
  // The stored fields lie back to back: read them in one go, aside, so that a
  // short file leaves every field as it was.
  size_t total = 0;
  for (int32_t i = 0; i < n; ++i) total += static_cast<size_t>(m_vFields[i].nWidth) * m_vFields[i].nCount;
  unsigned char small[512];
  std::string big;
  unsigned char* buf = small;
  if (total > sizeof small) {
    big.resize(total);
    buf = reinterpret_cast<unsigned char*>(&big[0]);
  }
  if (!ReadData(fp, buf, total)) {
    ReportDataError("file ends inside the %d fields of a record", n);
    return 0;
  }
  for (int32_t i = 0; i < n; ++i) {
    const FIELDDATA& f = m_vFields[i];
    size_t bytes = static_cast<size_t>(f.nWidth) * f.nCount;
    std::memcpy(f.lpData, buf, bytes);
    buf += bytes;
  }
  return 1;
}

int cFieldRecord::ReadStrings(FILE* fp) {
  int32_t n = 0;
  if (!ReadInt32(fp, &n)) {
    ReportDataError("string count cannot be read");
    return 0;
  }
  if (n < 0 || n > m_vStrings.Size()) {
    ReportDataError("string count %d, but the layout of version %d has %d strings", n, nReadVersion, m_vStrings.Size());
    return 0;
  }
  for (int32_t i = 0; i < n; ++i)
    if (!ReadStringData(fp, *m_vStrings[i].lpString, "record", i)) return 0;
  if (bStripCR) StripCR();
  return 1;
}

int cFieldRecord::Read(FILE* fp) {
  DefineFields(nReadVersion);
  int ok = ReadFields(fp) && ReadStrings(fp);
  if (nWriteVersion != nReadVersion) DefineFields(nWriteVersion);
  return ok;
}

int cFieldRecord::WriteFields(FILE* fp) {
  if (!WriteInt32(fp, m_vFields.Size())) return 0;
  for (auto& f : m_vFields)
    if (!WriteData(fp, f.lpData, static_cast<size_t>(f.nWidth) * f.nCount)) return 0;
  return 1;
}

int cFieldRecord::WriteStrings(FILE* fp) {
  if (!WriteInt32(fp, m_vStrings.Size())) return 0;
  for (auto& s : m_vStrings)
    if (!WriteStringData(fp, *s.lpString)) return 0;
  return 1;
}

int cFieldRecord::Write(FILE* fp) {
  DefineFields(nWriteVersion);
  return WriteFields(fp) && WriteStrings(fp);
}

int cFieldRecord::Load(const char* lpPath) {
  FILE* fp = OpenLoadFile(lpPath);
  if (!fp) return 0;
  int ok = Read(fp) && !DataReadFailed();
  CloseDataFile(fp);
  return ok;
}

int cFieldRecord::Save(const char* lpPath) {
  FILE* fp = OpenSaveFile(lpPath);
  if (!fp) return 0;
  int ok = Write(fp);
  if (!CloseDataFile(fp)) ok = 0;
  if (!ok) ReportF("data file %s could not be written completely", lpPath);
  return ok;
}

// Data files --------------------------------------------------------------------

void BeginDataRead(FILE* fp, const char* lpName) {
  g_read.fp = fp;
  g_read.nSize = fp ? StreamSize(fp) : 0;
  g_read.nPos = fp ? std::ftell(fp) : 0;
  g_read.bFailed = 0;
  std::snprintf(g_read.szPath, sizeof g_read.szPath, "%s", lpName ? lpName : "");
}

FILE* OpenLoadFile(const char* lpPath) {
  char path[260];
  std::snprintf(path, sizeof path, "%s", (lpPath && *lpPath) ? lpPath : "err");
  FILE* fp = OpenFileAt(path, "rb");
  if (!fp) return nullptr;
  BeginDataRead(fp, path);
  int32_t v = 0;
  if (!ReadInt32(fp, &v)) ReportDataError("file too short for its data version");
  nReadVersion = v;
  return fp;
}

FILE* OpenSaveFile(const char* lpPath) {
  FILE* fp = OpenFileAt(lpPath ? lpPath : "", "wb");
  if (!fp) return nullptr;
  WriteInt32(fp, nWriteVersion);
  return fp;
}

int CloseDataFile(FILE* fp) {
  if (!fp) return 1;
  if (fp == g_read.fp) g_read.fp = nullptr;
  int writeError = std::ferror(fp);
  return (std::fclose(fp) == 0 && !writeError) ? 1 : 0;
}

int ReadData(FILE* fp, void* lpBuf, size_t nBytes) {
  if (nBytes == 0) return 1;
#ifdef _WIN32
  size_t got = std::fread(lpBuf, 1, nBytes, fp);
#else
  // One data file is read at a time, by one thread: the stream needs no lock.
  size_t got = fread_unlocked(lpBuf, 1, nBytes, fp);
#endif
  if (fp == g_read.fp) g_read.nPos += static_cast<long>(got);
  return got == nBytes;
}

int ReadInt32(FILE* fp, int32_t* lpValue) {
  unsigned char b[4];
  if (!ReadData(fp, b, 4)) return 0;
  *lpValue = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                  static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
  return 1;
}

int WriteData(FILE* fp, const void* lpBuf, size_t nBytes) {
  return nBytes == 0 || std::fwrite(lpBuf, 1, nBytes, fp) == nBytes;
}

int WriteInt32(FILE* fp, int32_t nValue) {
  uint32_t u = static_cast<uint32_t>(nValue);
  unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                        static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
  return WriteData(fp, b, 4);
}

int ReadStringData(FILE* fp, cString& s, const char* lpWhat, int nIndex) {
  int32_t len = 0;
  if (!ReadInt32(fp, &len)) {
    ReportDataError("file ends before the length of %s string %d", lpWhat, nIndex);
    return 0;
  }
  // An empty string is its length alone; only longer ones have bytes to check.
  if (len < 1 || (len > 1 && len > DataBytesLeft(fp))) {
    ReportDataError("%s string %d has length %d with %ld bytes left", lpWhat, nIndex, len, DataBytesLeft(fp));
    return 0;
  }
  if (len == 1) {
    s.Set("");
    return 1;
  }
  std::string buf(static_cast<size_t>(len), '\0');
  if (!ReadData(fp, &buf[0], buf.size())) {
    ReportDataError("file ends inside %s string %d", lpWhat, nIndex);
    return 0;
  }
  s.Raw().swap(buf);
  s.CutAtNull();  // up to the first NUL; a text without one keeps its L bytes
  return 1;
}

int WriteStringData(FILE* fp, cString& s) {
  int len = s.CutAtNull();
  if (!WriteInt32(fp, len + 1)) return 0;
  return len == 0 || WriteData(fp, s.GetStr(), static_cast<size_t>(len) + 1);
}

long DataBytesLeft(FILE* fp) {
  if (fp == g_read.fp) return g_read.nSize - g_read.nPos;
  long size = StreamSize(fp);
  long here = std::ftell(fp);
  return (size < 0 || here < 0) ? 0 : size - here;
}

void ReportDataError(const char* lpFormat, ...) {
  char text[REPORT_LINE_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  int n = std::vsnprintf(text, sizeof text, lpFormat, ap);
  va_end(ap);
  if (n < 0) text[0] = '\0';
  g_read.bFailed = 1;
  ReportF("damaged data file %s: %s", g_read.szPath[0] ? g_read.szPath : "(stream)", text);
}

int ReadCount(FILE* fp, int nMinBytes, const char* lpWhat, int32_t* lpCount) {
  if (!ReadInt32(fp, lpCount)) {
    ReportDataError("the %s count cannot be read", lpWhat);
    return 0;
  }
  if (*lpCount < 0 || static_cast<long long>(*lpCount) * nMinBytes > DataBytesLeft(fp)) {
    ReportDataError("%s count %d does not fit the %ld bytes left", lpWhat, *lpCount, DataBytesLeft(fp));
    return 0;
  }
  return 1;
}

int DataReadFailed() { return g_read.bFailed; }
const char* DataReadPath() { return g_read.szPath; }
