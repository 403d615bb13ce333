// Test pages built as the editor's database pages build theirs: an Effect-like page with
// its frame list and frame window, and an AnimeSet-like page with its motion list.
#pragma once

#include "common/win/buttonctrl.h"
#include "common/win/dialogbase.h"
#include "common/win/resid.h"
#include "common/win/textedit.h"
#include "editor/controls/combo.h"
#include "editor/controls/datacycle.h"
#include "editor/controls/editval.h"
#include "editor/controls/pagesetups.h"
#include "editor/controls/refusal.h"
#include "tests/editor_controls/test_ids.h"

// The two pages' own cycle: a parent list and a list over a vector inside the parent's
// buffer. Commands go to the parent first; what changes the inner vector is stored back
// into the parent's current element.
inline void RunTwoListCycle(DLG_CLASS* lpDlg, cListCtrlBase* lpParent, cListCtrlBase* lpInner, WPARAM wParam) {
  // The test itself does the work, so its branch is empty. The order of the tests matters: an
  // event taken by one branch never reaches the later ones.
  if (ListSelChanged(lpDlg, lpParent, wParam)) {
  } else if (LOWORD(wParam) == lpInner->GetId() && HIWORD(wParam) == LBN_SELCHANGE) {
    // A new selection in the inner list changes no data of the parent, so nothing is stored back
    // here.
    lpInner->OnSelChange();
  } else if (ListCommand(lpParent, wParam)) {
    // A parent command can put another element in the buffer, so the other controls are filled
    // again; the parent list is left out.
    lpDlg->UpdateControlsExcept(lpParent);
  } else if (ListCommand(lpInner, wParam)) {
    lpParent->StoreBuffer();
  } else {
    ControlChanged(lpDlg, lpParent, wParam);
  }
  lpDlg->RefreshLists();
}

// Opening such a page: row 0 of both lists with their elements, every control showing it.
inline void OpenTwoLists(DLG_CLASS* lpDlg, cListCtrlBase* lpParent, cListCtrlBase* lpInner) {
  // The parent goes first: its selection fills the buffer that holds the inner list's vector. In
  // the other order the inner list would select in a vector about to be replaced.
  lpParent->SetCurSel(0, 1);
  lpInner->SetCurSel(0, 1);
  lpDlg->DataToControls();
}

