// A multi-line EDIT bound to a string, kept within a total length, a length per line
// and a number of lines; and the dialog-item text functions.
#pragma once

#include <windows.h>

#include <string>

#include "common/cstring.h"
#include "common/sjis.h"
#include "common/win/ctrl.h"

enum { DLG_ITEM_TEXT_SIZE = 5120 };

int GetDlgItemString(HWND hDlg, int nId, cString* lpStr, int nMax);
int SetDlgItemString(HWND hDlg, int nId, const cString& str);

struct TEXTSETUP {
  WORD wId;
  cString* lpStr;
  int nMax;        // total limit; 0 = 4096
  int nLineLen;    // 0 = 1024
  int nLineCount;  // 0 = 32
  int bDoubleByte;
  int nExtra[4];
  void Set(WORD wId, cString* lpStr, int nMax, int bDoubleByte);
};

// One run of the filter on the text now in the control.
struct TEXTFILTER {
  int nLineLen;
  int nLineCount;
  int bDoubleByte;
  int bSetting;    // a value is being put into the control
  int bBackspace;  // Backspace is held
};
// Returns 1 when the selection is to be set in the control.
int FilterEditText(const TEXTFILTER& f, const std::string& prev, std::string* lpText, DWORD* lpSelStart,
                   DWORD* lpSelEnd, DWORD dwSavedStart, DWORD dwSavedEnd);

class CTRL_EDIT_CLASS : public CTRL_CLASS {
 public:
  CTRL_EDIT_CLASS() : m_nEditKind(0) {}

 protected:
  int m_nEditKind;
};

class CTRL_TEXT_CLASS : public CTRL_EDIT_CLASS {
 public:
  typedef TEXTSETUP SETUP;
  CTRL_TEXT_CLASS();

  void Attach(DLG_CLASS* lpOwner, const TEXTSETUP* lpSetup);
  void SetValue(const cString& str);
  void GetValue(cString* lpStr);
  int ReadLimit() const { return m_bDoubleByte ? m_nMax * 2 - 1 : m_nMax; }

  void DataToCtrl() override;
  // An unedited field gives back the value it was shown as stored, when that value is
  // within its limits: a name an older file ends in half a character stays as it was.
  void CtrlToData() override;
  void OnChange() override;

  // Backspace as the filter sees it; tests replace it.
  static int (*s_lpfnBackspaceHeld)();

 private:
  cString* m_lpStr;
  int m_nMax;
  int m_bDoubleByte;
  int m_nLineLen;
  int m_nLineCount;
  int m_bSetting;
  std::string m_strPrev;
  DWORD m_dwSelStart, m_dwSelEnd;
  int m_nExtra[4];
  int m_bBusy;
  // The stored value last shown and the control's text just after it was shown.
  std::string m_strShownValue, m_strShownText;
  int m_bKeepShown;

  // The value into the control, the filter run on it as on a value being set.
  void Show(const cString& str);
  void NoteShown(const cString& value);
  int FitsLimits(const std::string& value) const;
  void ReadValue(cString* lpStr);
};
