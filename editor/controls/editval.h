// A dialog EDIT bound to one numeric field, kept within a minimum and a maximum, with an
// optional up-down control.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

#include "common/win/dialog.h"
#include "editor/controls/editvalbase.h"

// What a page hands to Attach for one field. The step does double duty: it is the amount one spin
// click adds, and the number of decimals of the field is derived from it.
template <class T>
struct EDITVALSETUP {
  WORD wId;
  T* lpValue;
  T tMin;
  T tMax;
  WORD wSpinId;  // 0: no spin
  T tStep;
  void Set(WORD id, T* value, T min, T max, WORD spinId, T step) {
    wId = id;
    lpValue = value;
    tMin = min;
    tMax = max;
    wSpinId = spinId;
    tStep = step;
  }
};

template <class T>
struct SPINSETUP {
  WORD wId;
  HWND hBuddy;
  T* lpValue;
  T tStep;
  T tMin;
  T tMax;
  int bNegative;  // the minimum is below 0
};

// The up-down partner of a numeric edit. It only holds the range and step for the control window;
// the stepping itself is done by cEditValCtrl when the notification arrives.
template <class T>
class cSpinCtrl : public CTRL_CLASS {
 public:
  typedef SPINSETUP<T> SETUP;
  cSpinCtrl() : m_lpValue(nullptr), m_hBuddy(nullptr), m_tStep(), m_tMin(), m_tMax(), m_bNegative(0) {
    m_nKind = CTRL_KIND_SPIN;
  }
  void Attach(DLG_CLASS* lpOwner, const SPINSETUP<T>* s) {
    CTRL_CLASS::Attach(lpOwner, s->wId);
    m_lpValue = s->lpValue;
    m_hBuddy = s->hBuddy;
    m_tStep = s->tStep;
    m_tMin = s->tMin;
    m_tMax = s->tMax;
    m_bNegative = s->bNegative;
    ApplyRange();
  }
  void SetRange(T tMin, T tMax) {
    m_tMin = tMin;
    m_tMax = tMax;
    m_bNegative = tMin < 0;
    ApplyRange();
  }

 private:
  // UDM_SETRANGE32 takes whole numbers, so real limits lose their fraction here: 0.5 to 2.5 is
  // sent as 0 to 2. The exact limits stay in cEditValCtrl, which clamps each step with them.
  void ApplyRange() {
    if (m_hWnd)
      SendMessageA(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(static_cast<int>(m_tMin)),
                   static_cast<LPARAM>(static_cast<int>(m_tMax)));
  }

  T* m_lpValue;
  HWND m_hBuddy;
  T m_tStep, m_tMin, m_tMax;
  int m_bNegative;
};

// Keeps the value being edited as text in the window and writes the bound field only in
// CtrlToData. Typing goes through OnChange, leaving through OnKillFocus and spin clicks through
// OnNotify; all three end in Show, which clamps and rewrites the text. m_bBusy stops the
// notifications raised by that rewriting from starting another round.
template <class T>
class cEditValCtrl : public cEditValBase {
 public:
  typedef EDITVALSETUP<T> SETUP;
  cEditValCtrl() : m_pValue(nullptr), m_Min(), m_Max(), m_Step() {}

  void Attach(DLG_CLASS* lpOwner, const EDITVALSETUP<T>* s) {
    CTRL_CLASS::Attach(lpOwner, s->wId);
    // ES_NUMBER would let only digits through, so no minus sign or decimal point could be typed;
    // EditProc does the filtering instead.
    RemoveStyle(ES_NUMBER);
    m_pValue = s->lpValue;
    m_Min = s->tMin;
    m_Max = s->tMax;
    m_Step = s->tStep;
    m_state.nDecimals = DecimalsOf(static_cast<double>(m_Step));
    if (s->wSpinId) {
      SPINSETUP<T> spin = {s->wSpinId, m_hWnd, m_pValue, m_Step, m_Min, m_Max, m_Min < 0};
      m_Spin.Attach(lpOwner, &spin);
      m_Spin.RemoveStyle(UDS_SETBUDDYINT);  // the spin never writes the text itself
    }
    // Type and decimals must be set before the SetValue below, because Show picks the real or the
    // integer text by bReal.
    m_state.nType = ValueTypeCode<T>();
    m_state.bReal = IsRealType(m_state.nType);
    Subclass();
    if (m_pValue) SetValue(*m_pValue);
  }

  void Enable(int bEnable) override {
    CTRL_CLASS::Enable(bEnable);
    m_Spin.Enable(bEnable);
  }
  void DataToCtrl() override {
    if (m_pValue) SetValue(*m_pValue);
  }
  // Stores the clamped value but leaves the text alone: with 16..207 and "4" in the field, 16 is
  // stored while "4" stays on screen.
  void CtrlToData() override {
    if (m_pValue) *m_pValue = GetClampedValue();
  }

  // A number that more digits can still bring into the range is being typed: "4" on the
  // way to "40" in 16..207 waits; leaving the field or storing it clamps.
  void OnChange() override { ShowEntry(1); }
  // After a range change what is shown is held inside the new range, partial or not.
  void Reclamp() { ShowEntry(0); }

