// A dialog LISTBOX bound to a vector of records: one row per element, a working copy of
// a source vector, the current element mirrored in an edit buffer, the editing commands
// and the element edit windows.
#pragma once

#include <new>

#include "common/win/dialog.h"
#include "common/win/mesbox.h"
#include "common/win/windowlist.h"
#include "editor/controls/listbase.h"
#include "editor/controls/pure/rowtext.h"
#include "editor/controls/refusal.h"

// Describes one list for Attach, which copies the pointers and not what they point to: the vectors
// and the buffer must outlive the list's use of them. A list with a source also needs a working
// vector, since DataToCtrl and CtrlToData copy between the two.
template <class T>
struct LISTSETUP {
  // nIndex is the index in the working vector, hidden leading elements included, and not the row
  // number.
  typedef void (*RowTextFn)(cString* lpRow, int nIndex, const T& element);
  WORD wId;
  cCheckedVector<T>* lpSrc;   // null: none
  cCheckedVector<T>* lpWork;
  T* lpBuf;                   // null: none
  int bMulti;
  RowTextFn lpfnRowText;
  int bNumbered;
  // Both limits count shown elements; nFirst is added before they are compared with the vector's
  // size.
  int nMin;
  int nMax;
  int nFirst;  // leading elements that are never shown
  int bEndRow;
  int bAllowNone;
  void Set(WORD id, cCheckedVector<T>* src, cCheckedVector<T>* work, T* buf, int multi, RowTextFn rowText,
           int numbered, int min, int max, int first, int endRow, int allowNone) {
    *this = {id, src, work, buf, multi, rowText, numbered, min, max, first, endRow, allowNone};
  }
};

// Modes of an element edit window for the other registered windows.
enum eEditWindowMode { EDITWND_LEAVE = 0, EDITWND_HIDE_OTHERS = 1, EDITWND_DISABLE_OTHERS = 2 };

// Row r stands for element m_nFirst + r of the working vector, and the end row, when there is one,
// for no element. m_nCur is a row, with -1 for none. Commands change the working vector first,
// then bring m_nCur, the selection flags and the edit buffer into line, and end in Finish or
// Refuse. The source changes only in CtrlToData.
template <class T>
class cRecordListCtrl : public cListCtrlBase {
 public:
  typedef LISTSETUP<T> SETUP;
  cRecordListCtrl() : m_pvSrc(nullptr), m_pvWork(nullptr), m_pBuf(nullptr), m_pfnRowText(nullptr) {}

  // Attaching again starts over: the working copy is overwritten from the source when there is
  // one, and the current row, anchor and scroll position are reset before the first row is
  // selected.
  void Attach(DLG_CLASS* lpOwner, const LISTSETUP<T>* s) {
    CTRL_CLASS::Attach(lpOwner, s->wId);
    m_vShown.clear();
    m_pvSrc = s->lpSrc;
    m_pvWork = s->lpWork;
    if (m_pvSrc && m_pvWork) *m_pvWork = *m_pvSrc;
    if (m_pvWork && s->bMulti) {
      // One flag per row, end row included: four elements, none hidden, and an end row need five
      // flags.
      int rows = ListRowCount(m_pvWork->Size(), s->nFirst, s->bEndRow);
      if (rows > 0) m_vnSel.Reset(rows);
    }
    m_pBuf = s->lpBuf;
    m_bMulti = s->bMulti;
    // A sorting box would order rows by their text, while row r has to stay element m_nFirst + r.
    RemoveStyle(LBS_SORT);
    Subclass();
    m_pfnRowText = s->lpfnRowText;
    m_bNumbered = s->bNumbered;
    m_nMinCount = s->nMin;
    m_nMaxCount = s->nMax;
    m_nFirst = s->nFirst;
    m_bEndRow = s->bEndRow;
    m_bAllowNone = s->bAllowNone;
    // With no minimum and no end row the list can become empty, leaving no row that could be
    // current.
    if (m_nMinCount <= 0 && !m_bEndRow) m_bAllowNone = 1;
    m_nCur = m_nSaveCur = m_nAnchor = -1;
    m_nTop = 0;
    if (m_pvWork && !m_pvWork->empty()) SetCurSel(0, 1);
    FillRows();
    Redraw();
  }

