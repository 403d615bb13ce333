/*
 * Runs a list box as an editable list of records, leaving the elements themselves to the derived
 * class. A key or menu choice becomes a command id, the id a slot, and RunSlot calls the virtual
 * editing method for it. The current row, anchor, selection flags and top row are mirrored in
 * members, because replacing rows makes the box lose them. So FillRows comes first and Redraw then
 * puts that state back; OnSelChange goes the other way and reads the box into the members.
 */
#include "editor/controls/listbase.h"

#include "common/win/dialog.h"
#include "common/win/mesbox.h"
#include "editor/controls/listresid.h"
#include "editor/controls/pure/rowtext.h"
#include "editor/controls/refusal.h"

namespace {
const char kListProp[] = "CTRL_LIST_CLASS";

// Both modes of a kind share their cut, copy and paste ids and differ in the remaining slots. In
// mode 0 adding has a key but no menu entry, so its menu slot is 0.
const LISTCOMMANDIDS kCommandIds[] = {
    {0, 1, IDA_LIST_ADD_1, IDR_LISTMENU_ADD_1,
     {ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, ID_LIST1_ADD, 0, ID_LIST1_CLEAR, 0},
     {ID_LIST1_MENU_CUT, ID_LIST1_MENU_COPY, ID_LIST1_MENU_PASTE, 0, 0, ID_LIST1_MENU_CLEAR, 0}},
    {0, 2, IDA_LIST_ADD_2, IDR_LISTMENU_ADD_2,
     {ID_LIST2_CUT, ID_LIST2_COPY, ID_LIST2_PASTE, ID_LIST2_ADD, 0, ID_LIST2_CLEAR, 0},
     {ID_LIST2_MENU_CUT, ID_LIST2_MENU_COPY, ID_LIST2_MENU_PASTE, 0, 0, ID_LIST2_MENU_CLEAR, 0}},
    {0, 3, IDA_LIST_ADD_3, IDR_LISTMENU_ADD_3,
     {ID_LIST3_CUT, ID_LIST3_COPY, ID_LIST3_PASTE, ID_LIST3_ADD, 0, ID_LIST3_CLEAR, 0},
     {ID_LIST3_MENU_CUT, ID_LIST3_MENU_COPY, ID_LIST3_MENU_PASTE, 0, 0, ID_LIST3_MENU_CLEAR, 0}},
    {0, 4, IDA_LIST_ADD_4, IDR_LISTMENU_ADD_4,
     {ID_LIST4_CUT, ID_LIST4_COPY, ID_LIST4_PASTE, ID_LIST4_ADD, 0, ID_LIST4_CLEAR, 0},
     {ID_LIST4_MENU_CUT, ID_LIST4_MENU_COPY, ID_LIST4_MENU_PASTE, 0, 0, ID_LIST4_MENU_CLEAR, 0}},
    {1, 1, IDA_LIST_INSERT_1, IDR_LISTMENU_INSERT_1,
     {ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, 0, ID_LIST1_INSERT, 0, ID_LIST1_DELETE},
     {ID_LIST1_MENU_CUT, ID_LIST1_MENU_COPY, ID_LIST1_MENU_PASTE, 0, ID_LIST1_MENU_INSERT, 0, ID_LIST1_MENU_DELETE}},
    {1, 2, IDA_LIST_INSERT_2, IDR_LISTMENU_INSERT_2,
     {ID_LIST2_CUT, ID_LIST2_COPY, ID_LIST2_PASTE, 0, ID_LIST2_INSERT, 0, ID_LIST2_DELETE},
     {ID_LIST2_MENU_CUT, ID_LIST2_MENU_COPY, ID_LIST2_MENU_PASTE, 0, ID_LIST2_MENU_INSERT, 0, ID_LIST2_MENU_DELETE}},
    {1, 3, IDA_LIST_INSERT_3, IDR_LISTMENU_INSERT_3,
     {ID_LIST3_CUT, ID_LIST3_COPY, ID_LIST3_PASTE, 0, ID_LIST3_INSERT, 0, ID_LIST3_DELETE},
     {ID_LIST3_MENU_CUT, ID_LIST3_MENU_COPY, ID_LIST3_MENU_PASTE, 0, ID_LIST3_MENU_INSERT, 0, ID_LIST3_MENU_DELETE}},
    {1, 4, IDA_LIST_INSERT_4, IDR_LISTMENU_INSERT_4,
     {ID_LIST4_CUT, ID_LIST4_COPY, ID_LIST4_PASTE, 0, ID_LIST4_INSERT, 0, ID_LIST4_DELETE},
     {ID_LIST4_MENU_CUT, ID_LIST4_MENU_COPY, ID_LIST4_MENU_PASTE, 0, ID_LIST4_MENU_INSERT, 0, ID_LIST4_MENU_DELETE}},
};

// The key of each slot and whether it needs the Control key.
const struct {
  int nKey;
  int bCtrl;
} kSlotKeys[LIST_SLOTS] = {{'X', 1}, {'C', 1}, {'V', 1}, {'I', 1}, {'I', 1}, {VK_DELETE, 0}, {VK_DELETE, 0}};
}  // namespace

