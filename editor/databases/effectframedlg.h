// The frame dialog of the effect page: the cell and the display time of one frame of
// the effect being edited, changed in place by OK.
#pragma once

#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "editor/controls/editval.h"
#include "editor/controls/recordlist.h"
#include "model/database_effect.h"

class cEffectFrameDlg : public cDlgBase<cEffectFrameDlg> {
 public:
  // Edits the frame at the current row of lpFrames (the frame list over the page's edit
  // buffer); with no list or no current row, a frame of its own that nobody sees.
  cEffectFrameDlg(WORD wTemplateId, DLG_CLASS* lpParent, int nMode, cWindowList* lpList,
                  cRecordListCtrl<cEdEffectFrame>* lpFrames, int bOwner);
  ~cEffectFrameDlg() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  cEdEffectFrame m_spare;
  cCtrlGroupVector<cEditValCtrl<int>> m_values;
};
