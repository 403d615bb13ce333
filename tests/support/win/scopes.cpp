/*
 * Each scope sets its value or hook when made and puts the previous one back when destroyed.
 */
#include "tests/support/win/scopes.h"

#include "common/win/voxplayer.h"

namespace testing_support {

cVoxLibraryNamed::cVoxLibraryNamed(const char* lpName) : m_lpOld(SetVoxLibraryName(lpName)) {}
cVoxLibraryNamed::~cVoxLibraryNamed() { SetVoxLibraryName(m_lpOld); }

namespace {
std::mutex g_boxLock;
std::vector<BOXSEEN> g_boxesSeen;
int NoteBox(const char* lpText, const char* lpCaption, unsigned int) {
  std::lock_guard<std::mutex> guard(g_boxLock);
  g_boxesSeen.push_back({GetCurrentThreadId(), std::string(lpCaption) + "|" + lpText});
  return IDOK;
}
}  // namespace

// The hook goes in first, so a box from another thread before the clear is answered but dropped
// from the list.
cBoxesSeen::cBoxesSeen() : m_old(SetMessageBoxHook(NoteBox)) {
  std::lock_guard<std::mutex> guard(g_boxLock);
  g_boxesSeen.clear();
}
cBoxesSeen::~cBoxesSeen() { SetMessageBoxHook(m_old); }
std::vector<BOXSEEN> cBoxesSeen::Boxes() const {
  std::lock_guard<std::mutex> guard(g_boxLock);
  // Copied while the guard holds, as other threads may still be adding boxes.
  return g_boxesSeen;
}

}  // namespace testing_support
