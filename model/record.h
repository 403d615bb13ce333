// Persistent record base: a record registers its members by width for a data
// version, and that list is the record's on-disk layout for files of that version.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "common/checked.h"
#include "common/cstring.h"
#include "common/safewrite.h"
#include "common/threadpark.h"

enum { DATA_VERSION = 543 };

class cFieldRecord;

// One fixed-width field of a record layout: where it lies in the record, how
// many elements of which width. An entry handed out by cFieldRecord::Field
// also names that record and the field's address in it.
struct FIELDDATA {
  cFieldRecord* lpOwner = nullptr;  // null in a layout, and for a dropped field
  void* lpData = nullptr;
  int32_t nOffset = 0;  // from the record; FIELD_DROPPED for a field read and forgotten
  int32_t nCount = 0;
  int8_t nWidth = 0;
};

struct STRINGDATA {
  cFieldRecord* lpOwner = nullptr;  // as for FIELDDATA
  cString* lpString = nullptr;
  int32_t nOffset = 0;
};

enum { FIELD_DROPPED = -1 };

// Fields that follow one another both in the record and in the file: one copy
// moves them all.
struct FIELDRUN {
  int32_t nOffset = 0;  // FIELD_DROPPED: bytes read and forgotten
  int32_t nBytes = 0;
};

// What DefineFields registers for one class and one data version. Shared by
// every record of the class and never changed once published; a record whose
// DefineFields is called directly keeps a layout of its own until its next
// UseLayout.
struct cRecordLayout {
  const std::type_info* lpClass = nullptr;  // null: a record's own, not shared
  int nVersion = 0;
  cCheckedVector<FIELDDATA, CLOSE_POST> vFields;
  cCheckedVector<STRINGDATA, CLOSE_POST> vStrings;
  std::vector<FIELDRUN> vRuns;  // the fields, in order
  size_t nFieldBytes = 0;       // all fields as stored

  bool IsShared() const { return lpClass != nullptr; }
};

// Process-wide data-file settings. What a read learns of its file (its version, its
// bytes, whether it is damaged) is that read's own: see DATAREAD below.
extern int nWriteVersion;  // current version, written at the head of every file
extern int bStripCR;       // strings read lose their carriage returns (the game)
// Flows marked for test play only are dropped as charas and commands are read:
// the game outside test play, unless the system data keeps them.
extern int bDropTestFlows;

void SetDataVersion(int nVersion, int bStrip);

// A read running on another thread gives up at its next record list while this
// is set, so that a closing program can wait for it instead of killing it.
void RequestDataReadStop(int bStop);
extern std::atomic<int> g_nDataReadStop;
inline int DataReadStopRequested() { return g_nDataReadStop.load(); }

class cFieldRecord {
 public:
  cFieldRecord() = default;
  // Copies take the other record's layout; the members are the derived classes' to copy.
  // A shared layout is taken as it stands: the many cells of a stage copy without a call.
  cFieldRecord(const cFieldRecord& other) {
    if (other.m_lpLayout && other.m_lpLayout->IsShared())
      m_lpLayout = other.m_lpLayout;
    else
      SetLayout(other.m_lpLayout);
  }
  cFieldRecord& operator=(const cFieldRecord& other) {
    if (m_lpLayout != other.m_lpLayout) SetLayout(other.m_lpLayout);
    return *this;
  }
  virtual ~cFieldRecord() {
    if (m_lpLayout && !m_lpLayout->IsShared()) delete m_lpLayout;
  }

  // Registers the persistent members for data version nVersion, in file order.
  // UseLayout runs it once per class and version; called directly it gives this
  // record a layout of its own.
  virtual void DefineFields(int nVersion) {}
  // Both return 1, or 0 when the file is damaged or a write failed.
  virtual int Read(FILE* fp);
  virtual int Write(FILE* fp);

  // Makes the layout of this record's class for nVersion the one in use,
  // building it on the first use of that class and version (thread-safe).
  void UseLayout(int nVersion);
  const cRecordLayout& Layout() const;