const LISTCOMMANDIDS* ListCommandTable(int* lpCount) {
  *lpCount = static_cast<int>(sizeof kCommandIds / sizeof kCommandIds[0]);
  return kCommandIds;
}

// Null when the pair is not in the table; the callers then keep the ids they had.
const LISTCOMMANDIDS* FindListCommandIds(int nMode, int nKind) {
  for (const LISTCOMMANDIDS& c : kCommandIds)
    if (c.nMode == nMode && c.nKind == nKind) return &c;
  return nullptr;
}

// Row -1 means none. Until a command set is chosen the ids are those of list 1, with the slots of
// both modes filled.
cListCtrlBase::cListCtrlBase()
    : m_nCur(-1), m_nAnchor(-1), m_nSaveCur(-1), m_nTop(0), m_bMulti(0), m_bNumbered(0), m_nMinCount(0),
      m_nMaxCount(0), m_bAllowNone(0), m_nFirst(0), m_bEndRow(0),
      m_wAccelId{ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, ID_LIST1_ADD, ID_LIST1_INSERT, ID_LIST1_CLEAR,
                 ID_LIST1_DELETE},
      m_wMenuId{ID_LIST1_MENU_CUT, ID_LIST1_MENU_COPY, ID_LIST1_MENU_PASTE, 0, ID_LIST1_MENU_INSERT,
                ID_LIST1_MENU_CLEAR, ID_LIST1_MENU_DELETE},
      m_nLastOp(LISTOP_NONE), m_strEndRow(std::string(64, '-').c_str()), m_hMenu(nullptr), m_hPopup(nullptr) {
  m_nKind = CTRL_KIND_RECORDLIST;
}

cListCtrlBase::~cListCtrlBase() {
  if (m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, kListProp) == this) {
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpfnOldProc));
    RemovePropA(m_hWnd, kListProp);
  }
  // Destroying a menu also destroys its submenus, so m_hPopup needs no call of its own.
  if (m_hMenu) DestroyMenu(m_hMenu);
}

// Without a window every message answers 0, so the list looks like an empty box to the code that
// asks for its count.
LRESULT cListCtrlBase::Send(UINT uMsg, WPARAM wParam, LPARAM lParam) const {
  return m_hWnd ? SendMessageA(m_hWnd, uMsg, wParam, lParam) : 0;
}

void cListCtrlBase::Subclass() {
  // Subclassing twice would save ListCtrlProc as its own old procedure, and the first message
  // would then recurse without end.
  if (!m_hWnd || GetPropA(m_hWnd, kListProp)) return;
  SetPropA(m_hWnd, kListProp, this);
  m_lpfnOldProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListCtrlProc)));
}

