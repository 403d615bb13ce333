/*
 * Edits how a character looks and some of its states, with two live previews. The constructor ties
 * the combos, edits and check boxes to fields of m_Work; later changes run through OnPageCommand()
 * to RunRules(), which derives ranges and enables from what the controls show and then draws. The
 * previews use a temporary character made from m_Work and the controls, so looking at a choice
 * does not yet store it. Two flags, m_bRuling and m_bShowing, keep the page's own changes apart
 * from the user's.
 */
#include "editor/behaviour/charapage2.h"

#include "editor/app/graphicselect.h"
#include "editor/app/mapdraw.h"
#include "editor/behaviour/cmdbase.h"
#include "model/behaviour_vocab.h"
#include "model/database_set.h"
#include "model/placeable_vocab.h"
#include "model/project_paths.h"

namespace {

template <class T>
COMBOSETUP<T> CharaTableCombo(WORD wId, T* lpValue, const cString* lpTable, int nOffset = 0) {
  return ComboSetup<T>(wId, lpValue, lpTable, nOffset);
}
// For names gathered at run time. The set-up keeps just the pointer, so the list must outlive the
// control; the callers pass members of the page.
template <class T>
COMBOSETUP<T> CharaListCombo(WORD wId, T* lpValue, const cNameList* lpList) {
  COMBOSETUP<T> s = ComboSetup<T>(wId, lpValue, nullptr, 0);
  s.lpItemList = lpList;
  return s;
}
template <class T>
EDITVALSETUP<T> Page2Edit(WORD wId, T* lpValue, T tMin, T tMax, WORD wSpin) {
  EDITVALSETUP<T> s;
  s.Set(wId, lpValue, tMin, tMax, wSpin, 1);
  return s;
}
template <class T>
CTRLSETUP<T> Page2Check(WORD wId, T* lpValue) {
  CTRLSETUP<T> s;
  s.Set(wId, lpValue);
  return s;
}
BUTTONSETUP Page2Button(WORD wId) {
  BUTTONSETUP s;
  s.Set(wId);
  return s;
}

}  // namespace

