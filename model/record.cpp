#include "model/record.h"

#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/report.h"
#include "common/threadpark.h"

DATAREAD DataReads[DATA_READS];
int nWriteVersion = DATA_VERSION;
int bStripCR = 0;
int bDropTestFlows = 0;

namespace {
// Dropped fields are never stored into; a write of one (only in a file of the
// old version that had it) writes zeros.
const double g_dropped[8] = {};

// The innermost read this thread holds: the one a damage report without a stream names.
thread_local DATAREAD* t_lpHeld = nullptr;

void Release(DATAREAD& r) {
  delete[] r.lpBytes;
  r.lpBytes = nullptr;
  r.nBytes = 0;
  r.window = DATAWINDOW();
}

// Whether the bytes of the stream lie in memory (its size known).
bool InMemory(const DATAREAD& r) { return r.bBuffered && r.nSize >= 0; }

long ReadPos(const DATAREAD& r) {
  return InMemory(r) ? r.nBufStart + static_cast<long>(r.window.lpNext - r.lpBytes) : r.nPos;
}

// Reads the rest of the stream into the buffer; a stream whose size is unknown
// stays with the C library.
bool FillReadBuffer(DATAREAD& r, FILE* fp) {
  r.bBuffered = true;
  r.nBufStart = r.nPos;
  if (r.nSize < 0) return false;
  if (r.nPos >= 0 && r.nSize > r.nPos) {
    // Left as it comes: every byte of it is read over at once.
    size_t want = static_cast<size_t>(r.nSize - r.nPos);
    r.lpBytes = new char[want];
    r.nBytes = std::fread(r.lpBytes, 1, want, fp);
  }
  r.window.lpNext = r.lpBytes;
  r.window.lpEnd = r.lpBytes + r.nBytes;
  return true;
}

// The next nBytes of the stream, where they lie in the buffer, and the position past
// them; null (nothing taken) when no read holds fp, it cannot be buffered or fewer bytes
// are left.
inline const char* TakeBuffered(DATAREAD* r, FILE* fp, size_t nBytes) {
  if (!r || !(r->bBuffered || FillReadBuffer(*r, fp))) return nullptr;
  return TakeWindowBytes(r, nBytes);
}

// The innermost read of this thread, or null.
DATAREAD* HeldRead() { return t_lpHeld; }

// Gives back fp's entry, if a read holds it, before the stream closes: a stream opened
// later at the same address is another read's.
void EndDataRead(FILE* fp) {
  DATAREAD* r = FindDataRead(fp);
  if (!r) return;
  for (DATAREAD** pp = &t_lpHeld; *pp; pp = &(*pp)->lpOuter) {
    if (*pp == r) {
      *pp = r->lpOuter;
      break;
    }
  }
  r->lpOuter = nullptr;
  Release(*r);
  r->fp.store(nullptr, std::memory_order_release);
}
}  // namespace

DATAREAD* FindDataReadPast(FILE* fp) {
  if (!fp) return nullptr;
  for (int i = 1; i < DATA_READS; ++i)
    if (DataReads[i].fp.load(std::memory_order_relaxed) == fp) return &DataReads[i];
  return nullptr;
}

int DataReadVersion(FILE* fp) {
  const DATAREAD* r = FindDataRead(fp);
  return r ? r->nVersion : nWriteVersion;
}

