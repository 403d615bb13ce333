// A drop-down list bound to one field: the selected position, shifted by an offset or
// translated through a conversion table, is the field's value.
#pragma once

#include <windows.h>

#include <cstdint>
#include <type_traits>

#include "common/checked.h"
#include "common/cstring.h"
#include "common/win/ctrl.h"
#include "common/win/dialog.h"
#include "common/win/mesbox.h"
#include "editor/controls/pure/combomap.h"

// Indexed by list position; the entries use the unsigned counterpart of T, so an int8_t combo
// takes a table of uint8_t.
template <class T>
using cComboConvTable = cCheckedVector<std::make_unsigned_t<T>>;

template <class T>
struct COMBOSETUP {
  DWORD wId;
  T* lpValue;
  const cString* lpItemTable;                  // texts ended by an empty one, or null
  const cCheckedVector<cString>* lpItemList;   // used when there is no table
  int nOffset;                                 // the value of position 0
  const cComboConvTable<T>* lpConvTable;       // a value per position, or null
  // Clears the item list and the conversion table, so a caller that wants either must assign it
  // after this call, as SetupSharedCombos does with lpItemList.
  void Set(WORD id, T* value, const cString* table, int offset) {
    wId = id;
    lpValue = value;
    lpItemTable = table;
    lpItemList = nullptr;
    nOffset = offset;
    lpConvTable = nullptr;
  }
};

template <class T>
COMBOSETUP<T> ComboSetup(WORD id, T* value, const cString* table, int offset) {
  COMBOSETUP<T> s;
  s.Set(id, value, table, offset);
  return s;
}

// The control keeps pointers to the field, the texts and the conversion table and owns none of
// them, so they must outlive its use. The selected position lives in the window alone; the field
// changes on CtrlToData, or when SetMin raises it.
template <class T>
class cComboCtrl : public CTRL_CLASS {
 public:
  typedef COMBOSETUP<T> SETUP;
  cComboCtrl() : m_pValue(nullptr), m_pItemTable(nullptr), m_pItemList(nullptr), m_nOffset(0), m_pConvTable(nullptr) {
    m_nKind = CTRL_KIND_COMBO;
  }

  // If the setup names both sources, the table wins and the list is dropped. The fill does not
  // load the field; that waits for DataToCtrl.
  void Attach(DLG_CLASS* lpOwner, const COMBOSETUP<T>* s) {
    CTRL_CLASS::Attach(lpOwner, static_cast<WORD>(s->wId));
    m_pValue = s->lpValue;
    m_pItemTable = s->lpItemTable;
    m_pItemList = s->lpItemList;
    if (m_pItemTable)
      SetItemTable(m_pItemTable);
    else if (m_pItemList)
      SetItemList(m_pItemList);
    // Only now: the fill above ran with offset 0 and no table; DataToCtrl selects right.
    m_nOffset = s->nOffset;
    // Adjust refuses to work with a conversion table, so setting it before the first fill would
    // bring up its message.
    m_pConvTable = s->lpConvTable;
  }

  void DataToCtrl() override {
    if (m_pValue) SendCurSel(DataToPos(*m_pValue));
  }
  void CtrlToData() override {
    if (m_pValue) *m_pValue = PosToData(CurSel());
  }

  T GetCurData() { return PosToData(CurSel()); }
  void SetCurData(T value) { SendCurSel(DataToPos(value)); }

  int DataToPos(T value) const { return ComboDataToPos<T>(value, m_nOffset, m_pConvTable); }
  // A failed conversion shows a debug message but still returns a value, so callers get no sign of
  // the failure.
  T PosToData(int nPos) const {
    int failed = 0;
    T value = ComboPosToData<T>(nPos, m_nOffset, m_pConvTable, &failed);
    if (failed) DebugMesBoxF("コンボボックスのPosToDataに失敗！");
    return value;
  }

  void SetItemTable(const cString* lpTable) {
    m_pItemTable = lpTable;
    m_pItemList = nullptr;
    Fill();
  }
  // Table and list exclude each other: setting one clears the other, which Fill, Refill and
  // ItemCount rely on. The list is not copied, so after its texts change the box shows the old
  // ones until it is filled again.
  void SetItemList(const cCheckedVector<cString>* lpList) {
    m_pItemList = lpList;
    m_pItemTable = nullptr;
    Fill();
  }
  void Refill() {
    if (m_pItemTable)
      SetItemTable(m_pItemTable);
    else if (m_pItemList)
      SetItemList(m_pItemList);
  }

