// The project options sheet: a working copy of the project's options record edited
// through page "全般" (defaults for new palette data, old stage files, the test-play
// program) and page "継承のデフォルト"; OK or Apply writes it to data\PrjOption.dat and
// only then makes it the project's. Cancel leaves the project's record as it was.
#pragma once

#include <functional>

#include "common/cstring.h"
#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "common/win/propsheet.h"
#include "common/win/textedit.h"
#include "editor/controls/combo.h"
#include "editor/databases/settingpage.h"
#include "model/prjoption.h"

class cStageWnd;
class cPrjOptionWnd;

// A source combo shows a value its list does not offer (a damaged or hand-made file)
// with no line chosen, and keeps it while none is chosen, rather than storing -1.
class cInheritSourceCombo : public cComboCtrl<int> {
 public:
  void Attach(DLG_CLASS* lpOwner, const COMBOSETUP<int>* s);
  void DataToCtrl() override;
  void CtrlToData() override;

 private:
  int* m_lpSource = nullptr;
};

// Page "全般".
class cPrjOptionGeneralPage : public cSettingPage<cPrjOptionGeneralPage> {
 public:
  cPrjOptionGeneralPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdPrjOption& opt);
  ~cPrjOptionGeneralPage() override;

  void AddPageCtrls();
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void EnableRules();
  // The data window this page opened on the default record of a kind; null when none
  // (the window list empties the slot when that window closes).
  cPropertySheet* DataWindow(int nKind) const { return m_lpData[nKind]; }

 private:
  void OpenDefault(int nKind);
  void ChooseProgram();

  cEdPrjOption& m_opt;
  cCtrlGroupVector<CTRL_TEXT_CLASS> m_path;
  cCtrlGroupVector<cCheckCtrl<int>> m_auto;
  cCtrlGroupVector<cComboCtrl<int>> m_oldStages;
  cCheckedVector<cString> m_oldStageNames;
  cPropertySheet* m_lpData[PLACE_KINDS] = {};
};

// Page "継承のデフォルト": nine source combos and the 183 flag boxes.
class cPrjOptionInheritPage : public cSettingPage<cPrjOptionInheritPage> {
 public:
  // lpBoxIds: the box table (kInheritBoxIds; tests give others). A table that does
  // not hold exactly the boxes of the flag lists is the program's own fault: the
  // editor says so and ends.
  cPrjOptionInheritPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdPrjOption& opt, const int* lpBoxIds);
  ~cPrjOptionInheritPage() override;

  void AddPageCtrls();
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void EnableRules() {}
  int BoxCount() const { return m_boxes.Size(); }

 private:
  cCtrlGroupVector<cCheckCtrl<char>> m_boxes;
  cCtrlGroupVector<cInheritSourceCombo> m_sources;
  cComboConvTable<int> m_stageValues;
};

class cPrjOptionWnd : public cPropertySheet {
 public:
  // onClosed runs when page "全般" goes with the sheet (the stage window's refresh).
  cPrjOptionWnd(DLG_CLASS* lpParent, cWindowList* lpList, cEdPrjOption& opt, cPropertySheet** lplpHolder,
                std::function<void()> onClosed);
  ~cPrjOptionWnd() override;

  void Create();
  // Both pages' controls into the working copy (a page never shown changes nothing),
  // then the copy to data\PrjOption.dat and into the project's record; 0 (after a box
  // and a report line naming the file) when it was not written: the project's record
  // then stays as it was and the sheet keeps the edits.
  int Apply();
  // A page's PSN_APPLY: the first page that has a window applies for the sheet, so
  // one OK writes the file once; the others answer with its result.
  int ApplyFrom(DLG_CLASS* lpPage);
  void OnPagesClosed();

  cPrjOptionGeneralPage* GeneralPage() { return m_lpGeneral; }
  cPrjOptionInheritPage* InheritPage() { return m_lpInherit; }
  // What the pages and the data windows they open edit.
  cEdPrjOption& Working() { return m_work; }

 private:
  cEdPrjOption& m_opt;
  cEdPrjOption m_work;
  cPrjOptionGeneralPage* m_lpGeneral = nullptr;
  cPrjOptionInheritPage* m_lpInherit = nullptr;
  std::function<void()> m_onClosed;
  int m_bLastApply = 1;
};

// The stage window's holder of the open sheet (cleared by the window list).
cPropertySheet*& PrjOptionHolder();
// Opens the sheet beside the stage window; the stage window's creator slot.
DLG_CLASS* RunPrjOptionWnd(cStageWnd& owner);
