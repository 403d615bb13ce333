/*
 * Runs the new-stage dialog and the sequence that replaces the open stage. The controls are bound
 * to the configuration's values, which change only when OK calls ControlsToData. CreateStage then
 * drives the target in a fixed order: read the palette file aside, load the template or the
 * defaults, reset the undo history, apply the palette, adjust and finish. What can fail without
 * harm comes first, so most errors leave the open stage as it was.
 */
#include "editor/app/newstagedlg.h"

#include "common/files.h"
#include "common/hooks.h"
#include "common/win/mesbox.h"
#include "editor/app/appresid.h"
#include "model/settings_tables.h"

// The palette-source combo box, bound to an int by position.
class cStageSelectDlg::cPaletteCombo : public CTRL_CLASS {
 public:
  explicit cPaletteCombo(int* lpValue) : m_lpValue(lpValue) { m_nKind = CTRL_KIND_COMBO; }
  void Attach(DLG_CLASS* lpOwner, WORD wId) {
    CTRL_CLASS::Attach(lpOwner, wId);
    SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
    // The position in the list is stored as the palette source, so the choices must stand in the
    // order of eNewStagePalette. An empty string ends them.
    for (int i = 0; PaletteSourceChoices[i].IsNotEmpty(); ++i)
      SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(PaletteSourceChoices[i].GetStr()));
  }
  void DataToCtrl() override { SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(*m_lpValue), 0); }
  void CtrlToData() override {
    int sel = static_cast<int>(SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0));
    // With nothing selected the index is -1 and the stored value stays.
    if (sel >= 0) *m_lpValue = sel;
  }
  // The choice is stored by OK alone: a cancelled dialog leaves the configuration.
  void OnChange() override {}
  // The choice on screen now, which differs from *m_lpValue until OK.
  int Selection() const { return static_cast<int>(SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)); }

 private:
  int* m_lpValue;
};

cStageSelectDlg::cStageSelectDlg(DLG_CLASS* lpParent, cWindowList* lpList, const NEWSTAGECHOICES& choices,
                                 cNewStageTarget* lpTarget)
    : cDlgBase(IDD_NEWSTAGE, lpParent, 0, lpList), m_choices(choices), m_lpTarget(lpTarget),
      m_lpPalette(new cPaletteCombo(choices.lpPalette)) {
  m_base.m_Setup.Set(IDC_NEWSTAGE_BASE, choices.lpBase, MAX_PATH, 0);
  m_paletteFile.m_Setup.Set(IDC_NEWSTAGE_PALETTE_FILE, choices.lpPaletteFile, MAX_PATH, 0);
  SetupGroups(&m_buttons, {{IDC_NEWSTAGE_BASE_BROWSE}, {IDC_NEWSTAGE_PALETTE_BROWSE}, {IDC_OK}, {IDC_CANCEL}});
}

cStageSelectDlg::~cStageSelectDlg() {
  // The list is emptied before the combo is deleted, so that it keeps no pointer to it.
  m_ctrls.clear();
  delete m_lpPalette;
}

void cStageSelectDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrl(&m_base);
  m_lpPalette->Attach(this, IDC_NEWSTAGE_PALETTE);
  AddControl(m_lpPalette);
  AddCtrl(&m_paletteFile);
  AddCtrls(m_buttons);
  DataToControls();
  // Reads the combo's selection, so it has to follow DataToControls.
  UpdatePaletteFileState();
  m_bInitialised = 1;
}

void cStageSelectDlg::UpdatePaletteFileState() {
  int bFile = m_lpPalette->Selection() == NEWSTAGE_PALETTE_FILE;
  EnableCtrl(IDC_NEWSTAGE_PALETTE_FILE, bFile);
  EnableCtrl(IDC_NEWSTAGE_PALETTE_BROWSE, bFile);
}

void cStageSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  // Taken before the BN_CLICKED test, since a changed selection comes with another notification
  // code.
  if (LOWORD(GetControlCommand(wParam)) == IDC_NEWSTAGE_PALETTE) {
    UpdatePaletteFileState();
    return;
  }
  if (HIWORD(wParam) != BN_CLICKED) return;
  cString path;
  switch (LOWORD(wParam)) {
    case IDC_NEWSTAGE_BASE_BROWSE:
      if (m_lpTarget->BrowseTemplate(&path)) m_base.m_Ctrl.SetValue(path);
      break;
    case IDC_NEWSTAGE_PALETTE_BROWSE:
      if (m_lpTarget->BrowsePaletteFile(&path)) m_paletteFile.m_Ctrl.SetValue(path);
      break;
    case IDC_OK:
      CreateStage();
      break;
    case IDC_CANCEL:
      Close(0);
      break;
  }
}

void cStageSelectDlg::CreateStage() {
  // Answering no closes the dialog as well, before any choice is stored.
  if (m_lpTarget->IsStageOpen() &&
      MesBox(m_hWnd, "現在のステージは破棄されます。\n新規作成しますか？\n", "新規作成の確認", MB_YESNO) != IDYES) {
    Close(0);
    return;
  }
  ControlsToData();
  m_lpTarget->ShowProgress("ステージを作成しています...", "ステージの新規作成");
  int source = *m_choices.lpPalette;
  const char* paletteFile = m_choices.lpPaletteFile->GetStr();
  if (source == NEWSTAGE_PALETTE_FILE && !IsFile(paletteFile)) {
    // The message window goes before each error box, because the other windows are disabled while
    // it stands.
    m_lpTarget->CloseProgress();
    ErrorMesBoxToF(m_hWnd, "ステージパレットファイル %s が見つかりません！", paletteFile);
    Close(0);
    return;
  }
  // A palette file that does not read leaves the open stage as it was.
  if (source == NEWSTAGE_PALETTE_FILE && !m_lpTarget->ReadPaletteFile(paletteFile)) {
    m_lpTarget->CloseProgress();
    ErrorMesBoxToF(m_hWnd, "ステージパレットファイル %s の読み込みに失敗しました！", paletteFile);
    Close(0);
    return;
  }
  // The open stage keeps its history until the new one is there: a template that
  // cannot be read leaves both as they were.
  if (m_choices.lpBase->IsNotEmpty()) {
    if (!m_lpTarget->LoadTemplate(m_choices.lpBase->GetStr())) {
      m_lpTarget->CloseProgress();
      ErrorMesBoxToF(m_hWnd, "ステージファイル %s が見つかりません！", m_choices.lpBase->GetStr());
      Close(0);
      return;
    }
  } else {
    m_lpTarget->InitDefault();
  }
  m_lpTarget->ResetUndo();
  // Source 0 skips this step and keeps the palette that came with the template or the defaults.
  if (source >= NEWSTAGE_PALETTE_EMPTY && source <= NEWSTAGE_PALETTE_FILE &&
      !m_lpTarget->ApplyPalette(source, paletteFile)) {
    // The stage is half made: the editor cannot go on with it.
    m_lpTarget->CloseProgress();
    Close(0);
    CloseMainWindow(CLOSE_DESTROY);
    return;
  }
  m_lpTarget->Adjust();
  m_lpTarget->Finish();
  m_lpTarget->CloseProgress();
  // The one path that closes with IDOK; all others close with 0.
  Close(IDOK);
}