cCharaDisplayPage::cCharaDisplayPage(DLG_CLASS* lpParent, cDataWnd<cEdChara>* lpWnd, int nIndex)
    : cCharaWorkPage(IDD_CHARA_DISPLAY, lpParent, lpWnd, nIndex) {
  MakeNameList(&m_vAnimeSets, Database.m_vAnimeSet, nullptr, 0, 2, 1);
  MakeNameList(&m_vCharaEffects, Database.m_vCharaEffect, "なし", 0, 3, 0);
  // With no chara effects in the database the list could be empty; this keeps one row, so that the
  // start and death combos still have something to show.
  if (m_vCharaEffects.empty()) m_vCharaEffects.push_back(cString("なし"));
  m_vExecModes = ChoiceList(ExecModeText);
  // The set-ups take addresses of fields, not values, so they can be made before SetData() at the
  // end loads the record.
  cEdChara& w = m_Work;
  SetupGroups(&m_bytes, {
      CharaTableCombo<int8_t>(IDC_CD_GRAPHIC_KIND, &w.m_cGraphicSrc, GraphicSrcText),
      CharaTableCombo<int8_t>(IDC_CD_TRANSPARENT, &w.m_cTransparent, SwitchText),
      CharaListCombo<int8_t>(IDC_CD_START_MODE, &w.m_cStartEffectMode, &m_vExecModes),
      CharaListCombo<int8_t>(IDC_CD_DEATH_MODE, &w.m_cDeathEffectMode, &m_vExecModes),
      CharaTableCombo<int8_t>(IDC_CD_MARK, &w.m_cMark, MarkDisplayText),
      CharaTableCombo<int8_t>(IDC_CD_FLIGHT, &w.m_cFlight, FlightText),
      CharaTableCombo<int8_t>(IDC_CD_INVINCIBLE, &w.m_cInvincible, InvincibleText),
      CharaTableCombo<int8_t>(IDC_CD_INVINCIBLE_EFFECT, &w.m_cInvincibleEffect, InvincibleColorNames),
      CharaTableCombo<int8_t>(IDC_CD_BLOCK, &w.m_cBlock, CharaBlockSwitchText),
      CharaTableCombo<int8_t>(IDC_CD_GIANT, &w.m_cGiant, GiantText, GIANT_OFFSET),
      CharaTableCombo<int8_t>(IDC_CD_VIEW, &w.m_cView, ViewText),
  });
  SetupGroups(&m_shorts, {
      CharaListCombo<short>(IDC_CD_ANIME_SET, &w.m_sAnimeSet, &m_vAnimeSets),
      CharaListCombo<short>(IDC_CD_START_EFFECT, &w.m_sStartEffect, &m_vCharaEffects),
      CharaListCombo<short>(IDC_CD_DEATH_EFFECT, &w.m_sDeathEffect, &m_vCharaEffects),
  });
  // The ranges of the graphic number and the offset are starting values: RunRules() replaces them
  // with those of the chosen kind, unless the graphic is inherited.
  SetupGroups(&m_editShorts, {
      Page2Edit<short>(IDC_CD_GRAPHIC_NO, &w.m_sGraphic, 1, 119, IDC_CD_GRAPHIC_NO_SPIN),
      Page2Edit<short>(IDC_CD_OFFSET, &w.m_sGraphicOffset, -999, 999, IDC_CD_OFFSET_SPIN),
      Page2Edit<short>(IDC_CD_MARK_NO, &w.m_sMarkNo, 0, 119, IDC_CD_MARK_NO_SPIN),
  });
  SetupGroups(&m_editBytes, {
      Page2Edit<int8_t>(IDC_CD_Z, &w.m_cZ, 0, 7, IDC_CD_Z_SPIN),
      Page2Edit<int8_t>(IDC_CD_VIEW_RANGE, &w.m_cViewRange, 0, 40, IDC_CD_VIEW_RANGE_SPIN),
  });
  SetupGroups(&m_checks, {
      Page2Check<int8_t>(IDC_CD_START_LOOP, &w.m_cStartEffectLoop),
      Page2Check<int8_t>(IDC_CD_FIXED_DIRECTION, &w.m_cFixedDirection),
      Page2Check<int8_t>(IDC_CD_SCROLL_SYNC, &w.m_cScrollSync),
  });
  SetupGroups(&m_buttons, {Page2Button(IDC_CD_GRAPHIC_LIST), Page2Button(IDC_CD_MARK_LIST)});
  m_preview1.m_Setup.Set(IDC_CHARA_PREVIEW, 32, 32);
  m_preview2.m_Setup.Set(IDC_CD_PREVIEW2, 32, 32);
  SetData(lpWnd->TargetRecord());
}

void cCharaDisplayPage::AttachControls() {
  AddCtrls(m_bytes);
  AddCtrls(m_shorts);
  AddCtrls(m_editShorts);
  AddCtrls(m_editBytes);
  AddCtrls(m_checks);
  BindCtrls(m_buttons);
  m_bPreview = m_preview1.m_Ctrl.Attach(this, &m_preview1.m_Setup);
  // Attach() stands on the left of && so that the second preview is attached even if the first
  // failed. The flag ends nonzero if both worked: a first result of 0 and a second of 1 give 0.
  m_bPreview = m_preview2.m_Ctrl.Attach(this, &m_preview2.m_Setup) && m_bPreview;
}

void cCharaDisplayPage::AfterShow() {
  // The inherit boxes belong to none of the control groups, so they are set from m_Work
  // separately.
  ShowCharaInheritBoxes(*this, kCharaDisplayInherits, CHARA_DISPLAY_INHERITS, m_Work);
  RunRules();
}