  void DataToCtrl() override {
    // Working changes not yet written back by CtrlToData are lost here.
    if (m_pvSrc) *m_pvWork = *m_pvSrc;
    if (m_pBuf) {
      // The unsigned comparison also catches -1, which turns into the largest value.
      if (static_cast<unsigned>(GetCurIndex()) >= static_cast<unsigned>(ElementCount())) {
        if (m_bMulti)
          ResetSel(ElementCount() - 1, 1);
        else
          SetCurSel(ElementCount() - 1, 1);
      }
      LoadBuffer();
    }
    FillRows();
  }

  // Copies the working vector only. Edits still in the buffer are included only if StoreBuffer ran
  // before.
  void CtrlToData() override {
    if (m_pvSrc) *m_pvSrc = *m_pvWork;
  }

  void FillRows() override {
    if (!m_pvWork) return;
    int count = m_pvWork->Size();
    int width = m_bNumbered ? RowNumberWidth(count, m_nFirst) : 0;
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(count > m_nFirst ? count - m_nFirst + 1 : 1));
    cString text, row;
    for (int i = m_nFirst; i < count; ++i) {
      // Emptied for each row, so a list without a row text function gets blank texts and no row
      // inherits the one before.
      text.Set("");
      if (m_pfnRowText) m_pfnRowText(&text, i, m_pvWork->At(i));
      // Numbers count shown rows from 1: with one hidden element, element 3 is row 2 and is
      // numbered 3.
      rows.emplace_back(m_bNumbered ? NumberRowText(&row, i - m_nFirst + 1, width, text) : text.GetStr());
    }
    if (m_bEndRow) rows.emplace_back(m_strEndRow.GetStr());
    // Only the rows that changed reach the box: a keystroke in a field of a page with a
    // long list changes one row, not all of them.
    ShowRows(rows);
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTop), 0);
    // LB_SETCURSEL works on single-selection boxes only, so a multiple-selection box gets its
    // flags, caret and anchor instead.
    if (m_bMulti) {
      ApplySelectionFlags();
      Send(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCur), 0);
      Send(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nAnchor), 0);
    } else {
      Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCur), 0);
    }
  }

  // Gives 0 when no element is current, the end row included. Without a buffer it still redraws
  // the rows and gives 1.
  int StoreBuffer() override {
    if (m_nCur == -1 || IsEndRow(m_nCur) || !IsElementRow(m_nCur)) return 0;
    if (m_pBuf) m_pvWork->At(m_nFirst + m_nCur) = *m_pBuf;
    FillRows();
    Redraw();
    return 1;
  }

  // --- editing commands ---

  int Copy() override {
    m_nLastOp = LISTOP_COPY;
    // A refused single copy leaves the old clipboard in place. The multiple form always replaces
    // it, and ends with an empty one when no element row is selected.
    if (!m_bMulti) {
      m_nCur = GetCurSel();
      if (m_nCur == -1 || !IsElementRow(m_nCur)) return Refuse();
      m_vClip.assign(1, m_pvWork->At(m_nFirst + m_nCur));
      return 1;
    }
    m_vClip.clear();
    for (int i = 0; i < m_vnSel.Size(); ++i)
      if (m_vnSel.At(i) && IsElementRow(i)) m_vClip.push_back(m_pvWork->At(m_nFirst + i));
    return 1;
  }

  // The copy is made first, so when the deletion is refused, for example at the minimum count, the
  // clipboard already holds the elements.
  int Cut() override {
    if (!Copy() || !Delete(-1, 0)) return 0;
    m_nLastOp = LISTOP_NONE;
    return 1;
  }

  // The clipboard goes in as far as the list has room (the rest is refused with the
  // beep of a full list). The selection stays as it was: the flags only grow by the
  // pasted rows, unselected.
  int Paste() override {
    m_nLastOp = LISTOP_PASTE;
    m_nCur = GetCurSel();
    if (m_nCur == -1 || AtMaximum()) return Refuse();
    // With one hidden element, nMax 99 and 98 elements in the vector there is room for 2; of three
    // clipboard elements the first two go in.
    const int room = m_nFirst + m_nMaxCount - ElementCount();
    const int n = m_vClip.Size() < room ? m_vClip.Size() : room;
    for (int i = 0; i < n; ++i) m_pvWork->Insert(m_nFirst + m_nCur + i, m_vClip.At(i));
    if (n > 0) {
      // The first pasted element now stands at the current row, so the buffer has to follow it.
      LoadRow(m_nCur);
      if (m_bMulti) {
        m_vnSel.resize(m_vnSel.size() + static_cast<size_t>(n), 0);
        m_vnSelSave.resize(m_vnSelSave.size() + static_cast<size_t>(n), 0);
      }
    }
    if (n < m_vClip.Size()) RefusalBeep();
    return Finish();
  }

  int AddNew() override {
    m_nLastOp = LISTOP_ADD;
    if (AtMaximum()) return Refuse();
    m_pvWork->push_back(T());
    // The box has not been refilled yet, so its old count gives the new row: five elements and an
    // end row count 6, and the new element is row 5. Refilling before this line would shift the
    // result by one.
    m_nCur = static_cast<int>(Send(LB_GETCOUNT)) - (m_bEndRow ? 1 : 0);
    LoadRow(m_nCur);
    return Finish();
  }

  int InsertNew() override {
    m_nLastOp = LISTOP_INSERT;
    m_nCur = GetCurSel();
    if (m_nCur == -1) m_nCur = 0;
    if (AtMaximum()) return Refuse();
    // The new element goes in front of the current row; on the end row that means behind the last
    // element.
    m_pvWork->Insert(m_nFirst + m_nCur, T());
    LoadRow(m_nCur);
    if (m_bMulti) {
      // The unset flag goes on the end, so the flags keep their row numbers and a selected current
      // row now marks the new element.
      m_vnSel.push_back(0);
      m_vnSelSave.push_back(0);
    }
    return Finish();
  }

  // Resets elements in place with Init, so the count and the minimum are not affected.
  int ClearData() override {
    m_nLastOp = LISTOP_CLEAR;
    if (!m_bMulti) {
      m_nCur = GetCurSel();
      if (IsElementRow(m_nCur)) {
        m_pvWork->At(m_nFirst + m_nCur).Init();
        LoadRow(m_nCur);
      }
      return Finish();
    }
    for (int i = 0; i < m_vnSel.Size(); ++i)
      if (m_vnSel.At(i) && IsElementRow(i)) m_pvWork->At(m_nFirst + i).Init();
    // The buffer is reloaded whether or not the current row was among those reset.
    if (IsElementRow(m_nCur)) LoadRow(m_nCur);
    return Finish();
  }

  // nRow counts only for a single-selection list and bCurrentOnly only for a multiple one; a
  // caller that does not know which it has passes both.
  int Delete(int nRow, int bCurrentOnly) override {
    m_nLastOp = LISTOP_DELETE;
    return m_bMulti ? DeleteSelected(bCurrentOnly) : DeleteOne(nRow);
  }

  int SetCount(int n) override {
    if (n < m_nMinCount || n > m_nMaxCount) return Refuse();
    // n counts shown elements, so the hidden leading ones are added and survive the resize.
    m_pvWork->resize(static_cast<size_t>(m_nFirst + n), T());
    if (IsElementRow(m_nCur)) {
      LoadRow(m_nCur);
    } else {
      m_nCur = 0;
      Send(LB_SETCURSEL, 0, 0);
      if (m_pBuf) {
        if (ShownCount() <= 0) {
          m_pBuf->Init();
          m_nCur = -1;
        } else {
          LoadRow(0);
        }
      }
    }
    return Finish();
  }

  // --- element edit windows ---

  template <class TWnd>
  int EditCurrent(TWnd*& lpSlot, WORD wTemplateId, cWindowList* lpList, int nMode, int bOwner) {
    m_nLastOp = LISTOP_EDIT;
    return RunEditWindow<TWnd>(lpSlot, wTemplateId, lpList, nMode, bOwner);
  }

  // Other windows are hidden or disabled before the edit window is made and restored on both ways
  // out after that, so a new return in between has to restore them too. A nonzero result from
  // DoModal refreshes the rows.
  template <class TWnd>
  int RunEditWindow(TWnd*& lpSlot, WORD wTemplateId, cWindowList* lpList, int nMode, int bOwner) {
    if (GetCurIndex() == -1) return 0;
    ShowOthers(lpList, nMode, 0);
    lpSlot = bOwner ? new (std::nothrow) TWnd(wTemplateId, m_lpOwner, 1, lpList, this, 1)
                    : new (std::nothrow) TWnd(wTemplateId, m_lpOwner, 1, lpList, nullptr, 0);
    if (!lpSlot) {
      OutOfMemoryExit();
      ShowOthers(lpList, nMode, 1);
      return 0;
    }
    int result = lpSlot->DoModal(0);
    ReleaseWindow(lpSlot);
    if (result) {
      FillRows();
      Redraw();
    }
    ShowOthers(lpList, nMode, 1);
    return result;
  }

  // Gives 0 only when the edit window gave 0, and then the inserted element is taken out again. A
  // refused insertion gives 1 without opening a window.
  template <class TWnd>
  int InsertAndEdit(TWnd*& lpSlot, WORD wTemplateId, cWindowList* lpList, int nMode, int bOwner) {
    if (!InsertNew()) return 1;
    m_nLastOp = LISTOP_INSERT;
    if (!RunEditWindow<TWnd>(lpSlot, wTemplateId, lpList, nMode, bOwner)) {
      Delete(m_nCur, 1);
      // Delete has just recorded its own operation, so the insertion is put back as the last one.
      m_nLastOp = LISTOP_INSERT;
      return 0;
    }
    // Moving on past the new element makes repeated insertions follow each other in order instead
    // of reversed.
    SelectNext(1);
    return 1;
  }

  // The row after the current one becomes current; with none after it nothing changes.
  void SelectNext(int bLoad) {
    int next = m_nCur + 1;
    if (m_nCur < 0 || next >= RowCount()) return;
    if (m_bMulti) {
      m_vnSel.SetAll(0);
      if (next < m_vnSel.Size()) m_vnSel.At(next) = 1;
    }
    SetCurSel(next, bLoad);
  }

  // --- access for the owner and for tests ---
  cCheckedVector<T>* Work() const { return m_pvWork; }
  const cCheckedVector<T>& Clip() const { return m_vClip; }
  // A clipboard kept outside the list (the editor-wide one) becomes the list's own.
  void LoadClip(const cCheckedVector<T>& vClip) { m_vClip = vClip; }
  T* Buffer() const { return m_pBuf; }
  const T& Empty() const { return m_Empty; }

 protected:
  int ElementCount() const override { return m_pvWork ? m_pvWork->Size() : 0; }
  int HasBuffer() const override { return m_pBuf != nullptr; }

  void LoadBuffer() override {
    if (m_nCur == -1 || !m_pBuf || IsEndRow(m_nCur) || !IsElementRow(m_nCur)) return;
    *m_pBuf = m_pvWork->At(m_nFirst + m_nCur);
  }

  // A nonzero bElement promises that m_nCur is an element row; it is not checked here.
  void LoadCurrentOrEmpty(int bElement) override {
    if (!m_pBuf) return;
    *m_pBuf = bElement ? m_pvWork->At(m_nFirst + m_nCur) : m_Empty;
  }

 private:
  // With one hidden element and nMax 999 the list is full at 1000 elements in the vector.
  int AtMaximum() const { return ElementCount() >= m_nFirst + m_nMaxCount; }
  int AtMinimum() const { return ElementCount() <= m_nFirst + m_nMinCount; }

  void LoadRow(int nRow) {
    if (m_pBuf && IsElementRow(nRow)) *m_pBuf = m_pvWork->At(m_nFirst + nRow);
  }

  static void ShowOthers(cWindowList* lpList, int nMode, int bOn) {
    if (!lpList) return;
    if (nMode == EDITWND_HIDE_OTHERS) lpList->ShowAll(bOn);
    if (nMode == EDITWND_DISABLE_OTHERS) lpList->EnableAll(bOn);
  }

  // Row -1 means the box's selection. Having no row, or the end row, to delete is not refused: the
  // command ends without a change.
  int DeleteOne(int nRow) {
    m_nCur = nRow == -1 ? GetCurSel() : nRow;
    if (m_nCur == -1 || IsEndRow(m_nCur)) return Finish();
    if (AtMinimum()) return Refuse();
    m_pvWork->Erase(m_nFirst + m_nCur, 1);
    // After the erase the next element has slid into the same row number. When the last one went,
    // the row before it becomes current: deleting row 2 of three leaves row 1.
    if (IsElementRow(m_nCur)) {
      LoadRow(m_nCur);
    } else {
      --m_nCur;
      Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCur), 0);
      if (m_pBuf) {
        if (ShownCount() <= 0) {
          m_pBuf->Init();
          m_nCur = -1;
        } else {
          LoadRow(m_nCur);
        }
      }
    }
    return Finish();
  }

  int DeleteSelected(int bCurrentOnly) {
    if (AtMinimum()) return Refuse();
    int erased = 0;
    for (int i = 0; i < m_vnSel.Size();) {
      // Checked before each erase: with all five rows selected and a minimum of 1, four go and the
      // last stays.
      if (AtMinimum()) break;
      if ((bCurrentOnly && i != m_nCur) || !IsElementRow(i)) {
        ++i;
        continue;
      }
      // Only the current row goes when asked, whatever its flag says.
      if (!bCurrentOnly && !m_vnSel.At(i)) {
        ++i;
        continue;
      }
      // Keeps m_nCur on its element while rows above it go. With rows 1 and 3 of five selected and
      // row 3 current, it drops to 2 and ends on the former row 4. After an erase i stays put,
      // because the next row has moved into its place.
      if (i < m_nCur) --m_nCur;
      m_pvWork->Erase(m_nFirst + i, 1);
      m_vnSel.Erase(i, 1);
      ++erased;
      if (bCurrentOnly) break;
    }
    if (!erased) return Refuse();
    // A current row left past the last element (no end row) moves to the last one.
    if (!m_bEndRow && m_nCur >= ShownCount()) m_nCur = ShownCount() - 1;
    // The selection shrinks to the current row alone, which may be the end row.
    for (int i = 0; i < m_vnSel.Size(); ++i) m_vnSel.At(i) = i == m_nCur ? 1 : 0;
    if (IsElementRow(m_nCur)) {
      LoadRow(m_nCur);
    } else if (m_pBuf) {
      if (ShownCount() <= 0) {
        m_pBuf->Init();
        m_nCur = -1;
      } else if (IsEndRow(m_nCur)) {
        // The end row has no element, so the buffer is reset and does not keep showing a deleted
        // one.
        m_pBuf->Init();
      }
    }
    return Finish();
  }

  // These three point to the caller's objects and are not freed here, while the clipboard below
  // holds copies of its own.
  cCheckedVector<T>* m_pvSrc;
  cCheckedVector<T>* m_pvWork;
  T* m_pBuf;
  cCheckedVector<T> m_vClip;
  T m_Empty;
  typename LISTSETUP<T>::RowTextFn m_pfnRowText;
};