  void OnKillFocus() override {
    if (m_bBusy) return;
    m_bBusy = 1;
    T value = GetValue();
    // A field left blank gets its minimum if that is above 0, otherwise 0: 16 for 16..207, 0 for
    // -5..10. SetValue still clamps, so -10..-5 ends at -5.
    if (m_state.bEmpty) {
      m_state.bEmpty = 0;
      m_state.strKeep.clear();
      value = m_Min > 0 ? m_Min : T();
    }
    SetValue(value);
    m_bBusy = 0;
  }

  int OnNotify(WPARAM wParam, LPARAM lParam) override {
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (!hdr || hdr->code != static_cast<UINT>(UDN_DELTAPOS) || !m_Spin.GetHwnd() ||
        hdr->hwndFrom != m_Spin.GetHwnd())
      return 0;
    const NMUPDOWN* ud = reinterpret_cast<const NMUPDOWN*>(lParam);
    // The step starts from the text on screen, so digits typed just before the click count even if
    // they were not stored yet.
    T value = GetValue();
    m_state.bEmpty = 0;
    m_state.strKeep.clear();
    SetValue(Stepped(value, ud->iDelta));
    return 1;
  }

  void SetValue(T value) {
    m_state.bEmpty = 0;
    Show(value, 1);
  }

  // The number as typed, not yet held in the range; callers that store or show it clamp it
  // afterwards.
  T GetValue() {
    char buf[CTRL_TEXT_SIZE + 1] = "";
    if (m_hWnd) GetWindowTextA(m_hWnd, buf, CTRL_TEXT_SIZE + 1);
    if (m_state.bReal) return static_cast<T>(ReadRealText(&m_state, buf, static_cast<double>(m_Min)));
    return static_cast<T>(ReadIntegerText(&m_state, buf, static_cast<long long>(m_Min)));
  }

  // The field's value held inside the range, as storing it gives.
  T GetClampedValue() {
    T value = GetValue();
    return value < m_Min ? m_Min : value > m_Max ? m_Max : value;
  }

  void Show(T value, int bForced) {
    int clamped = 0;
    if (value < m_Min) {
      value = m_Min;
      clamped = 1;
    } else if (value > m_Max) {
      value = m_Max;
      clamped = 1;
    }
    // A field the user has emptied stays blank while typing goes on. SetValue clears bEmpty first,
    // which is how a new value still gets shown.
    if (m_state.bEmpty) return;
    std::string text;
    int write = m_state.bReal ? RealShowText(m_state, static_cast<double>(value), bForced, clamped, &text)
                              : IntegerShowText(m_state, static_cast<long long>(value), &text);
    if (write && m_hWnd) SetWindowTextA(m_hWnd, text.c_str());
  }

  // Changes the limits only. The text on screen keeps its old value until Reclamp or the next
  // change brings it inside.
  void SetRange(T tMin, T tMax) {
    m_Min = tMin;
    m_Max = tMax;
    if (m_Spin.GetHwnd()) m_Spin.SetRange(tMin, tMax);
  }

  cSpinCtrl<T>& Spin() { return m_Spin; }
  T GetMax() const { return m_Max; }

 private:
  void ShowEntry(int bWaitForDigits) {
    GetValue();
    if (m_bBusy) return;
    m_bBusy = 1;
    // Replacing the text moves the caret to the start, so the selection is taken before and put
    // back after, or typing would continue in the wrong place.
    DWORD start = 0, end = 0;
    SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    T value = GetValue();
    if (!m_state.bEmpty && !(bWaitForDigits && IsPartialEntry(value))) Show(value, 0);
    SendMessageA(m_hWnd, EM_SETSEL, start, end);
    m_bBusy = 0;
  }

  // More digits only move a number away from 0, so a positive one may still be below the minimum
  // and a negative one above the maximum. In -200..-16, "-1" waits because it can become "-16"; in
  // 16..207, "300" cannot come back and is clamped.
  int IsPartialEntry(T value) const {
    return (value >= T() && value < m_Min) || (value < T() && value > m_Max);
  }

  // A spin step reckoned wide and held inside the range, so a step at the end of a small
  // type never wraps round to the other end.
  T Stepped(T value, int nDelta) const {
    if (m_state.bReal) {
      double v = static_cast<double>(value) + static_cast<double>(m_Step) * nDelta;
      return static_cast<T>(v < m_Min ? m_Min : v > m_Max ? m_Max : v);
    }
    // For a uint8_t at 250 with step 10, one click gives 260 here and returns the maximum, where
    // eight bits would have held 4.
    long long v = static_cast<long long>(value) + static_cast<long long>(m_Step) * nDelta;
    if (v < static_cast<long long>(m_Min)) return m_Min;
    if (v > static_cast<long long>(m_Max)) return m_Max;
    return static_cast<T>(v);
  }

  T* m_pValue;
  cSpinCtrl<T> m_Spin;
  T m_Min;
  T m_Max;
  T m_Step;
};

// Each line needs its definition in instances.cpp.
extern template class cEditValCtrl<int8_t>;
extern template class cEditValCtrl<uint8_t>;
extern template class cEditValCtrl<short>;
extern template class cEditValCtrl<int>;
extern template class cEditValCtrl<double>;
