// Runs the condition chooser modal as a condition list does, with a data editor counted
// as open, and works the kind's page from a timer once it opens.
#pragma once

#include <windows.h>

#include <functional>

#include "editor/behaviour/cond.h"
#include "editor/behaviour/condresid.h"
#include "editor/core/editstate.h"
#include "tests/editor_behaviour_win/chooserrun.h"
#include "tests/support/win/windriver.h"

namespace condtest {

// A data editor counted as open for the scope: only the pointer's presence is read.
class cOpenEditor {
 public:
  explicit cOpenEditor(int nKind) {
    EditState& st = GetEditState();
    st.lpBlockDataWnd = nKind == ACTIVE_EDITOR_BLOCK ? reinterpret_cast<cBlockDataWnd*>(m_fake) : nullptr;
    st.lpCharaDataWnd = nKind == ACTIVE_EDITOR_CHARA ? reinterpret_cast<cCharaDataWnd*>(m_fake) : nullptr;
    st.lpItemDataWnd = nKind == ACTIVE_EDITOR_ITEM ? reinterpret_cast<cItemDataWnd*>(m_fake) : nullptr;
  }
  ~cOpenEditor() {
    EditState& st = GetEditState();
    st.lpBlockDataWnd = nullptr;
    st.lpCharaDataWnd = nullptr;
    st.lpItemDataWnd = nullptr;
  }

 private:
  alignas(8) char m_fake[8] = {};
};

// bKindOpened: the page of the kind opened.
using CondRun = choosertest::ChooserRun;

// The chooser modal as a condition list runs it; onChooser works the visible chooser,
// onPage the page of nKind once it runs.
inline CondRun RunCond(cEdCond* lpCond, int bNew, int bDistance, int nKind, const std::function<void(HWND)>& onChooser,
                const std::function<void(HWND)>& onPage) {
  CONDEDITDATA edit;
  edit.lpCond = lpCond;
  edit.bNew = bNew;
  edit.bDistance = bDistance;
  cCondPage dlg(IDD_COND, nullptr, 1, edit, nullptr, nullptr);
  return choosertest::RunChooserModal(dlg, nKind, onChooser, onPage);
}

// An existing condition of its kind straight into the page.
inline CondRun RunCondPage(cEdCond* lpCond, const std::function<void(HWND)>& onPage) {
  return RunCond(lpCond, 0, 1, lpCond->m_cKind, nullptr, onPage);
}

}  // namespace condtest
