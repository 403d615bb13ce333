#include "common/cstring.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/report.h"
#include "common/sjis.h"

namespace {

// Kept texts, of every thread: empty strings whose bytes fit in the string itself. A
// thread that finds the shelf taken by another goes to the heap rather than wait. What
// is kept stays reachable from here to the end of the process.
enum { SHELF_FIRST = 256, SHELF_MOST = 1 << 16 };
struct STRINGSHELF {
  std::atomic_flag busy;
  std::string** lpItems;
  int nItems;
  int nRoom;
};
STRINGSHELF g_shelf = {ATOMIC_FLAG_INIT, nullptr, 0, 0};

// Texts longer than a string holds in itself go back to the heap: their bytes would be kept too.
const size_t kInlineBytes = std::string().capacity();

// Whether this thread holds the shelf for a run of strings (cStringShelfHold).
thread_local bool t_bHolding = false;

bool TakeShelf() { return t_bHolding || !g_shelf.busy.test_and_set(std::memory_order_acquire); }
void LeaveShelf() {
  if (!t_bHolding) g_shelf.busy.clear(std::memory_order_release);
}

// Room for one more kept text; false when the shelf is full. Under the shelf.
bool ShelfRoom(STRINGSHELF& s) {
  if (s.nItems < s.nRoom) return true;
  if (s.nRoom >= SHELF_MOST) return false;
  const int nRoom = s.nRoom ? 2 * s.nRoom : SHELF_FIRST;
  void* p = std::realloc(s.lpItems, sizeof(std::string*) * static_cast<size_t>(nRoom));
  if (!p) return false;
  s.lpItems = static_cast<std::string**>(p);
  s.nRoom = nRoom;
  return true;
}

}  // namespace

cStringShelfHold::cStringShelfHold() {
  m_bHeld = !t_bHolding && !g_shelf.busy.test_and_set(std::memory_order_acquire);
  if (m_bHeld) t_bHolding = true;
}

cStringShelfHold::~cStringShelfHold() {
  if (!m_bHeld) return;
  t_bHolding = false;
  g_shelf.busy.clear(std::memory_order_release);
}

std::string* NewStringText() {
  std::string* p = nullptr;
  if (TakeShelf()) {
    if (g_shelf.nItems) p = g_shelf.lpItems[--g_shelf.nItems];
    LeaveShelf();
  }
  return p ? p : new std::string;
}

std::string* NewStringText(const std::string& text) {
  std::string* p = NewStringText();
  p->assign(text);
  return p;
}

void DropStringText(std::string* lpText) {
  if (lpText->capacity() <= kInlineBytes && TakeShelf()) {
    const bool bKept = ShelfRoom(g_shelf);
    if (bKept) {
      lpText->clear();
      g_shelf.lpItems[g_shelf.nItems++] = lpText;
    }
    LeaveShelf();
    if (bKept) return;
  }
  delete lpText;
}

const char* cString::Set(const char* lpText) {
  if (!lpText) {
    Release();
    return nullptr;
  }
  if (!*lpText) {
    Release();
    return "";
  }
  Raw().assign(lpText);  // a text inside this string is safe: assign allows the overlap
  return m_lpStr->c_str();
}

void cString::SetBytes(const char* lpData, size_t nLength) {
  if (nLength == 0) {
    Release();
    return;
  }
  Raw().assign(lpData, nLength);
}

const std::string& cString::Raw() const {
  static const std::string empty;
  return m_lpStr ? *m_lpStr : empty;
}

const char* cString::Format(const char* lpFormat, ...) {
  char buf[CSTRING_FORMAT_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  return Set(buf);
}

int cString::CutAtNull() {
  if (!m_lpStr) return 0;
  size_t n = std::strlen(m_lpStr->c_str());
  if (n == 0)
    Release();
  else if (n < m_lpStr->size())
    m_lpStr->resize(n);
  return static_cast<int>(n);
}

bool cString::Equals(const char* lpText) const {
  return std::strcmp(GetStr(), lpText ? lpText : "") == 0;
}

int cString::ReverseFind(const char* lpText, int nPos) {
  int nLength = GetLength();
  if (nPos < 0 || nPos > nLength) return -1;
  if (!lpText || !*lpText) return nPos;
  return SjisFindLast(GetStr(), lpText, nPos);
}