// The frame at the current row of the page's frame list, edited in place; written by OK.
class cFrameTestWnd : public cDlgBase<cFrameTestWnd> {
 public:
  // The owner must be the frame list itself, since the cast is not checked at run time. Without an
  // owner the window has no value groups.
  cFrameTestWnd(WORD wId, DLG_CLASS* lpParent, int nKind, cWindowList* lpList, CTRL_CLASS* lpOwner, int bCentre)
      : cDlgBase(wId, lpParent, nKind, lpList, lpOwner, bCentre) {
    auto* frames = static_cast<cRecordListCtrl<cEdEffectFrame>*>(lpOwner);
    if (!frames) return;
    // This reference points into the list's own vector, so the vector must not grow or shrink
    // while the window is open. The current row must also be a frame and not the end row, which
    // has no element.
    cEdEffectFrame& f = frames->Work()->At(frames->GetCurIndex());
    SetupGroups(&values, {{IDC_F_FRAME, &f.m_nFrame, 0, 640, IDC_F_FRAME_SPIN, 1},
                          {IDC_F_TIME, &f.m_nTime, 0, 999, IDC_F_TIME_SPIN, 1}});
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrls(values);
    m_bInitialised = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    AcceptCommand(wParam, lParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    if (HIWORD(wParam) != BN_CLICKED) return;
    if (LOWORD(wParam) == IDC_OK) {
      // The fields are written before the window closes, as they are read from its controls.
      // Cancel skips this step and ends with 0.
      ControlsToData();
      Close(IDOK);
    } else if (LOWORD(wParam) == IDC_CANCEL) {
      Close(0);
    }
  }
  cCtrlGroupVector<cEditValCtrl<int>> values;
};

// Data lies in three layers: the database, the working copy and the buffer of the current effect.
// The frame list works straight on the vector inside that buffer, so each frame change has to be
// stored back through the effect list.
class cEffectTestPage : public cDlgBase<cEffectTestPage> {
 public:
  // The setups only record ids and addresses here; windows are attached in OnInitDialog. They
  // point into this very object and into the database, so the page must stay where it is and the
  // database must outlive it.
  explicit cEffectTestPage(cCheckedVector<cEdEffect>* lpDatabase)
      : cDlgBase(IDD_TEST_EFFECT, nullptr, 0, nullptr), m_lpFrameWnd(nullptr) {
    // Element 1 is the one behind the first row, so at least two elements are needed for that row
    // to show an effect.
    EnsureElements(lpDatabase, 2);
    effects.m_Setup = MakeListSetup<cEdEffect>(IDC_E_LIST, lpDatabase, &work, &buf, NameRowText<cEdEffect>,
                                               DatabaseListSettings);
    // No database and no separate buffer are given: the frames belong to buf and are edited in
    // place.
    frames.m_Setup = MakeListSetup<cEdEffectFrame>(IDC_E_FRAMES, nullptr, &buf.m_vFrame, nullptr,
                                                   EffectFrameRowText, FrameListSettings);
    SetupGroups(&values, {{IDC_E_WIDTH, &buf.m_nWidth, 1, 640, IDC_E_WIDTH_SPIN, 1},
                          {IDC_E_HEIGHT, &buf.m_nHeight, 1, 480, IDC_E_HEIGHT_SPIN, 1}});
    // The last argument chooses how the length is counted: 12 with flag 1 gives a read limit of
    // 25, and with flag 0 a limit of 13.
    SetupGroups(&texts, {TextSetup(IDC_E_NAME, &buf.m_strName, 12, 1), TextSetup(IDC_E_FILE, &buf.m_strFile, 260, 0)});
    SetupGroups(&checks, {{IDC_E_SAMEASFILE, &buf.m_bSameAsFile}, {IDC_E_GIANT, &buf.m_bAllowGiant}});
    SetupGroups(&buttons, {{11071}, {1055}, {IDC_E_INSERT}, {IDC_E_EDIT}, {IDC_E_DELETE}});
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrl(&effects);
    AddCtrl(&frames);
    AddCtrls(values);
    AddCtrls(texts);
    AddCtrls(checks);
    AddCtrls(buttons);
    ApplyCommandSet(&effects.m_Ctrl, DatabaseListSettings);
    ApplyCommandSet(&frames.m_Ctrl, FrameListSettings);
    // Runs after all groups are added, because it fills every control from the buffer.
    OpenTwoLists(this, &effects.m_Ctrl, &frames.m_Ctrl);
    m_bInitialised = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    AcceptCommand(wParam, lParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    WORD id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED && id == IDC_OK) {
      // Takes the controls' contents while their windows still exist; the Cancel branch below
      // closes without it.
      ControlsToData();
      Close(IDOK);
      return;
    }
    if (code == BN_CLICKED && id == IDC_CANCEL) {
      Close(0);
      return;
    }
    // Taken as a frame command until the last else clears the flag, so a result of 0 from a
    // cancelled window still counts as handled.
    int frameCommand = 1, result = 0;
    if (code == BN_CLICKED && id == IDC_E_INSERT)
      result = frames.m_Ctrl.InsertAndEdit(m_lpFrameWnd, IDD_TEST_EFFECTFRAME, nullptr, EDITWND_LEAVE, 1);
    else if ((code == BN_CLICKED && id == IDC_E_EDIT) || (code == LBN_DBLCLK && id == IDC_E_FRAMES))
      result = frames.m_Ctrl.EditCurrent(m_lpFrameWnd, IDD_TEST_EFFECTFRAME, nullptr, EDITWND_LEAVE, 1);
    else if (code == BN_CLICKED && id == IDC_E_DELETE)
      result = frames.m_Ctrl.Delete(-1, 0);
    else
      frameCommand = 0;
    if (frameCommand) {
      // The frames lie in the effect list's buffer, so that list is told of the result: 1 after
      // OK, 0 after Cancel or when no window opened.
      StoreInnerChange(&effects.m_Ctrl, result);
      RefreshLists();
      // Leaving here keeps the same click out of RunTwoListCycle, which would otherwise look at it
      // again.
      return;
    }
    RunTwoListCycle(this, &effects.m_Ctrl, &frames.m_Ctrl, wParam);
  }
  // Null while no frame window exists; the tests watch this to learn when one has opened.
  HWND FrameWindow() const { return m_lpFrameWnd ? m_lpFrameWnd->GetHwnd() : nullptr; }