LRESULT CALLBACK cListCtrlBase::ListCtrlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  cListCtrlBase* self = static_cast<cListCtrlBase*>(GetPropA(hWnd, kListProp));
  if (!self) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  WNDPROC old = self->m_lpfnOldProc;
  if (uMsg == WM_VSCROLL) {
    // Read before the box handles the message, so this is the top row left by the previous one;
    // the message that ends a scroll brings the final position.
    self->m_nTop = static_cast<int>(CallWindowProcA(old, hWnd, LB_GETTOPINDEX, 0, 0));
  } else if (uMsg == WM_DESTROY) {
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    RemovePropA(hWnd, kListProp);
    self->m_lpfnOldProc = nullptr;
  }
  return CallWindowProcA(old, hWnd, uMsg, wParam, lParam);
}

int cListCtrlBase::RowCount() const { return ListRowCount(ElementCount(), m_nFirst, m_bEndRow); }

int cListCtrlBase::IsEndRow(int nRow) const { return IsListEndRow(nRow, ElementCount(), m_nFirst, m_bEndRow); }

// Rows start at element m_nFirst. With 10 elements and m_nFirst 1, row 8 is element 9 and row 9 is
// no element.
int cListCtrlBase::IsElementRow(int nRow) const { return nRow >= 0 && nRow + m_nFirst < ElementCount(); }

// Returns 0 and Finish returns 1, so an editing method can end with either one and hand its result
// to RunSlot.
int cListCtrlBase::Refuse() {
  RefusalBeep();
  return 0;
}

// The order matters: replaced rows lose their selection, and Redraw can only restore it once the
// new rows are in the box.
int cListCtrlBase::Finish() {
  FillRows();
  Redraw();
  return 1;
}

namespace {
int g_bListFullRefill = 0;
}

void cListCtrlBase::SetFullRefill(int bFull) { g_bListFullRefill = bFull; }

// Compares the new rows with m_vShown, the copy of what the box holds, and sends messages for the
// differences alone. The rows are swapped, not copied, so the caller's vector holds the old rows
// afterwards.
void cListCtrlBase::ShowRows(std::vector<std::string>& vRows) {
  const size_t n0 = m_vShown.size(), n1 = vRows.size();
  // A box filled by anything else, or a new box, is filled afresh.
  if (g_bListFullRefill || Send(LB_GETCOUNT) != static_cast<LRESULT>(n0)) {
    Send(LB_RESETCONTENT);
    // Inserted at the end rather than added: a list box keeps the sorting style it was
    // made with even after attaching clears the bit, and rows must stay in element order.
    for (const std::string& r : vRows)
      Send(LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(r.c_str()));
    m_vShown.swap(vRows);
    return;
  }
  // A list box has no message to change the text of a row, so it is deleted and inserted again at
  // the same index.
  auto replace = [this](size_t i, const std::string& r) {
    Send(LB_DELETESTRING, static_cast<WPARAM>(i));
    Send(LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(r.c_str()));
  };
  if (n0 == n1) {
    for (size_t i = 0; i < n1; ++i)
      if (m_vShown[i] != vRows[i]) replace(i, vRows[i]);
  } else {
    // Rows inserted or deleted: the common head and tail stay, the middle is replaced.
    size_t head = 0;
    while (head < n0 && head < n1 && m_vShown[head] == vRows[head]) ++head;
    // The tail may not reach into the head, or equal rows would be counted twice. Going from A A
    // to A A A, the head takes 2, the tail must stay 0, and one row is inserted at index 2.
    size_t tail = 0;
    while (tail < n0 - head && tail < n1 - head && m_vShown[n0 - 1 - tail] == vRows[n1 - 1 - tail]) ++tail;
    // Always deletes at head, since the rows below move up each time. From A B C D to A D, head
    // and tail are 1 and index 1 is deleted twice.
    for (size_t i = head; i < n0 - tail; ++i) Send(LB_DELETESTRING, static_cast<WPARAM>(head));
    for (size_t i = head; i < n1 - tail; ++i)
      Send(LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(vRows[i].c_str()));
  }
  m_vShown.swap(vRows);
}