  void ClearFields();
  void Clear();
  void Copy(cFieldRecord& other);
  // 1 when every registered field (all its elements) and string holds the same bytes.
  int Compare(const cFieldRecord& other) const;
  void StripCR();

  int ReadFields(FILE* fp);
  int ReadStrings(FILE* fp);
  int WriteFields(FILE* fp);
  int WriteStrings(FILE* fp);

  int Load(const char* lpPath);
  int Save(const char* lpPath);

  int FieldCount() const { return Layout().vFields.Size(); }
  int StringCount() const { return Layout().vStrings.Size(); }
  // The layout's entry i, placed on this record.
  FIELDDATA Field(int i) const;
  STRINGDATA String(int i) const;

 protected:
  template <class T>
  void AddField(T* lpData, int nCount = 1) {
    static_assert(std::is_arithmetic<T>::value || std::is_enum<T>::value, "plain values only");
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || std::is_same<T, double>::value,
                  "fields are 1, 2 or 4 bytes wide, or doubles");
    AddFieldAt(OffsetOf(lpData), nCount, static_cast<int>(sizeof(T)));
  }
  void AddField(cString* lpString, int nCount = 1);
  // A member that older files stored and the current layout dropped: its bytes
  // are read and forgotten.
  void AddDroppedField(int nWidth, int nCount = 1);

 private:
  int32_t OffsetOf(const void* lpMember) const {
    return static_cast<int32_t>(static_cast<const char*>(lpMember) - reinterpret_cast<const char*>(this));
  }
  void AddFieldAt(int32_t nOffset, int nCount, int nWidth);
  // The layout DefineFields is filling: this record's own.
  cRecordLayout& OwnLayout();
  void SetLayout(const cRecordLayout* lpLayout);
  const cRecordLayout* BuildLayout(const std::type_info& cls, int nVersion);
  char* At(const FIELDDATA& f) { return reinterpret_cast<char*>(this) + f.nOffset; }
  const char* At(const FIELDDATA& f) const { return reinterpret_cast<const char*>(this) + f.nOffset; }
  cString& At(const STRINGDATA& s) { return *reinterpret_cast<cString*>(reinterpret_cast<char*>(this) + s.nOffset); }
  const cString& At(const STRINGDATA& s) const {
    return *reinterpret_cast<const cString*>(reinterpret_cast<const char*>(this) + s.nOffset);
  }

  const cRecordLayout* m_lpLayout = nullptr;  // null: nothing registered
};

// Data files ----------------------------------------------------------------

// Paths are project paths (common/files.h makes their host form). A file
// whose data version is newer than this program's is not opened (a report
// line names it): read with today's layout and saved again, it would lose what
// the newer writer stored.
FILE* OpenLoadFile(const char* lpPath);
FILE* OpenSaveFile(const char* lpPath);
// Closes the stream; 1 when it closed cleanly (all data written) or was null.
int CloseDataFile(FILE* fp);

// One data file's read, from OpenLoadFile (or BeginDataRead) to CloseDataFile: the
// version at the file's head, the file's bytes from the first read on in one buffer and
// the window the readers below walk through them, the position, the failure mark and the
// name for reports. Each read holds one of these, found by its stream, and only the thread
// reading that stream touches it: a stage read on one thread and a save or another read on
// another never see each other's. The stream is published last when a read takes the
// entry and cleared first when it gives it back.
struct DATAWINDOW {
  const char* lpNext = nullptr;
  const char* lpEnd = nullptr;
};
struct DATAREAD {
  std::atomic<FILE*> fp{nullptr};  // null: free
  DATAWINDOW window;                // empty until the bytes lie in memory
  int nVersion = 0;
  int bFailed = 0;
  bool bBuffered = false;  // the buffer was filled (or found impossible)
  long nSize = 0;          // -1: unknown, then the C library reads
  long nPos = 0;           // until the bytes lie in memory; from then on the window's
  long nBufStart = 0;
  char* lpBytes = nullptr;  // new[]: the stream from nBufStart
  size_t nBytes = 0;
  char szPath[260] = "";
  DATAREAD* lpOuter = nullptr;  // the read this thread held before this one
};
// More reads at once than any program makes: one per thread, and one nested in it.
enum { DATA_READS = 8 };
extern DATAREAD DataReads[DATA_READS];
DATAREAD* FindDataReadPast(FILE* fp);
// The read of fp, or null for a stream no read holds. The first entry is looked at inline:
// while one file is read at a time, it is that file's.
inline DATAREAD* FindDataRead(FILE* fp) {
  if (fp && DataReads[0].fp.load(std::memory_order_relaxed) == fp) return &DataReads[0];
  return FindDataReadPast(fp);
}
// The data version at the head of fp; for a stream read without one, the version written.
int DataReadVersion(FILE* fp);

