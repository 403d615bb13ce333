// Controls without data: push buttons and plain items, found, enabled and reported as
// changes like the others.
#pragma once

#include "common/win/ctrl.h"

class DLG_CLASS;

struct BUTTONSETUP {
  DWORD wId;  // 16-bit id kept in a 32-bit word
  void Set(WORD id) { wId = id; }
};

class cButtonCtrl : public CTRL_CLASS {
 public:
  typedef BUTTONSETUP SETUP;
  cButtonCtrl() { m_nKind = CTRL_KIND_BUTTON; }
  void Attach(DLG_CLASS* lpOwner, const BUTTONSETUP* lpSetup) {
    CTRL_CLASS::Attach(lpOwner, static_cast<WORD>(lpSetup->wId));
  }
};

class cPlainCtrl : public cButtonCtrl {
 public:
  cPlainCtrl() { m_nKind = CTRL_KIND_PLAIN; }
};