  cCheckedVector<cEdEffect> work;
  // The groups hold addresses of these fields, so loading another effect must overwrite buf in
  // place.
  cEdEffect buf;
  cCtrlGroup<cRecordListCtrl<cEdEffect>> effects;
  cCtrlGroup<cRecordListCtrl<cEdEffectFrame>> frames;
  cCtrlGroupVector<cEditValCtrl<int>> values;
  cCtrlGroupVector<CTRL_TEXT_CLASS> texts;
  cCtrlGroupVector<cCheckCtrl<int>> checks;
  cCtrlGroupVector<cButtonCtrl> buttons;

 private:
  // Filled by the list control while the frame window runs, and so handed over by reference; it
  // must start as null.
  cFrameTestWnd* m_lpFrameWnd;
};

// The plainer counterpart of the effect page: its motion list has no element window, so each
// command goes straight to the shared two-list cycle.
class cAnimeSetTestPage : public cDlgBase<cAnimeSetTestPage> {
 public:
  explicit cAnimeSetTestPage(cCheckedVector<cEdAnimeSet>* lpDatabase)
      : cDlgBase(IDD_TEST_ANIMESET, nullptr, 0, nullptr) {
    EnsureElements(lpDatabase, 1);
    sets.m_Setup = MakeListSetup<cEdAnimeSet>(IDC_A_LIST, lpDatabase, &work, &buf, NameRowText<cEdAnimeSet>,
                                              AnimeSetListSettings);
    // As with the effect's frames, the motions are edited in place inside buf and reach the set
    // through the parent's StoreBuffer.
    motions.m_Setup =
        MakeListSetup<cEdAnime>(IDC_A_MOTIONS, nullptr, &buf.m_vMotion, nullptr, MotionRowText, MotionListSettings);
    SetupGroups(&values, {{1201, &buf.m_nFlyShift, 0, 999, 1202, 1}});
    SetupGroups(&texts, {TextSetup(IDC_E_NAME, &buf.m_strName, 12, 1)});
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrl(&sets);
    AddCtrl(&motions);
    AddCtrls(texts);
    AddCtrls(values);
    ApplyCommandSet(&sets.m_Ctrl, AnimeSetListSettings);
    ApplyCommandSet(&motions.m_Ctrl, MotionListSettings);
    OpenTwoLists(this, &sets.m_Ctrl, &motions.m_Ctrl);
    m_bInitialised = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    AcceptCommand(wParam, lParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    RunTwoListCycle(this, &sets.m_Ctrl, &motions.m_Ctrl, wParam);
  }

  cCheckedVector<cEdAnimeSet> work;
  cEdAnimeSet buf;
  cCtrlGroup<cRecordListCtrl<cEdAnimeSet>> sets;
  cCtrlGroup<cRecordListCtrl<cEdAnime>> motions;
  cCtrlGroupVector<cEditValCtrl<int>> values;
  cCtrlGroupVector<CTRL_TEXT_CLASS> texts;
};
