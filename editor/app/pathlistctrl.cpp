/*
 * Keeps a list box in step with a vector of paths owned by its user. Attach binds the two;
 * additions and clearing change the vector first and then go through Changed, which refills the
 * rows from it.
 */
#include "editor/app/pathlistctrl.h"

void ConvertFileRowText(cString* lpRow, int, const std::string& path) { lpRow->Set(path.c_str()); }

void cRecordListCtrl<std::string>::Attach(DLG_CLASS* lpOwner, const SETUP* s) {
  CTRL_CLASS::Attach(lpOwner, s->wId);
  m_pvWork = s->lpWork;
  m_bMulti = s->bMulti;
  // Rows have to stay in the vector's order: with m_nFirst 1, row 0 stands for element 1, which
  // sorting would break.
  RemoveStyle(LBS_SORT);
  Subclass();
  m_pfnRowText = s->lpfnRowText;
  m_bNumbered = s->bNumbered;
  m_nMinCount = s->nMin;
  m_nMaxCount = s->nMax;
  m_nFirst = s->nFirst;
  m_bEndRow = s->bEndRow;
  m_bAllowNone = s->bAllowNone;
  m_nCur = m_nSaveCur = m_nAnchor = -1;
  m_nTop = 0;
  FillRows();
  Redraw();
}

// Rebuilds every row, then restores scroll position and selection, which the reset loses. A
// selection of -1 leaves no row selected.
void cRecordListCtrl<std::string>::FillRows() {
  if (!m_pvWork) return;
  Send(LB_RESETCONTENT);
  cString text;
  for (int i = m_nFirst; i < m_pvWork->Size(); ++i) {
    text.Set("");
    if (m_pfnRowText) m_pfnRowText(&text, i, m_pvWork->At(i));
    Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetStr()));
  }
  if (m_bEndRow) Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_strEndRow.GetStr()));
  Send(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTop), 0);
  Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCur), 0);
}

void cRecordListCtrl<std::string>::Changed() {
  OnSelChange();
  FillRows();
  Redraw();
}

void cRecordListCtrl<std::string>::AppendOne(const std::string& path, int bUnique) {
  if (!m_pvWork) return;
  if (bUnique)
    AddUnique(*m_pvWork, path);
  else
    Add(*m_pvWork, path);
  Changed();
}

void cRecordListCtrl<std::string>::Append(const cStringVector& paths, int bUnique) {
  if (!m_pvWork) return;
  if (bUnique)
    AddUniqueAll(*m_pvWork, paths);
  else
    AppendAll(*m_pvWork, paths);
  Changed();
}

// The selection is dropped before the refill, as its row is gone.
void cRecordListCtrl<std::string>::ClearRows() {
  if (!m_pvWork) return;
  m_pvWork->resize(static_cast<size_t>(m_nFirst));
  m_nCur = -1;
  Changed();
}
