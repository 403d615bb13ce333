#include "tests/game_platform/com_patch.h"

namespace layer_test {

cMethodPatch::cMethodPatch(void* lpObject, size_t nSlot, void* lpStandIn) {
  void** lpTable = *static_cast<void***>(lpObject);
  m_lpSlot = lpTable + nSlot;
  m_lpOld = *m_lpSlot;
  Write(lpStandIn);
}

cMethodPatch::~cMethodPatch() { Write(m_lpOld); }

void cMethodPatch::Write(void* lpFn) {
  DWORD dwOld = 0;
  // Method tables usually sit in read-only memory, where a plain store would fault.
  VirtualProtect(m_lpSlot, sizeof(void*), PAGE_READWRITE, &dwOld);
  *m_lpSlot = lpFn;
  VirtualProtect(m_lpSlot, sizeof(void*), dwOld, &dwOld);
}

}  // namespace layer_test
