// Makes one method of a COM class fail for the length of a test: the slot of the
// class's method table is pointed at a stand-in and put back afterwards. The table is
// shared by every object of the class, so objects made meanwhile fail the same way.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>

namespace layer_test {

// The method-table slot of a virtual method (GCC's member pointers hold offset + 1).
template <class I, class M>
size_t MethodSlot(M I::*lpMethod) {
  static_assert(sizeof lpMethod >= sizeof(ptrdiff_t), "member pointer layout");
  ptrdiff_t nRaw = 0;
  std::memcpy(&nRaw, &lpMethod, sizeof nRaw);
  return static_cast<size_t>(nRaw - 1) / sizeof(void*);
}

class cMethodPatch {
 public:
  cMethodPatch(void* lpObject, size_t nSlot, void* lpStandIn);
  ~cMethodPatch();
  cMethodPatch(const cMethodPatch&) = delete;
  cMethodPatch& operator=(const cMethodPatch&) = delete;

 private:
  void Write(void* lpFn);
  void** m_lpSlot;
  void* m_lpOld;
};

}  // namespace layer_test