void cCharaDisplayPage::RunRules() {
  if (!m_hWnd || m_bRuling) return;
  // Setting a value below can send a notification that leads back here; the nested call returns at
  // once.
  m_bRuling = 1;
  // What the rules set (a value re-clamped, a box cleared) is no edit of the user's.
  const int showing = m_bShowing;
  m_bShowing = 1;
  // Read from the controls, since a fresh choice in a combo may not have reached m_Work yet. The
  // inheritance state, in contrast, comes from m_Work.
  const int kind = FindCtrl(m_bytes, IDC_CD_GRAPHIC_KIND)->m_Ctrl.GetCurData();
  const int ownBmps = Database.m_vBmpCharaExc.Size();
  const CHARAPAGEBASE base = CharaPageBase(m_Work);
  const CHARADISPLAYVALUES v = {base, kind, ownBmps, FindCtrl(m_bytes, IDC_CD_MARK)->m_Ctrl.GetCurData(),
                                FindCtrl(m_bytes, IDC_CD_VIEW)->m_Ctrl.GetCurData()};
  const CTRLENABLES list = CharaDisplayEnables(v);
  // An inherited graphic keeps the entry's values as they are.
  if (FindEnable(list, IDC_CD_GRAPHIC_KIND)->bEnable) {
    const GRAPHICCMDSTATES g = CharaGraphicRanges(kind, ownBmps);
    cEditValCtrl<short>& number = FindCtrl(m_editShorts, IDC_CD_GRAPHIC_NO)->m_Ctrl;
    number.SetRange(static_cast<short>(g.nNumberMin), static_cast<short>(g.nNumberMax));
    // Setting the value to itself makes the new range take effect: if 100 is shown and the new
    // maximum were 50, the box would go to 50. The offset below is handled alike, but just for
    // kinds that have one; for others its box keeps the old range and value.
    number.SetValue(number.GetValue());
    if (g.bOffset) {
      cEditValCtrl<short>& offset = FindCtrl(m_editShorts, IDC_CD_OFFSET)->m_Ctrl;
      offset.SetRange(static_cast<short>(g.nOffsetMin), static_cast<short>(g.nOffsetMax));
      offset.SetValue(offset.GetValue());
    }
  }
  ApplyCharaEnables(*this, list);
  // Drawn after the ranges are applied, because the previews read the edits and should show the
  // re-clamped numbers.
  DrawPreviews();
  // Put back to the earlier value and not to 0, as the rules may run while the page is already
  // being filled.
  m_bShowing = showing;
  m_bRuling = 0;
}

// Returns a copy, so m_Work stays as it was. Fields not read here, such as the transparency,
// appear in the previews with their value in m_Work; a further field that should follow its
// control at once needs a line here and a case in OnPageCommand().
cEdChara cCharaDisplayPage::ShownChara() {
  cEdChara c = m_Work;
  c.m_cGraphicSrc = FindCtrl(m_bytes, IDC_CD_GRAPHIC_KIND)->m_Ctrl.GetCurData();
  c.m_sGraphic = FindCtrl(m_editShorts, IDC_CD_GRAPHIC_NO)->m_Ctrl.GetValue();
  c.m_sGraphicOffset = FindCtrl(m_editShorts, IDC_CD_OFFSET)->m_Ctrl.GetValue();
  c.m_sAnimeSet = FindCtrl(m_shorts, IDC_CD_ANIME_SET)->m_Ctrl.GetCurData();
  c.m_cFlight = FindCtrl(m_bytes, IDC_CD_FLIGHT)->m_Ctrl.GetCurData();
  c.m_cInvincible = FindCtrl(m_bytes, IDC_CD_INVINCIBLE)->m_Ctrl.GetCurData();
  c.m_cBlock = FindCtrl(m_bytes, IDC_CD_BLOCK)->m_Ctrl.GetCurData();
  c.m_cMark = FindCtrl(m_bytes, IDC_CD_MARK)->m_Ctrl.GetCurData();
  c.m_sMarkNo = FindCtrl(m_editShorts, IDC_CD_MARK_NO)->m_Ctrl.GetValue();
  return c;
}

