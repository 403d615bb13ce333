// The dialog that asks for the display back end at start-up.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/checked.h"
#include "common/win/ctrl.h"
#include "common/win/dialogbase.h"

class BOOTDATA;

// A radio button that shows itself checked when the bound int holds its value and,
// read back checked, writes that value.
class cRadioEntry : public CTRL_CLASS {
 public:
  cRadioEntry(WORD wId, int32_t* lpValue, int32_t nValue) : m_wSetupId(wId), m_lpValue(lpValue), m_nValue(nValue) {
    m_nKind = CTRL_KIND_CHECK;
  }
  WORD SetupId() const { return m_wSetupId; }
  void DataToCtrl() override;
  void CtrlToData() override;

 private:
  WORD m_wSetupId;
  int32_t* m_lpValue;
  int32_t m_nValue;
};

// A check box showing the bound int as its state and writing the state back.
class cCheckEntry : public CTRL_CLASS {
 public:
  cCheckEntry(WORD wId, int32_t* lpValue) : m_wSetupId(wId), m_lpValue(lpValue) { m_nKind = CTRL_KIND_CHECK; }
  WORD SetupId() const { return m_wSetupId; }
  void DataToCtrl() override;
  void CtrlToData() override;

 private:
  WORD m_wSetupId;
  int32_t* m_lpValue;
};

class StartupDialog : public cDlgBase<StartupDialog> {
 public:
  // The game window's top-left corner places the dialog over its middle.
  StartupDialog(HWND hMain, cWindowList* lpList, BOOTDATA* lpBoot, const char* lpBootPath, const char* lpTitle);
  ~StartupDialog() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  POINT Position() const { return m_ptPos; }

 private:
  BOOTDATA* m_lpBoot;
  const char* m_lpBootPath;
  const char* m_lpTitle;
  POINT m_ptPos;
  cCheckedVector<cRadioEntry> m_vRadios;
  cCheckedVector<cCheckEntry> m_vChecks;
};