void cListCtrlBase::ApplySelectionFlags() {
  // Runs of cleared rows go in one message each and only set flags one by one: a flag
  // per message made every keystroke in a 999-row list slow. Rows kept from an earlier
  // fill keep their state, so every row of the box is covered; a row already in the
  // state it gets is not turned off and on again, so it is not repainted.
  const int n = m_vnSel.Size();
  const int rows = static_cast<int>(Send(LB_GETCOUNT));
  // LB_SELITEMRANGE packs the first and last row into 16 bits each; longer lists take the row by
  // row loop at the end.
  if (rows <= 0xFFFF) {
    int start = 0;
    // Runs one step past the last row to flush a run of cleared rows that reaches the end. Flags 0
    // 0 1 0 give: clear 0 to 1, set 2, clear 3 to 3.
    for (int i = 0; i <= rows; ++i) {
      const bool set = i < rows && i < n && m_vnSel.At(i);
      if (i < rows && !set) continue;
      if (start < i) Send(LB_SELITEMRANGE, FALSE, MAKELPARAM(start, i - 1));
      if (set) Send(LB_SETSEL, TRUE, i);
      start = i + 1;
    }
    return;
  }
  for (int i = 0; i < n; ++i) Send(LB_SETSEL, m_vnSel.At(i) ? TRUE : FALSE, i);
}

void cListCtrlBase::SetCurSel(int nRow, int bLoad) {
  m_nCur = nRow;
  if (m_nCur == -1 && !m_bAllowNone) m_nCur = 0;
  // As unsigned numbers negative rows are huge, so one comparison catches both a row below 0 and
  // one past the end.
  if (static_cast<unsigned>(m_nCur) >= static_cast<unsigned>(RowCount())) m_nCur = -1;
  if (bLoad) LoadBuffer();
  // Adds the row to the selection and leaves other flags set; ResetSel clears them first when the
  // row is to be selected alone.
  if (m_bMulti) {
    if (static_cast<unsigned>(m_nCur) < static_cast<unsigned>(m_vnSel.Size()))
      m_vnSel.At(m_nCur) = 1;
    else
      m_nCur = m_vnSel.Size() - 1;
    // Row -1 would select every row.
    if (m_nCur >= 0) Send(LB_SETSEL, TRUE, m_nCur);
    Send(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCur), 0);
    m_nAnchor = m_nCur;
    Send(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nAnchor), 0);
  } else {
    Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCur), 0);
  }
}

void cListCtrlBase::ResetSel(int nRow, int bLoad) {
  if (m_bMulti) {
    m_nCur = m_nAnchor = -1;
    Send(LB_SETCARETINDEX, static_cast<WPARAM>(-1), 0);
    Send(LB_SETANCHORINDEX, static_cast<WPARAM>(-1), 0);
    m_vnSel.SetAll(0);
    ApplySelectionFlags();
  }
  SetCurSel(nRow, bLoad);
}

void cListCtrlBase::Reload() {
  m_nTop = 0;
  FillRows();
  if (m_bMulti) {
    const int rows = RowCount();
    // The flags must have the new size before ResetSel, as SetCurSel checks the row against it.
    // The saved copy is cleared too, so that Redraw cannot bring back the selection of the former
    // record.
    m_vnSel.assign(static_cast<size_t>(rows > 0 ? rows : 0), 0);
    m_vnSelSave = m_vnSel;
  }
  ResetSel(0, 1);
  Redraw();
}

int cListCtrlBase::GetCurSel() {
  if (Send(LB_GETCOUNT) <= 0) return -1;
  if (!m_bMulti) return static_cast<int>(Send(LB_GETCURSEL));
  int caret = static_cast<int>(Send(LB_GETCARETINDEX));
  // The caret can rest on a row that is not selected; such a row is not current. The flags are the
  // stored ones, so they must be up to date before this is asked.
  if (static_cast<unsigned>(caret) < static_cast<unsigned>(m_vnSel.Size()) && m_vnSel.At(caret)) return caret;
  return -1;
}

// Turns the current row into an element index by adding m_nFirst; -1 for no selection and for the
// end row, which has no element.
int cListCtrlBase::GetCurIndex() {
  int row = GetCurSel();
  if (row == -1 || IsEndRow(row)) return -1;
  return row + m_nFirst;
}

