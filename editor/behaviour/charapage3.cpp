/*
 * Edits a character's strength, body hit, group and active range values. The constructor ties the
 * controls to fields of m_Work, and RunRules() sets the enables and the group box by the active
 * range shown. Ticking an inherit box fetches values through m_Work and shows the page again. The
 * preview is drawn from m_Work when the page appears, and a repaint just presents that drawing
 * again.
 */
#include "editor/behaviour/charapage3.h"

#include "editor/app/mapdraw.h"
#include "model/database_set.h"
#include "model/placeable_vocab.h"

namespace {

template <class T>
EDITVALSETUP<T> AbilityEdit(WORD wId, T* lpValue, T tMin, T tMax, WORD wSpin) {
  EDITVALSETUP<T> s;
  s.Set(wId, lpValue, tMin, tMax, wSpin, 1);
  return s;
}
template <class T>
CTRLSETUP<T> AbilityCheck(WORD wId, T* lpValue) {
  CTRLSETUP<T> s;
  s.Set(wId, lpValue);
  return s;
}

}  // namespace

cCharaAbilityPage::cCharaAbilityPage(DLG_CLASS* lpParent, cDataWnd<cEdChara>* lpWnd, int nIndex)
    : cCharaWorkPage(IDD_CHARA_ABILITY, lpParent, lpWnd, nIndex) {
  MakeNameList(&m_vEffects, Database.m_vEffect, "なし", 0, 2, 0);
  // Keeps at least one row in the effect combo when the database has no effects.
  if (m_vEffects.empty()) m_vEffects.push_back(cString("なし"));
  cEdChara& w = m_Work;
  SetupGroups(&m_ints, {
      AbilityEdit<int>(IDC_CA_HP, &w.m_nHP, 1, 999999, IDC_CA_HP_SPIN),
      AbilityEdit<int>(IDC_CA_SP, &w.m_nSP, 0, 999999, IDC_CA_SP_SPIN),
      AbilityEdit<int>(IDC_CA_BODY_POWER, &w.m_nBodyHitPower, -999999, 999999, IDC_CA_BODY_POWER_SPIN),
      AbilityEdit<int>(IDC_CA_DEFENCE, &w.m_nDefence, 0, 999999, IDC_CA_DEFENCE_SPIN),
      AbilityEdit<int>(IDC_CA_SCORE, &w.m_nScore, -999999, 999999, IDC_CA_SCORE_SPIN),
  });
  SetupGroups(&m_editBytes, {
      AbilityEdit<int8_t>(IDC_CA_BODY_IMPACT, &w.m_cBodyHitImpact, -20, 20, IDC_CA_BODY_IMPACT_SPIN),
      AbilityEdit<int8_t>(IDC_CA_RESISTANCE, &w.m_cImpactResistance, 0, 20, IDC_CA_RESISTANCE_SPIN),
  });
  SetupGroups(&m_editShorts, {
      AbilityEdit<short>(IDC_CA_STOPPING, &w.m_sStopping, 0, 200, IDC_CA_STOPPING_SPIN),
      AbilityEdit<short>(IDC_CA_GROUP_NO, &w.m_sGroupNo, 0, 59, IDC_CA_GROUP_NO_SPIN),
  });
  SetupGroups(&m_bytes, {
      ComboSetup<int8_t>(IDC_CA_BODY_RANGE, &w.m_cBodyHitRange, BodyHitRangeText, 0),
      ComboSetup<int8_t>(IDC_CA_ACTIVE_RANGE, &w.m_cActiveRange, ActiveRangeText, 0),
      ComboSetup<int8_t>(IDC_CA_ACTIVE_RULE, &w.m_cActiveRule, ActiveRuleText, 0),
  });
  // The names are a list built at run time and not a text table, so the table argument is null and
  // the list is set by hand. The set-up is copied into the group, but m_vEffects itself has to
  // stay alive.
  COMBOSETUP<short> effect = ComboSetup<short>(IDC_CA_BODY_EFFECT, &w.m_sBodyHitEffect, nullptr, 0);
  effect.lpItemList = &m_vEffects;
  SetupGroups(&m_shorts, {effect});
  SetupGroups(&m_checks, {
      AbilityCheck<int8_t>(IDC_CA_GROUPED, &w.m_cGrouped),
      AbilityCheck<int8_t>(IDC_CA_HOLD_ITEM, &w.m_cHoldItem),
  });
  m_preview.m_Setup.Set(IDC_CHARA_PREVIEW, 32, 32);
  SetData(lpWnd->TargetRecord());
}