// Whether the next nHead bytes of fp and nCount elements of nMinBytes each after them lie
// in memory. In 64 bits: a count from the file times its size may pass a 32-bit size.
inline bool WindowHoldsCount(const DATAREAD* r, size_t nHead, int32_t nCount, int nMinBytes) {
  return r && nCount >= 0 && nMinBytes >= 0 &&
         nHead + static_cast<uint64_t>(nCount) * static_cast<uint64_t>(nMinBytes) <=
             static_cast<uint64_t>(r->window.lpEnd - r->window.lpNext);
}
inline bool WindowHoldsCount(FILE* fp, size_t nHead, int32_t nCount, int nMinBytes) {
  return WindowHoldsCount(FindDataRead(fp), nHead, nCount, nMinBytes);
}
// Whether the next nBytes of fp lie in memory: then the file holds them too, which
// spares asking for the bytes left.
inline bool WindowHolds(FILE* fp, size_t nBytes) { return WindowHoldsCount(fp, nBytes, 0, 0); }

// The little-endian int32 at p, as every stored value is.
inline int32_t Int32At(const char* p) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

// The next nBytes of fp where they lie in memory, the window moved past them;
// null (nothing taken) when they are not all there.
inline const char* TakeWindowBytes(DATAREAD* r, size_t nBytes) {
  if (!WindowHoldsCount(r, nBytes, 0, 0)) return nullptr;
  const char* p = r->window.lpNext;
  r->window.lpNext += nBytes;
  return p;
}
inline const char* TakeWindowBytes(FILE* fp, size_t nBytes) { return TakeWindowBytes(FindDataRead(fp), nBytes); }

// Reading that knows the bytes left in the file, so that counts and lengths read
// from it are checked before anything is sized by them. The Stream forms are
// the way past the window: they fill it on the first read.
int ReadDataStream(FILE* fp, void* lpBuf, size_t nBytes);
int ReadInt32Stream(FILE* fp, int32_t* lpValue);
inline int ReadData(FILE* fp, void* lpBuf, size_t nBytes) {
  if (nBytes == 0) return 1;
  if (const char* p = TakeWindowBytes(fp, nBytes)) {
    std::memcpy(lpBuf, p, nBytes);
    return 1;
  }
  return ReadDataStream(fp, lpBuf, nBytes);
}
// Called for every count and value of a stage: kept inline however many callers.
__attribute__((always_inline)) inline int ReadInt32(FILE* fp, int32_t* lpValue) {
  if (const char* p = TakeWindowBytes(fp, 4)) {
    *lpValue = Int32At(p);
    return 1;
  }
  return ReadInt32Stream(fp, lpValue);
}
int WriteData(FILE* fp, const void* lpBuf, size_t nBytes);
int WriteInt32(FILE* fp, int32_t nValue);
long DataBytesLeft(FILE* fp);
// One stored string: int32 length with its NUL (1 = empty), then the bytes.
// lpWhat and nIndex name it in the report of a damaged file.
int ReadStringData(FILE* fp, cString& s, const char* lpWhat, int nIndex);
int WriteStringData(FILE* fp, cString& s);
// Starts a read of a stream not opened by OpenLoadFile, at today's version (0, with a
// report line, when too many are read at once); CloseDataFile ends it.
int BeginDataRead(FILE* fp, const char* lpName);
// Marks this thread's innermost read as damaged and writes the reason to the report file.
void ReportDataError(const char* lpFormat, ...) KORVANE_PRINTF(1, 2);
// Whether this thread's innermost read was found damaged (or stopped).
int DataReadFailed();
// Reads a stored element count and checks it against the bytes left at
// nMinBytes per element; a count that does not fit is reported as damage
// ("<lpWhat> count ...") and 0 is returned. The Stream form is the whole way; the
// usual case, the count and its least bytes in memory, is taken inline.
int ReadCountStream(FILE* fp, int nMinBytes, const char* lpWhat, int32_t* lpCount);
inline int ReadCount(FILE* fp, int nMinBytes, const char* lpWhat, int32_t* lpCount) {
  // Between record lists a load thread holds no lock: it may be parked here.
  ParkPoint();
  DATAREAD* r = FindDataRead(fp);
  if (!DataReadStopRequested() && WindowHoldsCount(r, 4, 0, 0)) {
    const int32_t n = Int32At(r->window.lpNext);
    if (WindowHoldsCount(r, 4, n, nMinBytes)) {
      r->window.lpNext += 4;
      *lpCount = n;
      return 1;
    }
  }
  return ReadCountStream(fp, nMinBytes, lpWhat, lpCount);
}