int cListCtrlBase::OnSelChange() {
  m_nTop = static_cast<int>(Send(LB_GETTOPINDEX));
  if (m_bMulti) {
    int n = static_cast<int>(Send(LB_GETCOUNT));
    m_vnSel.resize(static_cast<size_t>(n > 0 ? n : 0), 0);
    m_vnSelSave.resize(static_cast<size_t>(n > 0 ? n : 0), 0);
    for (int i = 0; i < m_vnSel.Size(); ++i) m_vnSel.At(i) = Send(LB_GETSEL, i) > 0 ? 1 : 0;
    m_nCur = static_cast<int>(Send(LB_GETCARETINDEX));
    m_nAnchor = static_cast<int>(Send(LB_GETANCHORINDEX));
    bool caretSelected = static_cast<unsigned>(m_nCur) < static_cast<unsigned>(m_vnSel.Size()) && m_vnSel.At(m_nCur);
    // Clicking a selected row with Control held deselects it but leaves the caret there. The first
    // row still selected then becomes current, so the buffer holds an element of the selection; if
    // none is left, the caret row stays current.
    if (HasBuffer() && !caretSelected) {
      for (int i = 0; i < m_vnSel.Size(); ++i) {
        if (!m_vnSel.At(i)) continue;
        m_nCur = m_nAnchor = i;
        Send(LB_SETCARETINDEX, static_cast<WPARAM>(i), 0);
        Send(LB_SETANCHORINDEX, static_cast<WPARAM>(i), 0);
        break;
      }
    }
  } else {
    m_nCur = GetCurSel();
  }
  // 0 for the end row or no row at all; LoadCurrentOrEmpty then loads the empty element.
  int bElement = m_nCur != -1 && !IsEndRow(m_nCur) && IsElementRow(m_nCur);
  LoadCurrentOrEmpty(bElement);
  FillRows();
  return bElement;
}