void cCharaAbilityPage::AttachControls() {
  AddCtrls(m_ints);
  AddCtrls(m_editBytes);
  AddCtrls(m_editShorts);
  AddCtrls(m_bytes);
  AddCtrls(m_shorts);
  AddCtrls(m_checks);
  // The result gates both DrawPreview() and the repaint in WndProc(), so a failed attach leaves
  // the page usable without a picture.
  m_bPreview = m_preview.m_Ctrl.Attach(this, &m_preview.m_Setup);
}

void cCharaAbilityPage::AfterShow() {
  ShowCharaInheritBoxes(*this, kCharaAbilityInherits, CHARA_ABILITY_INHERITS, m_Work);
  RunRules();
  // A separate call, because RunRules() of this page draws nothing.
  DrawPreview();
}

// Does nothing without a window or when called from within itself. The range and the tick are read
// from the controls, the inheritance state from m_Work.
void cCharaAbilityPage::RunRules() {
  if (!m_hWnd || m_bRuling) return;
  m_bRuling = 1;
  // What the rules set (a value re-clamped, a box cleared) is no edit of the user's.
  const int showing = m_bShowing;
  m_bShowing = 1;
  cCheckCtrl<int8_t>& grouped = FindCtrl(m_checks, IDC_CA_GROUPED)->m_Ctrl;
  const CHARAABILITYVALUES v = {CharaPageBase(m_Work), FindCtrl(m_bytes, IDC_CA_ACTIVE_RANGE)->m_Ctrl.GetCurData(),
                                grouped.GetCheck() == BST_CHECKED};
  // An active range that does not allow grouping takes the tick away. Just the control changes
  // here; m_Work follows when the controls are next read into it.
  if (!CharaAbilityGrouped(v) && v.bGrouped) grouped.SetCheck(BST_UNCHECKED);
  ApplyCharaEnables(*this, CharaAbilityEnables(v));
  // The earlier value is restored, since a caller may already be showing.
  m_bShowing = showing;
  m_bRuling = 0;
}

void cCharaAbilityPage::DrawPreview() {
  if (!m_bPreview || !m_hWnd) return;
  cDibBitmap& dib = PreviewCanvas();
  dib.Fill(0);
  // Draws m_Work as it stands, without mixing in values from the controls.
  DrawChara(&dib, 0, 0, m_Work, 0);
  m_preview.m_Ctrl.Present();
}

void cCharaAbilityPage::OnPageCommand(WORD wId, WORD wCode, LPARAM lParam) {
  if (const CHARAINHERITROW* row = FindCharaInheritRow(kCharaAbilityInherits, CHARA_ABILITY_INHERITS, wId)) {
    if (wCode != BN_CLICKED) return;
    if (TakeCharaInheritBox(*this, *row, m_Work)) {
      // The controls go into m_Work before inheritance is applied; the other way round, their old
      // contents would overwrite the values just fetched.
      ControlsToData();
      m_Work.ApplyInherit();
      ShowWorking();
    } else {
      RunRules();
    }
    return;
  }
  // These two controls are the ones the rules read; the others need no reaction while they are
  // edited.
  if ((wId == IDC_CA_ACTIVE_RANGE && wCode == CBN_SELCHANGE) || (wId == IDC_CA_GROUPED && wCode == BN_CLICKED))
    RunRules();
}

LRESULT cCharaAbilityPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = cDataPage::WndProc(hWnd, uMsg, wParam, lParam);
  // Presented after the base class has painted, so that the picture is not covered.
  if (uMsg == WM_PAINT && m_bPreview) m_preview.m_Ctrl.Present();
  return result;
}
