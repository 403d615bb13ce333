// Vectors of control groups: a page fills them from a binding table of set-up records,
// the dialog attaches them, and controls are found and enabled by id.
#pragma once

#include <initializer_list>

#include "common/checked.h"
#include "common/hooks.h"
#include "common/win/dialog.h"
#include "common/win/mesbox.h"
#include "common/win/textedit.h"

template <class TCtrl>
using cCtrlGroupVector = cCheckedVector<cCtrlGroup<TCtrl>>;

// One group per set-up record, in table order: n copies of an unattached prototype, each
// then given its own record. The vector is not resized again while the dialog lives.
template <class TCtrl>
int SetupGroups(cCtrlGroupVector<TCtrl>* lpGroups, std::initializer_list<typename TCtrl::SETUP> rows) {
  cCtrlGroup<TCtrl> prototype;
  lpGroups->assign(rows.size(), prototype);
  int i = 0;
  for (const typename TCtrl::SETUP& row : rows) lpGroups->At(i++).m_Setup = row;
  return i;
}

// The text group's record as TEXTSETUP::Set fills it, for a binding table.
inline TEXTSETUP TextSetup(WORD wId, cString* lpStr, int nMax, int bLimit) {
  TEXTSETUP s;
  s.Set(wId, lpStr, nMax, bLimit);
  return s;
}

void ReportMissingCtrl(WORD wId);

// The first group whose control has the id; a missing id is a fault of the page: it is
// reported and the main window closes.
template <class TCtrl>
cCtrlGroup<TCtrl>* FindCtrl(cCtrlGroupVector<TCtrl>& groups, WORD wId) {
  for (int i = 0; i < groups.Size(); ++i)
    if (groups.At(i).m_Ctrl.GetId() == wId) return &groups.At(i);
  ReportMissingCtrl(wId);
  return nullptr;
}

template <class TCtrl>
TCtrl* EnableCtrl(cCtrlGroupVector<TCtrl>& groups, WORD wId, int bEnable) {
  cCtrlGroup<TCtrl>* g = FindCtrl(groups, wId);
  if (!g) return nullptr;
  g->m_Ctrl.Enable(bEnable);
  return &g->m_Ctrl;
}