int cListCtrlBase::SelectRowAt(POINT pt) {
  if (!HitTest(pt)) return 0;
  RECT rc;
  GetWindowRect(m_hWnd, &rc);
  int top = static_cast<int>(Send(LB_GETTOPINDEX));
  // A click 40 pixels below the window's top while row 5 is topmost gives (40 - 2) / 12 = 3, plus
  // 5, so row 8.
  int row = (pt.y - rc.top - 2) / 12 + top;  // rows taken as 12 pixels below a 2-pixel border
  m_nTop = top;
  int count = static_cast<int>(Send(LB_GETCOUNT));
  if (row < 0 || row >= count) return 0;
  if (m_bMulti) {
    Send(LB_SETANCHORINDEX, static_cast<WPARAM>(row), 0);
    Send(LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    m_vnSel.resize(static_cast<size_t>(count), 0);
    m_vnSelSave.resize(static_cast<size_t>(count), 0);
    // A click on a selected row keeps the whole selection, so a popup command can act on all of
    // it; a click elsewhere selects that row alone.
    if (m_vnSel.At(row)) {
      Send(LB_SETSEL, TRUE, row);
    } else {
      m_vnSel.SetAll(0);
      m_vnSel.At(row) = 1;
      ApplySelectionFlags();
    }
  } else {
    Send(LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  }
  m_nCur = row;
  // OnMenuCommand ignores commands unless this list has the focus, so it must be here before the
  // popup opens.
  SetFocus(m_hWnd);
  LoadBuffer();
  return 1;
}

// The choice made in the popup reaches the owner as WM_COMMAND and comes back through
// OnMenuCommand. The row is selected first, even when the list has no menu to show.
int cListCtrlBase::PopupAt(POINT pt) {
  if (!SelectRowAt(pt) || !m_hPopup || !m_hOwner) return 0;
  ::TrackPopupMenu(m_hPopup, TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hOwner, nullptr);
  return 1;
}

int cListCtrlBase::OnContextMenu(WPARAM wParam, LPARAM lParam) {
  HWND from = reinterpret_cast<HWND>(wParam);
  if (!m_hWnd || from != m_hWnd || !m_hPopup || !IsWindowEnabled(m_hWnd)) return 0;
  // Screen coordinates are negative on a monitor left of or above the main one, so the words are
  // widened with their sign: 0xFFF6 is -10, not 65526.
  const POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return PopupAt(pt);
}

int cListCtrlBase::CountSel(const cCheckedVector<int>& vnFlags) {
  int n = 0;
  for (int f : vnFlags)
    if (f) ++n;
  return n;
}

void cListCtrlBase::Redraw() {
  // A list that must have a selection gets one back here if its rows shrank or an edit cleared
  // every flag.
  if (m_bMulti && !m_bAllowNone) {
    int rows = static_cast<int>(Send(LB_GETCOUNT));
    auto anySet = [this] { return CountSel(m_vnSel) > 0; };
    if (m_vnSel.Size() > rows) {
      m_vnSel.resize(static_cast<size_t>(rows > 0 ? rows : 0));
      m_vnSelSave.resize(static_cast<size_t>(rows > 0 ? rows : 0));
      if (!anySet()) {
        if (rows > 0) m_vnSel.At(0) = 1;
        m_nCur = 0;
      }
    }
    if (!anySet()) {
      // With an unchanged row count the saved flags still fit their rows and are taken back along
      // with the saved current row; otherwise row 0 is selected.
      if (m_vnSel.Size() == m_vnSelSave.Size()) {
        m_vnSel = m_vnSelSave;
        m_nCur = m_nSaveCur;
        if (!anySet() && m_vnSel.Size() > 0) m_vnSel.At(0) = 1;
      } else {
        if (m_vnSel.empty()) m_vnSel.resize(1, 0);
        m_vnSel.At(0) = 1;
        m_nCur = 0;
      }
      m_nAnchor = m_nCur;
    }
  }
  if (m_bMulti) {
    ApplySelectionFlags();
    Send(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nAnchor), 0);
    Send(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCur), 0);
    // The top row is set last, because moving the caret scrolls the box to show it.
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTop), 0);
    // Kept as the state the next Redraw falls back to when it finds nothing selected.
    m_vnSelSave = m_vnSel;
  } else {
    if (!m_bAllowNone) {
      // Without a current row the one of the last Redraw is used, or row 0 if there was none.
      if (m_nCur == -1) m_nCur = m_nSaveCur == -1 ? 0 : m_nSaveCur;
      if (m_nCur >= Send(LB_GETCOUNT)) m_nCur = 0;
    }
    Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCur), 0);
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTop), 0);
  }
  m_nSaveCur = m_nCur;
  // Painting is switched on again only now, after selection and scroll position are in place.
  Send(WM_SETREDRAW, TRUE, 0);
}

void cListCtrlBase::OnKillFocus() { Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCur), 0); }

void cListCtrlBase::LoadAccelTable(WORD wAccelTable) {
  if (m_lpOwner) m_lpOwner->AddAccelerator(m_hWnd, wAccelTable);
}

// Frees the menu loaded before, so a list can change its menu. TrackPopupMenu needs a popup and
// not the bar that holds it, hence submenu 0; if loading fails, m_hPopup is null and PopupAt opens
// nothing.
void cListCtrlBase::LoadPopupMenu(WORD wMenu) {
  if (m_hMenu) DestroyMenu(m_hMenu);
  m_hMenu = LoadMenuA(m_lpOwner ? m_lpOwner->GetInstance() : nullptr, MAKEINTRESOURCEA(wMenu));
  m_hPopup = m_hMenu ? GetSubMenu(m_hMenu, 0) : nullptr;
}

// The accelerator table is attached even if no ids are found for the pair; the ids then stay as
// they were and the result is 0.
int cListCtrlBase::SetAccelIds(WORD wAccelTable, int nMode, int nKind) {
  LoadAccelTable(wAccelTable);
  const LISTCOMMANDIDS* ids = FindListCommandIds(nMode, nKind);
  if (!ids) {
    DebugMesBoxF("アクセラレータのIDが用意されていません！");
    return 0;
  }
  for (int i = 0; i < LIST_SLOTS; ++i) m_wAccelId[i] = ids->wAccel[i];
  return 1;
}

