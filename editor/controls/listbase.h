// The part of the record list that does not depend on the element type: selection,
// rows, command ids and their dispatch, and the list box subclass.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/checked.h"
#include "common/cstring.h"
#include "common/win/ctrl.h"

class DLG_CLASS;

enum eListSlot { LIST_CUT, LIST_COPY, LIST_PASTE, LIST_ADD, LIST_INSERT, LIST_CLEAR, LIST_DELETE, LIST_SLOTS };

// The last editing command; a completed cut leaves LISTOP_NONE.
enum eListOp {
  LISTOP_NONE = 0,
  LISTOP_COPY = 1,
  LISTOP_PASTE = 2,
  LISTOP_ADD = 3,
  LISTOP_INSERT = 4,
  LISTOP_CLEAR = 5,
  LISTOP_DELETE = 6,
  LISTOP_EDIT = 7
};

// Command ids of a (mode, list kind) pair, in slot order; 0 = no such command.
struct LISTCOMMANDIDS {
  int nMode, nKind;
  WORD wAccelTable, wMenu;
  WORD wAccel[LIST_SLOTS];
  WORD wMenuIds[LIST_SLOTS];
};
// The eight pairs of modes 0 (add and clear) and 1 (insert and delete) with kinds 1 to 4.
const LISTCOMMANDIDS* FindListCommandIds(int nMode, int nKind);
const LISTCOMMANDIDS* ListCommandTable(int* lpCount);

class cListCtrlBase : public CTRL_CLASS {
 public:
  cListCtrlBase();
  cListCtrlBase(const cListCtrlBase&) = delete;
  cListCtrlBase& operator=(const cListCtrlBase&) = delete;
  ~cListCtrlBase() override;

  void Redraw() override;
  void OnKillFocus() override;
  void OnKeyDown(int nKey, LPARAM lParam, int bCtrlHeld) override;

  virtual void FillRows() = 0;
  virtual int StoreBuffer() = 0;
  virtual int Cut() = 0;
  virtual int Copy() = 0;
  virtual int Paste() = 0;
  virtual int AddNew() = 0;
  virtual int InsertNew() = 0;
  virtual int ClearData() = 0;
  virtual int Delete(int nRow, int bCurrentOnly) = 0;
  virtual int SetCount(int n) = 0;

  // The one window procedure of every record list box: it remembers the top row at each
  // scroll-bar message and gives the list box its own procedure back when it is destroyed.
  static LRESULT CALLBACK ListCtrlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

  void SetCurSel(int nRow, int bLoad);
  void ResetSel(int nRow, int bLoad);
  // The bound vector was replaced as a whole (another record shown): the rows again from
  // the top, row 0 current alone and loaded.
  void Reload();
  int GetCurSel();
  int GetCurIndex();
  // The flags that are set; a restored selection with none falls back to a current row.
  static int CountSel(const cCheckedVector<int>& vnFlags);
  int OnSelChange();
  int SelectRowAt(POINT ptScreen);
  int IsEndRow(int nRow) const;
  int RowCount() const;
  // Selects the row under the point and opens the popup menu there, owned by the dialog.
  int PopupAt(POINT ptScreen);
  // A dialog's WM_CONTEXTMENU: the popup opens when the click came from this list, the
  // list is usable and a row lies under the pointer. 1 when it opened.
  int OnContextMenu(WPARAM wParam, LPARAM lParam);

  int SetCommandSet(WORD wAccelTable, WORD wMenu, int nMode, int nKind);
  int SetAccelerators(WORD wAccelTable, const WORD* lpIds);
  int SetPopupMenu(WORD wMenu, const WORD* lpIds);
  int OnAccelCommand(WPARAM wParam);
  int OnMenuCommand(WPARAM wParam);
  int RunSlot(int nSlot);

  // Every row rebuilt at each refill, as before rows were compared: for measuring only.
  static void SetFullRefill(int bFull);

  int GetLastOp() const { return m_nLastOp; }
  const WORD* AccelIds() const { return m_wAccelId; }
  const WORD* MenuIds() const { return m_wMenuId; }
  HMENU GetPopupMenu() const { return m_hPopup; }
  int GetCur() const { return m_nCur; }
  const cCheckedVector<int>& Selection() const { return m_vnSel; }
  const cString& EndRowText() const { return m_strEndRow; }

 protected:
  virtual int ElementCount() const = 0;
  virtual int HasBuffer() const = 0;
  virtual void LoadBuffer() = 0;
  // Selection change: the element of the current row into the buffer, or the empty one.
  virtual void LoadCurrentOrEmpty(int bElement) = 0;

  void Subclass();
  int Refuse();
  int Finish();
  void ApplySelectionFlags();
  // The box shows vRows (taken): only rows that differ from what it shows are replaced.
  void ShowRows(std::vector<std::string>& vRows);
  LRESULT Send(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) const;
  int IsElementRow(int nRow) const;
  int ShownCount() const { return ElementCount() - m_nFirst; }

  int m_nCur;
  int m_nAnchor;
  cCheckedVector<int> m_vnSel;
  int m_nSaveCur;
  cCheckedVector<int> m_vnSelSave;
  int m_nTop;
  int m_bMulti;
  int m_bNumbered;
  int m_nMinCount;
  int m_nMaxCount;
  int m_bAllowNone;
  int m_nFirst;
  int m_bEndRow;
  WORD m_wAccelId[LIST_SLOTS];
  WORD m_wMenuId[LIST_SLOTS];
  int m_nLastOp;
  cString m_strEndRow;
  HMENU m_hMenu;   // the loaded menu resource
  HMENU m_hPopup;  // its first popup
  std::vector<std::string> m_vShown;  // the rows the box holds, as last filled

 private:
  int SetAccelIds(WORD wAccelTable, int nMode, int nKind);
  int SetMenuIds(WORD wMenu, int nMode, int nKind);
  void LoadAccelTable(WORD wAccelTable);
  void LoadPopupMenu(WORD wMenu);
};