namespace {
long StreamSize(FILE* fp) {
  long here = std::ftell(fp);
  if (here < 0 || std::fseek(fp, 0, SEEK_END) != 0) return -1;
  long size = std::ftell(fp);
  std::fseek(fp, here, SEEK_SET);
  return size;
}

// Published layouts, found without a lock: a slot, once filled, never changes.
// Filled under g_build, which also makes every (class, version) built once.
enum { LAYOUT_SLOTS = 4096 };
std::atomic<const cRecordLayout*> g_slots[LAYOUT_SLOTS];
std::mutex g_build;
std::vector<const cRecordLayout*> g_overflow;  // past a full table; under g_build

size_t SlotOf(const std::type_info& cls, int nVersion) {
  uint64_t h = reinterpret_cast<uintptr_t>(cls.name()) ^ (static_cast<uint64_t>(static_cast<uint32_t>(nVersion)) << 32);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<size_t>(h) & (LAYOUT_SLOTS - 1);
}

bool Fits(const cRecordLayout* l, const std::type_info& cls, int nVersion) {
  return l->nVersion == nVersion && (l->lpClass == &cls || *l->lpClass == cls);
}

const cRecordLayout* FindPublished(const std::type_info& cls, int nVersion) {
  size_t i = SlotOf(cls, nVersion);
  for (int probe = 0; probe < LAYOUT_SLOTS; ++probe, i = (i + 1) & (LAYOUT_SLOTS - 1)) {
    const cRecordLayout* l = g_slots[i].load(std::memory_order_acquire);
    if (!l) return nullptr;
    if (Fits(l, cls, nVersion)) return l;
  }
  return nullptr;
}

// Under g_build.
void Publish(const cRecordLayout* lpLayout) {
  size_t i = SlotOf(*lpLayout->lpClass, lpLayout->nVersion);
  for (int probe = 0; probe < LAYOUT_SLOTS; ++probe, i = (i + 1) & (LAYOUT_SLOTS - 1)) {
    if (!g_slots[i].load(std::memory_order_relaxed)) {
      g_slots[i].store(lpLayout, std::memory_order_release);
      return;
    }
  }
  g_overflow.push_back(lpLayout);
}

const cRecordLayout* FindOverflow(const std::type_info& cls, int nVersion) {
  for (const cRecordLayout* l : g_overflow)
    if (Fits(l, cls, nVersion)) return l;
  return nullptr;
}

const cRecordLayout& EmptyLayout() {
  static const cRecordLayout empty;
  return empty;
}

// Byte copies of the usual field sizes compile to plain moves.
inline void CopyBytes(char* lpTo, const char* lpFrom, size_t n) {
  switch (n) {
    case 1: std::memcpy(lpTo, lpFrom, 1); break;
    case 2: std::memcpy(lpTo, lpFrom, 2); break;
    case 4: std::memcpy(lpTo, lpFrom, 4); break;
    case 8: std::memcpy(lpTo, lpFrom, 8); break;
    default: std::memmove(lpTo, lpFrom, n); break;
  }
}

// A run of fields from the read buffer into a record: runs are short and of odd
// lengths, which two overlapping fixed-size moves cover without a call.
inline void CopyRun(char* lpTo, const char* lpFrom, size_t n) {
  if (n >= 8 && n <= 16) {
    std::memcpy(lpTo, lpFrom, 8);
    std::memcpy(lpTo + n - 8, lpFrom + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(lpTo, lpFrom, 4);
    std::memcpy(lpTo + n - 4, lpFrom + n - 4, 4);
  } else if (n >= 2 && n < 4) {
    std::memcpy(lpTo, lpFrom, 2);
    std::memcpy(lpTo + n - 2, lpFrom + n - 2, 2);
  } else if (n == 1) {
    *lpTo = *lpFrom;
  } else if (n > 16) {
    std::memcpy(lpTo, lpFrom, n);
  }
}

size_t Bytes(const FIELDDATA& f) { return static_cast<size_t>(f.nWidth) * static_cast<size_t>(f.nCount); }
}  // namespace

void SetDataVersion(int nVersion, int bStrip) {
  nWriteVersion = nVersion;
  bStripCR = bStrip;
}

std::atomic<int> g_nDataReadStop{0};

void RequestDataReadStop(int bStop) { g_nDataReadStop.store(bStop ? 1 : 0); }

// Record base -----------------------------------------------------------------

void cFieldRecord::SetLayout(const cRecordLayout* lpLayout) {
  if (lpLayout == m_lpLayout) return;
  // A record's own layout is copied, never shared with another record.
  const cRecordLayout* next = (lpLayout && !lpLayout->IsShared()) ? new cRecordLayout(*lpLayout) : lpLayout;
  if (m_lpLayout && !m_lpLayout->IsShared()) delete m_lpLayout;
  m_lpLayout = next;
}

const cRecordLayout& cFieldRecord::Layout() const { return m_lpLayout ? *m_lpLayout : EmptyLayout(); }

void cFieldRecord::UseLayout(int nVersion) {
  const std::type_info& cls = typeid(*this);
  if (m_lpLayout && m_lpLayout->lpClass == &cls && m_lpLayout->nVersion == nVersion) return;
  const cRecordLayout* l = FindPublished(cls, nVersion);
  if (!l) l = BuildLayout(cls, nVersion);
  SetLayout(l);
}

const cRecordLayout* cFieldRecord::BuildLayout(const std::type_info& cls, int nVersion) {
  std::lock_guard<std::mutex> lock(g_build);
  if (const cRecordLayout* l = FindPublished(cls, nVersion)) return l;
  if (const cRecordLayout* l = FindOverflow(cls, nVersion)) return l;
  SetLayout(nullptr);
  DefineFields(nVersion);
  cRecordLayout* built = m_lpLayout ? const_cast<cRecordLayout*>(m_lpLayout) : new cRecordLayout;
  m_lpLayout = nullptr;
  built->lpClass = &cls;
  built->nVersion = nVersion;
  Publish(built);
  return built;
}

cRecordLayout& cFieldRecord::OwnLayout() {
  if (!m_lpLayout || m_lpLayout->IsShared()) {
    cRecordLayout* own = m_lpLayout ? new cRecordLayout(*m_lpLayout) : new cRecordLayout;
    own->lpClass = nullptr;
    m_lpLayout = own;
  }
  return *const_cast<cRecordLayout*>(m_lpLayout);
}

void cFieldRecord::ClearFields() {
  if (m_lpLayout && m_lpLayout->IsShared()) m_lpLayout = nullptr;
  cRecordLayout& l = OwnLayout();
  l.vFields.clear();
  l.vStrings.clear();
  l.vRuns.clear();
  l.nFieldBytes = 0;
}

void cFieldRecord::AddFieldAt(int32_t nOffset, int nCount, int nWidth) {
  FIELDDATA f;
  f.nOffset = nOffset;
  f.nCount = nCount;
  f.nWidth = static_cast<int8_t>(nWidth);
  cRecordLayout& l = OwnLayout();
  l.vFields.push_back(f);
  int32_t bytes = nWidth * nCount;
  l.nFieldBytes += static_cast<size_t>(bytes);
  bool joins = !l.vRuns.empty() && nOffset != FIELD_DROPPED && l.vRuns.back().nOffset != FIELD_DROPPED &&
               l.vRuns.back().nOffset + l.vRuns.back().nBytes == nOffset;
  if (joins) {
    l.vRuns.back().nBytes += bytes;
  } else {
    FIELDRUN run;
    run.nOffset = nOffset;
    run.nBytes = bytes;
    l.vRuns.push_back(run);
  }
}

void cFieldRecord::AddField(cString* lpString, int nCount) {
  STRINGDATA d;
  d.nOffset = OffsetOf(lpString);
  OwnLayout().vStrings.push_back(d);
}

void cFieldRecord::AddDroppedField(int nWidth, int nCount) {
  if (nWidth * nCount > static_cast<int>(sizeof g_dropped)) nCount = static_cast<int>(sizeof g_dropped) / nWidth;
  AddFieldAt(FIELD_DROPPED, nCount, nWidth);
}

FIELDDATA cFieldRecord::Field(int i) const {
  FIELDDATA f = Layout().vFields.At(i);
  if (f.nOffset == FIELD_DROPPED) {
    f.lpData = const_cast<double*>(g_dropped);
  } else {
    f.lpOwner = const_cast<cFieldRecord*>(this);
    f.lpData = const_cast<char*>(At(f));
  }
  return f;
}

STRINGDATA cFieldRecord::String(int i) const {
  STRINGDATA d = Layout().vStrings.At(i);
  d.lpOwner = const_cast<cFieldRecord*>(this);
  d.lpString = const_cast<cString*>(&At(d));
  return d;
}

void cFieldRecord::Clear() {
  UseLayout(nWriteVersion);
  const cRecordLayout& l = Layout();
  for (const FIELDRUN& r : l.vRuns)
    if (r.nOffset != FIELD_DROPPED) std::memset(reinterpret_cast<char*>(this) + r.nOffset, 0, static_cast<size_t>(r.nBytes));
  for (const STRINGDATA& s : l.vStrings) At(s).Set("");
}

void cFieldRecord::Copy(cFieldRecord& other) {
  UseLayout(nWriteVersion);
  other.UseLayout(nWriteVersion);
  const cRecordLayout& mine = Layout();
  const cRecordLayout& theirs = other.Layout();
  for (int i = 0; i < mine.vFields.Size(); ++i) {
    const FIELDDATA& f = mine.vFields[i];
    const FIELDDATA& g = theirs.vFields.At(i);
    if (f.nOffset == FIELD_DROPPED) continue;
    CopyBytes(At(f), g.nOffset == FIELD_DROPPED ? reinterpret_cast<const char*>(g_dropped) : other.At(g), Bytes(f));
  }
  for (int i = 0; i < mine.vStrings.Size(); ++i) At(mine.vStrings[i]) = other.At(theirs.vStrings.At(i));
}

int cFieldRecord::Compare(const cFieldRecord& other) const {
  const cRecordLayout& mine = Layout();
  const cRecordLayout& theirs = other.Layout();
  // Every element of every field, byte for byte: records that would be stored
  // differently are not the same data (a double's -0 is not its 0).
  if (&mine == &theirs) {
    for (const FIELDRUN& r : mine.vRuns)
      if (r.nOffset != FIELD_DROPPED &&
          std::memcmp(reinterpret_cast<const char*>(this) + r.nOffset,
                      reinterpret_cast<const char*>(&other) + r.nOffset, static_cast<size_t>(r.nBytes)) != 0)
        return 0;
  } else {
    if (mine.vFields.Size() != theirs.vFields.Size() || mine.vStrings.Size() != theirs.vStrings.Size()) return 0;
    for (int i = 0; i < mine.vFields.Size(); ++i) {
      const FIELDDATA& fa = mine.vFields[i];
      const FIELDDATA& fb = theirs.vFields.At(i);
      if (Bytes(fa) != Bytes(fb)) return 0;
      const char* a = fa.nOffset == FIELD_DROPPED ? reinterpret_cast<const char*>(g_dropped) : At(fa);
      const char* b = fb.nOffset == FIELD_DROPPED ? reinterpret_cast<const char*>(g_dropped) : other.At(fb);
      if (std::memcmp(a, b, Bytes(fa)) != 0) return 0;
    }
  }
  for (int i = 0; i < mine.vStrings.Size(); ++i)
    if (At(mine.vStrings[i]).Raw() != other.At(theirs.vStrings.At(i)).Raw()) return 0;
  return 1;
}

void cFieldRecord::StripCR() {
  for (const STRINGDATA& s : Layout().vStrings) {
    if (At(s).IsEmpty()) continue;
    std::string& t = At(s).Raw();
    size_t out = 0;
    for (char c : t)
      if (c != '\r') t[out++] = c;
    t.resize(out);
  }
}

int cFieldRecord::ReadFields(FILE* fp) {
  const cRecordLayout& l = Layout();
  int32_t n = 0;
  if (!ReadInt32(fp, &n)) {
    ReportDataError("field count cannot be read");
    return 0;
  }
  if (n < 0 || n > l.vFields.Size()) {
    ReportDataError("field count %d, but the layout of version %d has %d fields", n, DataReadVersion(fp), l.vFields.Size());
    return 0;
  }
  // The stored fields lie back to back: read them in one go, aside, so that a
  // short file leaves every field as it was.
  const bool bAll = n == l.vFields.Size();
  size_t total = bAll ? l.nFieldBytes : 0;
  for (int32_t i = 0; !bAll && i < n; ++i) total += Bytes(l.vFields[i]);
  char small[512];
  std::string big;
  const char* buf = TakeBuffered(FindDataRead(fp), fp, total);
  if (!buf) {
    char* to = small;
    if (total > sizeof small) {
      big.resize(total);
      to = &big[0];
    }
    if (!ReadData(fp, to, total)) {
      ReportDataError("file ends inside the %d fields of a record", n);
      return 0;
    }
    buf = to;
  }
  if (bAll) {
    for (const FIELDRUN& r : l.vRuns) {
      if (r.nOffset != FIELD_DROPPED)
        CopyRun(reinterpret_cast<char*>(this) + r.nOffset, buf, static_cast<size_t>(r.nBytes));
      buf += r.nBytes;
    }
    return 1;
  }
  for (int32_t i = 0; i < n; ++i) {
    const FIELDDATA& f = l.vFields[i];
    size_t bytes = Bytes(f);
    if (f.nOffset != FIELD_DROPPED) CopyBytes(At(f), buf, bytes);
    buf += bytes;
  }
  return 1;
}

int cFieldRecord::ReadStrings(FILE* fp) {
  const cRecordLayout& l = Layout();
  int32_t n = 0;
  if (!ReadInt32(fp, &n)) {
    ReportDataError("string count cannot be read");
    return 0;
  }
  if (n < 0 || n > l.vStrings.Size()) {
    ReportDataError("string count %d, but the layout of version %d has %d strings", n, DataReadVersion(fp), l.vStrings.Size());
    return 0;
  }
  for (int32_t i = 0; i < n; ++i)
    if (!ReadStringData(fp, At(l.vStrings[i]), "record", i)) return 0;
  if (bStripCR) StripCR();
  return 1;
}

int cFieldRecord::Read(FILE* fp) {
  const int nVersion = DataReadVersion(fp);
  UseLayout(nVersion);
  int ok = ReadFields(fp) && ReadStrings(fp);
  if (nWriteVersion != nVersion) UseLayout(nWriteVersion);
  return ok;
}

int cFieldRecord::WriteFields(FILE* fp) {
  const cRecordLayout& l = Layout();
  if (!WriteInt32(fp, l.vFields.Size())) return 0;
  for (const FIELDRUN& r : l.vRuns) {
    if (r.nOffset == FIELD_DROPPED) {
      if (!WriteData(fp, g_dropped, static_cast<size_t>(r.nBytes))) return 0;
    } else if (!WriteData(fp, reinterpret_cast<const char*>(this) + r.nOffset, static_cast<size_t>(r.nBytes))) {
      return 0;
    }
  }
  return 1;
}

int cFieldRecord::WriteStrings(FILE* fp) {
  const cRecordLayout& l = Layout();
  if (!WriteInt32(fp, l.vStrings.Size())) return 0;
  for (const STRINGDATA& s : l.vStrings)
    if (!WriteStringData(fp, At(s))) return 0;
  return 1;
}

int cFieldRecord::Write(FILE* fp) {
  UseLayout(nWriteVersion);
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

// 0 when every entry is taken: the stream is then read through the C library alone.
int BeginDataRead(FILE* fp, const char* lpName) {
  EndDataRead(fp);
  if (!fp) return 0;
  DATAREAD* r = nullptr;
  for (DATAREAD& e : DataReads) {
    FILE* none = nullptr;
    if (e.fp.load(std::memory_order_relaxed) == nullptr &&
        e.fp.compare_exchange_strong(none, fp, std::memory_order_acquire)) {
      r = &e;
      break;
    }
  }
  if (!r) {
    ReportF("data file %s: more than %d data files read at once", lpName ? lpName : "(stream)",
            static_cast<int>(DATA_READS));
    return 0;
  }
  r->nSize = StreamSize(fp);
  r->nPos = std::ftell(fp);
  r->nVersion = nWriteVersion;
  r->bFailed = 0;
  r->bBuffered = false;
  Release(*r);
  FormatBounded(r->szPath, sizeof r->szPath, "%s", lpName ? lpName : "");
  r->lpOuter = t_lpHeld;
  t_lpHeld = r;
  return 1;
}

FILE* OpenLoadFile(const char* lpPath) {
  // The name whole: cut to a buffer it could name another file.
  const char* path = (lpPath && *lpPath) ? lpPath : "err";
  FILE* fp = OpenFileAt(path, "rb");
  if (!fp) return nullptr;
  // Records are read a few bytes at a time: fewer, larger reads from the system.
  std::setvbuf(fp, nullptr, _IOFBF, 1 << 16);
  if (!BeginDataRead(fp, path)) {
    std::fclose(fp);
    return nullptr;
  }
  DATAREAD* r = FindDataRead(fp);
  // Read past the buffer: a caller that only looks at the version and the
  // file's end does not read the whole file in.
  char head[4];
  size_t got = std::fread(head, 1, sizeof head, fp);
  r->nPos += static_cast<long>(got);
  int32_t v = got == sizeof head ? Int32At(head) : 0;
  if (got != sizeof head) ReportDataError("file too short for its data version");
  // Versions compare unsigned everywhere: a negative one is newer than any.
  if (static_cast<uint32_t>(v) > static_cast<uint32_t>(DATA_VERSION)) {
    ReportF("data file %s has data version %" PRIu32 ", newer than %d; it is not read", path, static_cast<uint32_t>(v),
            static_cast<int>(DATA_VERSION));
    CloseDataFile(fp);
    return nullptr;
  }
  r->nVersion = v;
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
  EndDataRead(fp);
  int writeError = std::ferror(fp);
  return (std::fclose(fp) == 0 && !writeError) ? 1 : 0;
}

// The ways past the window stay out of line, so that the inline readers stay small.
__attribute__((noinline)) int ReadDataStream(FILE* fp, void* lpBuf, size_t nBytes) {
  if (nBytes == 0) return 1;
  DATAREAD* r = FindDataRead(fp);
  if (const char* p = TakeBuffered(r, fp, nBytes)) {
    std::memcpy(lpBuf, p, nBytes);
    return 1;
  }
  if (r && InMemory(*r)) {
    size_t left = static_cast<size_t>(r->window.lpEnd - r->window.lpNext);
    size_t got = nBytes < left ? nBytes : left;
    if (got) std::memcpy(lpBuf, r->window.lpNext, got);
    r->window.lpNext += got;
    return got == nBytes;
  }
#ifdef _WIN32
  size_t got = std::fread(lpBuf, 1, nBytes, fp);
#else
  // A stream is read by the one thread whose read holds it: it needs no lock.
  size_t got = fread_unlocked(lpBuf, 1, nBytes, fp);
#endif
  if (r) r->nPos += static_cast<long>(got);
  return got == nBytes;
}

__attribute__((noinline)) int ReadInt32Stream(FILE* fp, int32_t* lpValue) {
  char b[4];
  if (!ReadDataStream(fp, b, 4)) return 0;
  *lpValue = Int32At(b);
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

namespace {
// The bytes up to the first NUL, as CutAtNull keeps them. Stored texts are mostly
// names of a few bytes, shorter than a library call is worth.
size_t TextLength(const char* p, size_t nBytes) {
  if (nBytes > 32) {
    const void* nul = std::memchr(p, 0, nBytes);
    return nul ? static_cast<size_t>(static_cast<const char*>(nul) - p) : nBytes;
  }
  size_t n = 0;
  while (n < nBytes && p[n]) ++n;
  return n;
}
}  // namespace

int ReadStringData(FILE* fp, cString& s, const char* lpWhat, int nIndex) {
  int32_t len = 0;
  if (!ReadInt32(fp, &len)) {
    ReportDataError("file ends before the length of %s string %d", lpWhat, nIndex);
    return 0;
  }
  // An empty string is its length alone; only longer ones have bytes to check.
  if (len < 1 || (len > 1 && !WindowHolds(fp, static_cast<size_t>(len)) && len > DataBytesLeft(fp))) {
    ReportDataError("%s string %d has length %d with %ld bytes left", lpWhat, nIndex, len, DataBytesLeft(fp));
    return 0;
  }
  if (len == 1) {
    s.Set("");
    return 1;
  }
  if (const char* p = TakeBuffered(FindDataRead(fp), fp, static_cast<size_t>(len))) {
    s.SetBytes(p, TextLength(p, static_cast<size_t>(len)));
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
  if (const DATAREAD* r = FindDataRead(fp)) return r->nSize - ReadPos(*r);
  long size = StreamSize(fp);
  long here = std::ftell(fp);
  return (size < 0 || here < 0) ? 0 : size - here;
}

namespace {
const char* ReadName(const DATAREAD* r) { return r && r->szPath[0] ? r->szPath : "(stream)"; }
}  // namespace

void ReportDataError(const char* lpFormat, ...) {
  char text[REPORT_LINE_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(text, sizeof text, lpFormat, ap);
  va_end(ap);
  DATAREAD* r = HeldRead();
  if (r) r->bFailed = 1;
  ReportF("damaged data file %s: %s", ReadName(r), text);
}

int ReadCountStream(FILE* fp, int nMinBytes, const char* lpWhat, int32_t* lpCount) {
  if (DataReadStopRequested()) {
    DATAREAD* r = FindDataRead(fp);
    if (r && !r->bFailed) ReportF("read of %s stopped", ReadName(r));
    if (r) r->bFailed = 1;
    return 0;
  }
  if (!ReadInt32(fp, lpCount)) {
    ReportDataError("the %s count cannot be read", lpWhat);
    return 0;
  }
  const long long need = static_cast<long long>(*lpCount) * nMinBytes;
  if (*lpCount < 0 || (!WindowHoldsCount(fp, 0, *lpCount, nMinBytes) && need > DataBytesLeft(fp))) {
    ReportDataError("%s count %d does not fit the %ld bytes left", lpWhat, *lpCount, DataBytesLeft(fp));
    return 0;
  }
  return 1;
}

int DataReadFailed() {
  const DATAREAD* r = HeldRead();
  return r ? r->bFailed : 0;
}