int cListCtrlBase::SetMenuIds(WORD wMenu, int nMode, int nKind) {
  LoadPopupMenu(wMenu);
  const LISTCOMMANDIDS* ids = FindListCommandIds(nMode, nKind);
  if (!ids) {
    DebugMesBoxF("ポップアップメニューのIDが用意されていません！");
    return 0;
  }
  for (int i = 0; i < LIST_SLOTS; ++i) m_wMenuId[i] = ids->wMenuIds[i];
  return 1;
}

int cListCtrlBase::SetCommandSet(WORD wAccelTable, WORD wMenu, int nMode, int nKind) {
  // Both calls are made before the results are combined; joined directly by &&, a failure of the
  // first would skip loading the menu.
  int a = SetAccelIds(wAccelTable, nMode, nKind);
  int m = SetMenuIds(wMenu, nMode, nKind);
  return a && m;
}

// lpIds must hold LIST_SLOTS ids in the order of eListSlot, with 0 for a command the list does not
// have.
int cListCtrlBase::SetAccelerators(WORD wAccelTable, const WORD* lpIds) {
  LoadAccelTable(wAccelTable);
  for (int i = 0; i < LIST_SLOTS; ++i) m_wAccelId[i] = lpIds[i];
  return 1;
}

int cListCtrlBase::SetPopupMenu(WORD wMenu, const WORD* lpIds) {
  LoadPopupMenu(wMenu);
  for (int i = 0; i < LIST_SLOTS; ++i) m_wMenuId[i] = lpIds[i];
  return 1;
}

// Passes on what the editing method returns; a number that is no slot gives 0.
int cListCtrlBase::RunSlot(int nSlot) {
  switch (nSlot) {
    case LIST_CUT: return Cut();
    case LIST_COPY: return Copy();
    case LIST_PASTE: return Paste();
    case LIST_ADD: return AddNew();
    case LIST_INSERT: return InsertNew();
    case LIST_CLEAR: return ClearData();
    case LIST_DELETE: return Delete(-1, 0);
  }
  return 0;
}

namespace {
// Unused slots hold 0 and would match an id of 0, so both callers turn that id away first.
int FindSlot(const WORD* lpIds, WORD wId) {
  for (int i = 0; i < LIST_SLOTS; ++i)
    if (lpIds[i] == wId) return i;
  return -1;
}
}  // namespace

int cListCtrlBase::OnAccelCommand(WPARAM wParam) {
  WORD id = LOWORD(wParam);
  if (!m_hWnd || GetFocus() != m_hWnd || id == 0) return 0;
  int slot = FindSlot(m_wAccelId, id);
  // A command that was refused returns 0 just like an unknown id, so the caller does not treat it
  // as a change.
  return slot >= 0 && RunSlot(slot) ? 1 : 0;
}

int cListCtrlBase::OnMenuCommand(WPARAM wParam) {
  WORD id = LOWORD(wParam);
  if (!m_hWnd || GetFocus() != m_hWnd || id == 0) return 0;
  int slot = FindSlot(m_wMenuId, id);
  return slot >= 0 && RunSlot(slot) ? 1 : 0;
}

void cListCtrlBase::OnKeyDown(int nKey, LPARAM, int bCtrlHeld) {
  // Only the list with the focus answers: lists of one dialog may share command ids.
  if (!m_hWnd || GetFocus() != m_hWnd || !m_hOwner) return;
  for (int i = 0; i < LIST_SLOTS; ++i) {
    // Control is required where the table asks for it but not forbidden elsewhere, so Ctrl+Delete
    // works like Delete.
    if (!m_wAccelId[i] || kSlotKeys[i].nKey != nKey || (kSlotKeys[i].bCtrl && !bCtrlHeld)) continue;
    // The key only sends the id to the dialog; the command runs when the dialog hands it back
    // through OnAccelCommand, the same way as a real accelerator.
    SendMessageA(m_hOwner, WM_COMMAND, m_wAccelId[i], 0);
  }
}