  // Keeps the selection within the values the rows stand for. With offset 1 and three rows, low is
  // 1 and high is 1 + 3 - 1 = 3. These bounds assume consecutive values, which a conversion table
  // does not promise.
  void Adjust() {
    if (m_pConvTable) {
      DebugMesBoxF("Adjust Err 変換テーブルポインタには未対応です");
      return;
    }
    int low = m_nOffset, high = m_nOffset + ItemCount() - 1;
    int current = static_cast<int>(GetCurData());
    if (current < low)
      SetCurData(static_cast<T>(low));
    else if (current > high)
      SetCurData(static_cast<T>(high));
  }

  // Makes value the meaning of position 0 and lifts a smaller field up to it: after SetMin(3) a
  // field of 1 becomes 3, while a field of 5 stays.
  void SetMin(T value) {
    if (m_pConvTable) {
      DebugMesBoxF("SetMin Err 変換テーブルポインタには未対応です");
      return;
    }
    m_nOffset = static_cast<int>(value);
    if (m_pValue && *m_pValue < value) *m_pValue = value;
    Refill();
  }

  int GetOffset() const { return m_nOffset; }

 private:
  // Without a window this gives -1, the same number as CB_ERR, so a missing window and an empty
  // selection look alike to the conversions.
  int CurSel() const { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)) : -1; }
  void SendCurSel(int nPos) {
    if (m_hWnd) SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(nPos), 0);
  }
  // Counts the source, not the rows in the window. An empty text ends a table, but in a list it
  // counts as a row like the others.
  int ItemCount() const {
    if (m_pItemTable) {
      int n = 0;
      while (m_pItemTable[n].IsNotEmpty()) ++n;
      return n;
    }
    return m_pItemList ? m_pItemList->Size() : 0;
  }
  void Fill() {
    // Read before CB_RESETCONTENT, which also drops the selection. With offset 1, position 1 is
    // remembered as value 2 and selected again once the rows are back. Positions match source
    // indices only while the box does not sort its rows.
    T current = GetCurData();
    if (m_hWnd) {
      SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
      if (m_pItemTable)
        for (int i = 0; m_pItemTable[i].IsNotEmpty(); ++i)
          SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_pItemTable[i].GetStr()));
      else if (m_pItemList)
        for (int i = 0; i < m_pItemList->Size(); ++i)
          SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_pItemList->At(i).GetStr()));
    }
    SetCurData(current);
    Adjust();
  }

  T* m_pValue;
  const cString* m_pItemTable;
  const cCheckedVector<cString>* m_pItemList;
  int m_nOffset;
  const cComboConvTable<T>* m_pConvTable;
};

template <class T>
struct CTRLSETUP {
  DWORD wId;
  T* lpValue;
  void Set(WORD id, T* value) {
    wId = id;
    lpValue = value;
  }
};

// A check box bound to one field: 0 cleared, 1 checked, 2 indeterminate.
template <class T>
class cCheckCtrl : public CTRL_CLASS {
 public:
  typedef CTRLSETUP<T> SETUP;
  cCheckCtrl() : m_pValue(nullptr) { m_nKind = CTRL_KIND_CHECK; }
  void Attach(DLG_CLASS* lpOwner, const CTRLSETUP<T>* s) {
    CTRL_CLASS::Attach(lpOwner, static_cast<WORD>(s->wId));
    m_pValue = s->lpValue;
  }
  void DataToCtrl() override {
    if (m_pValue) SetCheck(static_cast<int>(*m_pValue));
  }
  // Without a window GetCheck gives 0, so calling this then stores 0 in the field.
  void CtrlToData() override {
    if (m_pValue) *m_pValue = static_cast<T>(GetCheck());
  }
  void SetCheck(int nState) {
    if (m_hWnd) SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nState), 0);
  }
  int GetCheck() const { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)) : 0; }

 private:
  T* m_pValue;
};

// These types are instantiated once in a source file. Others, such as the char combo of the
// key-condition dialog, are instantiated where they are used, since the bodies are all here.
extern template class cComboCtrl<int8_t>;
extern template class cComboCtrl<uint8_t>;
extern template class cComboCtrl<short>;
extern template class cComboCtrl<int>;
extern template class cCheckCtrl<int8_t>;
extern template class cCheckCtrl<uint8_t>;
extern template class cCheckCtrl<short>;
extern template class cCheckCtrl<int>;