// Vectors of records: int32 count, then each element's own Write.
template <class T, int W>
int ReadRecordVector(FILE* fp, cCheckedVector<T, W>& v, bool bEmptyFirst = false) {
  int32_t n = 0;
  // Every record stores at least its two counts.
  if (!ReadCount(fp, 8, "record list", &n)) return 0;
  if (bEmptyFirst) v.clear();
  v.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i)
    if (!v[i].Read(fp)) return 0;
  return 1;
}

template <class T, int W>
int WriteRecordVector(FILE* fp, cCheckedVector<T, W>& v) {
  if (!WriteInt32(fp, v.Size())) return 0;
  for (auto& e : v)
    if (!e.Write(fp)) return 0;
  return 1;
}

// Whole-file routines for one vector; 0 when the file cannot be opened, is
// damaged or cannot be written completely. A failed load leaves v unchanged.
template <class T, int W>
int LoadRecordVector(const char* lpPath, cCheckedVector<T, W>& v) {
  FILE* fp = OpenLoadFile(lpPath);
  if (!fp) return 0;
  cCheckedVector<T, W> tmp(v);
  int ok = ReadRecordVector(fp, tmp) && !DataReadFailed();
  CloseDataFile(fp);
  if (ok) v = std::move(tmp);
  return ok;
}

template <class T, int W>
int SaveRecordVector(const char* lpPath, cCheckedVector<T, W>& v) {
  FILE* fp = OpenSaveFile(lpPath);
  if (!fp) return 0;
  int ok = WriteRecordVector(fp, v);
  return CloseDataFile(fp) && ok;
}

// SaveRecordVector into a file already open for writing, which is closed.
template <class T, int W>
int WriteRecordVectorFile(FILE* fp, cCheckedVector<T, W>& v) {
  int ok = WriteInt32(fp, nWriteVersion) && WriteRecordVector(fp, v);
  return CloseDataFile(fp) && ok;
}

// Loads into a copy and keeps it only when the whole file read cleanly.
template <class T>
int LoadRecordWhole(T& rec, const char* lpPath) {
  T tmp(rec);
  if (!tmp.Load(lpPath)) return 0;
  rec = tmp;
  return 1;
}

// LoadRecordWhole, and for a missing file the complete new file a stopped save left
// (LoadFreshFile); what stopped saves left goes. A file there and not read is marked
// (NoteLoadFailed).
template <class T>
int LoadRecordSafely(T& rec, const char* lpPath) {
  if (LoadRecordWhole(rec, lpPath)) {
    CleanStoppedSaves(lpPath);
    NoteLoaded(lpPath);
    return 1;
  }
  if (LoadFreshFile(lpPath, [&rec](const char* lpFresh) { return LoadRecordWhole(rec, lpFresh); })) {
    NoteLoaded(lpPath);
    return 1;
  }
  // Not written over until read, or kept aside first when damaged.
  NoteLoadFailed(lpPath, DATA_VERSION);
  return 0;
}
