// Pages 0 and 1 of the database window, the animation sets and the animations, with their
// live preview, and the pattern window that edits one animation's frames.
#pragma once

#include "common/win/bitmapctrl.h"
#include "editor/controls/editval.h"
#include "editor/databases/dbpage.h"

// The animation the next pattern window edits; set by its opener.
extern cEdAnime* lpAnimeToEdit;

// The graphic sample fields both pages share: kind, number, start cell, picker, preview.
struct ANIMESAMPLEBINDING {
  int8_t* lpKind;
  int16_t* lpNo;
  int16_t* lpStart;
};

class cAnimePatternWnd : public cDlgBase<cAnimePatternWnd> {
 public:
  cAnimePatternWnd(WORD wTemplateId, DLG_CLASS* lpParent, int nMode, cWindowList* lpList, CTRL_CLASS* lpOwner,
                   int bCentre);
  ~cAnimePatternWnd() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void DrawPreview();

  cRecordListCtrl<cEdAnimeFrame>& Frames() { return m_frames.m_Ctrl; }
  cBitmapCtrl& Preview() { return m_preview.m_Ctrl; }
  int MotionRow() const { return m_nMotionRow; }
  // The cell the preview drew last (tests).
  int PreviewCell() const { return m_nPreviewCell; }

 private:
  int m_nPreviewCell = 0;
  cEdAnime* m_lpAnime;
  int m_nMotionRow;
  cCheckedVector<cEdAnimeFrame> m_vWork;
  cEdAnimeFrame m_frame;
  cCtrlGroup<cRecordListCtrl<cEdAnimeFrame>> m_frames;
  cCtrlGroupVector<cEditValCtrl<int>> m_values;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroup<cBitmapCtrl> m_preview;
};

class cAnimePage : public cDatabasePage<cAnimePage, cEdAnime> {
 public:
  cAnimePage(DLG_CLASS* lpParent, int nMode, cWindowList* lpList);
  void AttachPageCtrls();
  int OnPageCommand(WORD id, WORD code, WPARAM wParam);
  void UpdatePage();
  void AfterCommand(WPARAM wParam);
  void BufferToFields();
  void FramePage(int nStep) override { DrawPreview(nStep); }
  void DrawPreview(int nStep);

  cBitmapCtrl& Preview() { return m_preview.m_Ctrl; }
  int PreviewCell() const { return m_nPreviewCell; }

 private:
  int m_nPreviewCell = 0;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_combos;
  cCtrlGroupVector<cEditValCtrl<int16_t>> m_shorts;
  cCtrlGroupVector<cButtonCtrl> m_pageButtons;
  cCtrlGroup<cBitmapCtrl> m_preview;
  cAnimePatternWnd* m_lpPatternWnd = nullptr;
};

class cAnimeSetPage : public cDatabasePage<cAnimeSetPage, cEdAnimeSet> {
 public:
  cAnimeSetPage(DLG_CLASS* lpParent, int nMode, cWindowList* lpList);
  void AttachPageCtrls();
  void OpenPage();
  int OnPageCommand(WORD id, WORD code, WPARAM wParam);
  void UpdatePage();
  void AfterCommand(WPARAM wParam);
  void BufferToFields();
  void FieldsToBuffer();
  LRESULT OnPageMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, int* lpHandled);
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void FramePage(int nStep) override { DrawPreview(nStep); }
  void DrawPreview(int nStep);

  // The motion row current in the motion list; -1 without a window.
  int MotionRow();
  cBitmapCtrl& Preview() { return m_preview.m_Ctrl; }
  int PreviewCell() const { return m_nPreviewCell; }

 private:
  void EditPattern();
  int m_nPreviewCell = 0;

  cCtrlGroup<cRecordListCtrl<cEdAnime>> m_motions;
  cCtrlGroupVector<cEditValCtrl<int>> m_values;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_combos;
  cCtrlGroupVector<cEditValCtrl<int16_t>> m_shorts;
  cCtrlGroupVector<cButtonCtrl> m_pageButtons;
  cCtrlGroup<cBitmapCtrl> m_preview;
  cAnimePatternWnd* m_lpPatternWnd = nullptr;
  // The sample of motion 0: bound here, as a copied-in element may move the motions.
  int8_t m_cSampleKind = 0;
  int16_t m_sSampleNo = 0;
  int16_t m_sSampleStart = 0;
};

cDatabasePageOps* MakeAnimeSetPage(DLG_CLASS* lpParent, cWindowList* lpList);
cDatabasePageOps* MakeAnimePage(DLG_CLASS* lpParent, cWindowList* lpList);