void cCharaDisplayPage::DrawPreviews() {
  if (!m_bPreview || !m_hWnd) return;
  cEdChara c = ShownChara();
  // n is both the facing and the canvas number: 0 draws the character facing left into the first
  // preview, 1 facing right into the second.
  for (int n = 0; n < 2; ++n) {
    c.m_cFacingRight = static_cast<int8_t>(n);
    cDibBitmap& dib = PreviewCanvas(n);
    dib.Fill(0);
    DrawChara(&dib, 0, 0, c, 0);
  }
  m_preview1.m_Ctrl.Present();
  m_preview2.m_Ctrl.Present();
}

void cCharaDisplayPage::PickGraphic() {
  int16_t picked = 0;
  const int kind = FindCtrl(m_bytes, IDC_CD_GRAPHIC_KIND)->m_Ctrl.GetCurData();
  // The number changes if the selection reports success; otherwise picked is ignored. The kind
  // comes from the combo, so the list fits the choice on screen even before it is stored.
  if (SelectGraphicByKind(&picked, kind, this, &FindCtrl(m_buttons, IDC_CD_GRAPHIC_LIST)->m_Ctrl))
    FindCtrl(m_editShorts, IDC_CD_GRAPHIC_NO)->m_Ctrl.SetValue(picked);
}

void cCharaDisplayPage::PickMark() {
  int16_t picked = 0;
  // The selector is fixed here, so unlike PickGraphic() no combo has a say in which list opens.
  if (SelectGraphic(&picked, 4, this, &FindCtrl(m_buttons, IDC_CD_MARK_LIST)->m_Ctrl))
    FindCtrl(m_editShorts, IDC_CD_MARK_NO)->m_Ctrl.SetValue(picked);
}

void cCharaDisplayPage::OnPageCommand(WORD wId, WORD wCode, LPARAM lParam) {
  if (const CHARAINHERITROW* row = FindCharaInheritRow(kCharaDisplayInherits, CHARA_DISPLAY_INHERITS, wId)) {
    if (wCode != BN_CLICKED) return;
    // A nonzero result means that values are to be fetched: the controls are read first so that
    // other edits are not lost, then inheritance is applied and the page is shown anew. Otherwise
    // the values stay and the rules set the enables again.
    if (TakeCharaInheritBox(*this, *row, m_Work)) {
      ControlsToData();
      m_Work.ApplyInherit();
      ShowWorking();
    } else {
      RunRules();
    }
    return;
  }
  switch (wId) {
    case IDC_CD_GRAPHIC_LIST:
      if (wCode == BN_CLICKED) PickGraphic();
      break;
    case IDC_CD_MARK_LIST:
      if (wCode == BN_CLICKED) PickMark();
      break;
    case IDC_CD_GRAPHIC_KIND:
    case IDC_CD_MARK:
    case IDC_CD_FLIGHT:
    case IDC_CD_INVINCIBLE:
    case IDC_CD_BLOCK:
    case IDC_CD_VIEW:
    case IDC_CD_ANIME_SET:
      // The kind, mark and view feed the rules themselves; flight, invincibility, block and the
      // animation set are here for the previews that RunRules() draws at its end.
      if (wCode == CBN_SELCHANGE) RunRules();
      break;
    case IDC_CD_GRAPHIC_NO:
    case IDC_CD_OFFSET:
    case IDC_CD_MARK_NO:
      // The rules do not depend on these numbers, so redrawing is enough.
      if (wCode == EN_CHANGE) DrawPreviews();
      break;
  }
}

LRESULT cCharaDisplayPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = cDataPage::WndProc(hWnd, uMsg, wParam, lParam);
  // The base class handles the paint first and the bitmaps are put on top afterwards. The canvases
  // still hold the last drawing, so they are presented without drawing the character again.
  if (uMsg == WM_PAINT && m_bPreview) {
    m_preview1.m_Ctrl.Present();
    m_preview2.m_Ctrl.Present();
  }
  return result;
}
