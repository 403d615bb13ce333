// A page with one record list over anime frames and the controls bound to its buffer.
#pragma once

#include <string>
#include <vector>

#include "common/win/dialogbase.h"
#include "common/win/resid.h"
#include "editor/controls/combo.h"
#include "editor/controls/datacycle.h"
#include "editor/controls/editval.h"
#include "editor/controls/pagesetups.h"
#include "editor/controls/refusal.h"
#include "tests/editor_controls/test_ids.h"

// Three copies of the data are in play: the source lpSrc, the vector work that the list edits, and
// buf, the one element the fields and the check box are bound to. Selecting a row loads buf, an
// edit stores it into work, and ControlsToData carries work to the source.
class cFramePage : public cDlgBase<cFramePage> {
 public:
  cFramePage(const LISTSETTINGS& s, cCheckedVector<cEdAnimeFrame>* lpSrc, WORD wTemplate = IDD_TEST_LIST)
      : cDlgBase(wTemplate, nullptr, 0, nullptr), m_settings(s) {
    // The setups take the addresses of work and buf, so the page has to stay where it was built.
    // They are filled before Create because OnInitDialog hands them to AddCtrl and AddCtrls.
    list.m_Setup = MakeListSetup<cEdAnimeFrame>(IDC_L_LIST, lpSrc, &work, &buf, AnimeFrameRowText, s);
    SetupGroups(&values, {{IDC_L_FRAME, &buf.m_nFrame, 0, 299, IDC_L_FRAME_SPIN, 1},
                          {IDC_L_TIME, &buf.m_nTime, 1, 9999, IDC_L_TIME_SPIN, 1}});
    SetupGroups(&checks, {{IDC_L_COMMAND, &buf.m_bCommand}});
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrl(&list);
    AddCtrls(values);
    AddCtrls(checks);
    ApplyCommandSet(&list.m_Ctrl, m_settings);
    // Row 0 is made current before DataToControls, so the fields open with that row's element.
    list.m_Ctrl.SetCurSel(0, 1);
    DataToControls();
    m_bInitialised = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The bound controls take the command first and the list cycle comes last. OK and Cancel
    // return early because the page is closed by then.
    AcceptCommand(wParam, lParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    if (LOWORD(wParam) == IDC_OK && HIWORD(wParam) == BN_CLICKED) {
      // Only OK writes to the source; Cancel closes with 0 and leaves it as it was.
      ControlsToData();
      Close(IDOK);
      return;
    }
    if (LOWORD(wParam) == IDC_CANCEL && HIWORD(wParam) == BN_CLICKED) {
      Close(0);
      return;
    }
    RunListCycle(this, &list.m_Ctrl, wParam);
  }
  cRecordListCtrl<cEdAnimeFrame>& List() { return list.m_Ctrl; }

  cCheckedVector<cEdAnimeFrame> work;
  cEdAnimeFrame buf;
  cCtrlGroup<cRecordListCtrl<cEdAnimeFrame>> list;
  cCtrlGroupVector<cEditValCtrl<int>> values;
  cCtrlGroupVector<cCheckCtrl<int>> checks;

 private:
  LISTSETTINGS m_settings;
};

inline cEdAnimeFrame Frame(int nFrame, int nTime, int bCommand = 0) {
  cEdAnimeFrame f;
  f.m_nFrame = nFrame;
  f.m_nTime = nTime;
  f.m_bCommand = bCommand;
  return f;
}

// Frames 0..n-1 with display time 1 each: rows read "i-1".
inline cCheckedVector<cEdAnimeFrame> Frames(int n) {
  cCheckedVector<cEdAnimeFrame> v;
  for (int i = 0; i < n; ++i) v.push_back(Frame(i, 1));
  return v;
}

inline std::vector<int> FrameNumbers(const cCheckedVector<cEdAnimeFrame>& v) {
  std::vector<int> out;
  for (const cEdAnimeFrame& f : v) out.push_back(f.m_nFrame);
  return out;
}
