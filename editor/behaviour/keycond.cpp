/*
 * Edits one key condition in a dialog. The condition is given by the caller or taken from the
 * current row of the anchor list; with neither, a spare element inside the dialog stands in. Build
 * binds the controls to that element, OnInitDialog attaches and fills them, and OK writes them
 * back before closing with IDOK, a step that Cancel leaves out. ApplyEnableRule then keeps the two
 * press limits consistent as controls change.
 */
#include "editor/behaviour/keycond.h"

#include "editor/behaviour/cmdbase.h"
#include "editor/behaviour/cmdstatus.h"
#include "editor/behaviour/keycondresid.h"
#include "editor/controls/recordlist.h"

namespace {

// Key-state combos in the order of the key vector.
const WORD kKeyCondCombos[KEY_STATES] = {
    IDC_KEYCOND_DIRNEUTRAL, IDC_KEYCOND_LEFT,     IDC_KEYCOND_RIGHT,     IDC_KEYCOND_UP,     IDC_KEYCOND_DOWN,
    IDC_KEYCOND_LEFTUP,     IDC_KEYCOND_LEFTDOWN, IDC_KEYCOND_RIGHTUP,   IDC_KEYCOND_RIGHTDOWN, IDC_KEYCOND_ANYDIR,
    IDC_KEYCOND_ACTNEUTRAL, IDC_KEYCOND_Z,        IDC_KEYCOND_X,         IDC_KEYCOND_C,      IDC_KEYCOND_V,
    IDC_KEYCOND_A,          IDC_KEYCOND_S,        IDC_KEYCOND_D,         IDC_KEYCOND_F};

KEYCONDREF KeyCondOfList(CTRL_CLASS* lpAnchor) {
  KEYCONDREF ref;
  // The cast gives null for a null anchor and for a list of another record type; both end in an
  // empty reference, like a list without a current element.
  auto* list = dynamic_cast<cRecordListCtrl<cEdKeyCond>*>(lpAnchor);
  if (!list || !list->Work()) return ref;
  const int i = list->GetCurIndex();
  if (i >= 0 && i < list->Work()->Size()) ref.lpKeyCond = &list->Work()->At(i);
  return ref;
}

}  // namespace

cKeyCondDlg::cKeyCondDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nMode, const KEYCONDREF& ref, cWindowList* lpList,
                         CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nMode, lpList, lpAnchor, bCentre), m_Ref(ref) {
  Build();
}

cKeyCondDlg::cKeyCondDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nMode, cWindowList* lpList, CTRL_CLASS* lpAnchor,
                         int bCentre)
    : cDlgBase(wTemplate, lpOwner, nMode, lpList, lpAnchor, bCentre), m_Ref(KeyCondOfList(lpAnchor)) {
  Build();
}

cKeyCondDlg::~cKeyCondDlg() { Destroy(); }

void cKeyCondDlg::Build() {
  // From here on the pointer is not null, so the bindings below need no test. Input into the spare
  // is lost with the dialog.
  if (!m_Ref.lpKeyCond) m_Ref.lpKeyCond = &m_Spare;
  cEdKeyCond& k = *m_Ref.lpKeyCond;
  // A damaged element with a short key vector still gets a combo for every key.
  if (k.m_vKeys.Size() < KEY_STATES) k.m_vKeys.resize(KEY_STATES, 0);
  // The combos keep pointers to these two lists, which is why they are members and not locals.
  m_keyStates = ChoiceList(KeyStateText);
  m_rules = ChoiceList(KeyRuleText);
  SetupGroups(&m_edits, {
      CmdEditRow<short>(IDC_KEYCOND_MIN, &k.m_sPressMin, 1, 999, IDC_KEYCOND_MIN_SPIN),
      CmdEditRow<short>(IDC_KEYCOND_MAX, &k.m_sPressMax, 1, 999, IDC_KEYCOND_MAX_SPIN),
  });
  SetupGroups(&m_checks, {
      CmdCheckRow<int8_t>(IDC_KEYCOND_RELATIVE, &k.m_bFacingRelative),
      CmdCheckRow<int8_t>(IDC_KEYCOND_ENDLESS, &k.m_bNoUpperBound),
  });
  m_keys.assign(KEY_STATES, cCtrlGroup<cComboCtrl<char>>());
  for (int i = 0; i < KEY_STATES; ++i)
    m_keys.At(i).m_Setup = CmdComboRow<char>(kKeyCondCombos[i], &k.m_vKeys.At(i), &m_keyStates, 0);
  SetupGroups(&m_rule, {CmdComboRow<int8_t>(IDC_KEYCOND_RULE, &k.m_cKeyRule, &m_rules, 0)});
}

void cKeyCondDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  if (HWND bitmap = GetDlgItem(m_hWnd, IDC_KEYCOND_BITMAP)) ShowWindow(bitmap, SW_HIDE);
  AddCtrls(m_edits);
  AddCtrls(m_checks);
  AddCtrls(m_keys);
  AddCtrls(m_rule);
  DataToControls();
  ApplyEnableRule();
  m_bCreated = 1;
}

void cKeyCondDlg::ApplyEnableRule() {
  cCtrlGroup<cEditValCtrl<short>>* lo = FindCtrl(m_edits, IDC_KEYCOND_MIN);
  cCtrlGroup<cEditValCtrl<short>>* hi = FindCtrl(m_edits, IDC_KEYCOND_MAX);
  cCtrlGroup<cCheckCtrl<int8_t>>* endless = FindCtrl(m_checks, IDC_KEYCOND_ENDLESS);
  if (!lo || !hi || !endless) return;
  // The upper limit may not fall below the lower one: with a minimum of 20 its range is 20 to 999,
  // and a 5 in it is brought up to 20. Checking the endless box disables both fields.
  hi->m_Ctrl.SetRange(lo->m_Ctrl.GetValue(), 999);
  hi->m_Ctrl.Reclamp();
  const int times = (endless->m_Ctrl.GetCheck() & 0xFF) == BST_UNCHECKED;
  lo->m_Ctrl.Enable(times);
  hi->m_Ctrl.Enable(times);
}

void cKeyCondDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD wId = LOWORD(wParam);
  if (wId == IDC_OK && HIWORD(wParam) == BN_CLICKED) {
    ControlsToData();
    Close(IDOK);
    return;
  }
  if (wId == IDC_CANCEL && HIWORD(wParam) == BN_CLICKED) {
    Close(0);
    return;
  }
  // m_bCreated is set last in OnInitDialog, so notifications that arrive while the controls are
  // being filled do not run the rule.
  if (m_bCreated && LOWORD(GetControlCommand(wParam))) ApplyEnableRule();
}
