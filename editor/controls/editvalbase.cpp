/*
 * Puts a filter in front of a numeric edit's window procedure. The object is found through a
 * window property, so one static procedure serves all fields. Typed characters are checked one by
 * one; finished input-method text is turned into plain characters and sent back as WM_CHAR, so it
 * passes the same check.
 */
#include "editor/controls/editvalbase.h"

#include <imm.h>

#include <string>

namespace {
const char kEditValProp[] = "CTRL_EDITVAL_CLASS";
enum { IME_RESULT_SIZE = 1024 };

int ReadImeResult(HWND hWnd, char* lpBuf, int nSize) {
  HIMC hImc = ImmGetContext(hWnd);
  if (!hImc) return 0;
  LONG n = ImmGetCompositionStringA(hImc, GCS_RESULTSTR, lpBuf, static_cast<DWORD>(nSize));
  ImmReleaseContext(hWnd, hImc);
  // Errors come back negative and count as no text; the result is a byte count.
  return n > 0 ? static_cast<int>(n) : 0;
}

cEditValBase::ImeResultReader g_readIme = ReadImeResult;
}  // namespace

cEditValBase::ImeResultReader cEditValBase::SetImeResultReader(ImeResultReader fn) {
  ImeResultReader old = g_readIme;
  g_readIme = fn ? fn : ReadImeResult;
  return old;
}

cEditValBase::~cEditValBase() {
  // Copies share the window handle, so only the object registered in the property may restore the
  // procedure.
  if (m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, kEditValProp) == this) {
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpfnOldProc));
    RemovePropA(m_hWnd, kEditValProp);
  }
}

void cEditValBase::Subclass() {
  if (!m_hWnd || GetPropA(m_hWnd, kEditValProp)) return;
  SetPropA(m_hWnd, kEditValProp, this);
  m_lpfnOldProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
}

LRESULT CALLBACK cEditValBase::EditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  cEditValBase* self = static_cast<cEditValBase*>(GetPropA(hWnd, kEditValProp));
  if (!self) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  WNDPROC old = self->m_lpfnOldProc;
  switch (uMsg) {
    case WM_CHAR:
      if (!IsValueCharAccepted(static_cast<unsigned>(wParam), self->m_state.bReal)) return 0;
      break;
    case WM_IME_COMPOSITION:
      if (lParam & GCS_RESULTSTR) {
        // Only full-width digits and signs get in, as the characters they stand for.
        char buf[IME_RESULT_SIZE + 1] = "";
        int n = g_readIme(hWnd, buf, IME_RESULT_SIZE);
        for (char c : ImeResultToChars(buf, n)) SendMessageA(hWnd, WM_CHAR, static_cast<WPARAM>(c), 1);
        // Passing the message on would make the edit insert the unfiltered text too.
        return 0;
      }
      break;
    case WM_DESTROY:
      // After this the destructor finds no property and leaves the window alone; the local copy
      // still serves the last call.
      SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      RemovePropA(hWnd, kEditValProp);
      self->m_lpfnOldProc = nullptr;
      break;
  }
  return CallWindowProcA(old, hWnd, uMsg, wParam, lParam);
}
