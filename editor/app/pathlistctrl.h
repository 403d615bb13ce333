// The list of file paths of the bitmap converter: a record list over plain strings with
// no editing commands; paths come in by dropping and by the file dialog, and the list
// is emptied as a whole.
#pragma once

#include <string>

#include "editor/controls/recordlist.h"
#include "editor/core/stringvec.h"

template <>
class cRecordListCtrl<std::string> : public cListCtrlBase {
 public:
  typedef LISTSETUP<std::string> SETUP;
  cRecordListCtrl() = default;

  void Attach(DLG_CLASS* lpOwner, const SETUP* s);
  void DataToCtrl() override { FillRows(); }
  void CtrlToData() override {}
  void FillRows() override;
  int StoreBuffer() override { return 0; }
  // The list's keys still send their command ids; nothing here answers them.
  int Cut() override { return 0; }
  int Copy() override { return 0; }
  int Paste() override { return 0; }
  int AddNew() override { return 0; }
  int InsertNew() override { return 0; }
  int ClearData() override { return 0; }
  int Delete(int, int) override { return 0; }
  int SetCount(int) override { return 0; }

  // With bUnique a path already listed is left out.
  void AppendOne(const std::string& path, int bUnique);
  void Append(const cStringVector& paths, int bUnique);
  // Removes every shown path (hidden leading ones stay).
  void ClearRows();

  cStringVector* Work() const { return m_pvWork; }

 protected:
  int ElementCount() const override { return m_pvWork ? m_pvWork->Size() : 0; }
  int HasBuffer() const override { return 0; }
  void LoadBuffer() override {}
  void LoadCurrentOrEmpty(int) override {}

 private:
  void Changed();

  cStringVector* m_pvWork = nullptr;
  SETUP::RowTextFn m_pfnRowText = nullptr;
};

// Row text of a path: the path itself.
void ConvertFileRowText(cString* lpRow, int nIndex, const std::string& path);
