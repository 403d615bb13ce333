// The system settings sheet: the project's system record edited in place through
// its pages and written to data\System.dat on OK or Apply.
#pragma once

#include <functional>

#include "common/cstring.h"
#include "common/win/bitmapctrl.h"
#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "common/win/propsheet.h"
#include "common/win/textedit.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/pure/namelist.h"
#include "editor/databases/settingpage.h"
#include "editor/databases/syssettingresid.h"
#include "model/system_record.h"

class cStageWnd;
class cSystemSettingWnd;

extern const char kFontPreviewText[];

// What the pages of the sheet share: the record, the enable rules after every
// change of a bound control, PSM_CHANGED, and (pages "1" and "2") the apply.
template <class TPage>
class cSysPageBase : public cSettingPage<TPage> {
 public:
  cSysPageBase(WORD wTemplateId, DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec)
      : cSettingPage<TPage>(wTemplateId, IDC_SYS_BITMAP, lpParent, lpList), m_rec(rec) {}

 protected:
  cEdSystem& m_rec;
};

// Page "1": title, font with its preview, play and compatibility switches.
class cSysGeneralPage : public cSysPageBase<cSysGeneralPage> {
 public:
  cSysGeneralPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec);
  ~cSysGeneralPage() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void AddPageCtrls();
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void EnableRules();
  void PaintPreview();
  // The preview as last drawn; tests read it.
  cBitmapCtrl& Preview() { return m_preview.At(0).m_Ctrl; }

 private:
  cCtrlGroupVector<CTRL_TEXT_CLASS> m_text;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cCtrlGroupVector<cComboCtrl<int>> m_font;
  cCtrlGroupVector<cBitmapCtrl> m_preview;
};

// Page "2": the story, challenge and free modes with their rankings (slots 0 to 2;
// the test-play slot 3 is not the user's to set).
class cSysModePage : public cSysPageBase<cSysModePage> {
 public:
  cSysModePage(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec);
  ~cSysModePage() override;

  void AddPageCtrls();
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void EnableRules();

 private:
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroupVector<cCheckCtrl<uint8_t>> m_columns;
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
};

// Page "3": stock targets, bitmap format, sound effects and scene music, with test plays.
class cSysSoundPage : public cSysPageBase<cSysSoundPage> {
 public:
  cSysSoundPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec);
  ~cSysSoundPage() override;

  void AddPageCtrls();
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void EnableRules();

 private:
  void PlaySoundRow(int nRow);
  void PlayMusicRow(int nRow);

  cNameList m_vMusicNames;
  cCtrlGroupVector<cCheckCtrl<uint8_t>> m_flags;
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cEditValCtrl<uint8_t>> m_colours;
  cCtrlGroupVector<CTRL_TEXT_CLASS> m_sounds;
};

// Page "4": the status window's items and the title, world-map and option menus.
class cSysMenuPage : public cSysPageBase<cSysMenuPage> {
 public:
  cSysMenuPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec);
  ~cSysMenuPage() override;

  void AddPageCtrls();
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void EnableRules();

 private:
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroupVector<CTRL_TEXT_CLASS> m_texts;
  cCtrlGroupVector<cEditValCtrl<int>> m_digits;
};

// Page "5": the game's words and phrases.
class cSysTermPage : public cSysPageBase<cSysTermPage> {
 public:
  cSysTermPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec);
  ~cSysTermPage() override;

  void AddPageCtrls();
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void EnableRules() {}

 private:
  cCtrlGroupVector<CTRL_TEXT_CLASS> m_texts;
};

// Page "6": the "System.ini" keys; each default is a number or a text as its entry's
// type says when the page is made.
class cSysIniPage : public cSysPageBase<cSysIniPage> {
 public:
  cSysIniPage(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec);
  ~cSysIniPage() override;

  void AddPageCtrls();
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void EnableRules() {}

 private:
  cCtrlGroupVector<CTRL_TEXT_CLASS> m_texts;
  cCtrlGroupVector<cEditValCtrl<int>> m_numbers;
};

class cSystemSettingWnd : public cPropertySheet {
 public:
  // onClosed runs when the pages' windows go (the stage window's refresh).
  cSystemSettingWnd(DLG_CLASS* lpParent, cWindowList* lpList, cEdSystem& rec, cPropertySheet** lplpHolder,
                    std::function<void()> onClosed);
  ~cSystemSettingWnd() override;

  void Create();
  // Every created page's controls into the record, then the record to
  // data\System.dat; 0 (after a box naming the file) when it was not written.
  int Apply();
  void OnPagesClosed();

  cSysGeneralPage* GeneralPage() { return m_lpGeneral; }
  cSysModePage* ModePage() { return m_lpMode; }
  cSysSoundPage* SoundPage() { return m_lpSound; }
  cSysMenuPage* MenuPage() { return m_lpMenu; }
  cSysTermPage* TermPage() { return m_lpTerm; }
  cSysIniPage* IniPage() { return m_lpIni; }

 private:
  cEdSystem& m_rec;
  cSysGeneralPage* m_lpGeneral;
  cSysModePage* m_lpMode;
  cSysSoundPage* m_lpSound;
  cSysMenuPage* m_lpMenu;
  cSysTermPage* m_lpTerm;
  cSysIniPage* m_lpIni;
  std::function<void()> m_onClosed;
};

// The stage window's holder of the open sheet (cleared by the window list).
cPropertySheet*& SystemSettingHolder();
// Opens the sheet over the stage window; the stage window's creator slot.
DLG_CLASS* RunSystemSettingWnd(cStageWnd& owner);
