#include "common/win/textedit.h"

#include <algorithm>
#include <vector>

#include "common/sjis.h"
#include "common/win/dialog.h"

int GetDlgItemString(HWND hDlg, int nId, cString* lpStr, int nMax) {
  if (nMax <= 0) nMax = DLG_ITEM_TEXT_SIZE;
  // The whole text first: the control itself would cut at the byte, half a character
  // left at the end.
  HWND hItem = GetDlgItem(hDlg, nId);
  const int nLength = hItem ? GetWindowTextLengthA(hItem) : 0;
  const int nSize = std::max(nMax, nLength + 1);
  std::vector<char> buf(static_cast<size_t>(nSize) + 1, '\0');
  GetDlgItemTextA(hDlg, nId, buf.data(), nSize);
  const size_t n = SjisWholePrefix(buf.data(), static_cast<size_t>(nMax - 1));
  buf[n] = '\0';
  lpStr->Set(buf.data());
  return static_cast<int>(n);
}

int SetDlgItemString(HWND hDlg, int nId, const cString& str) {
  return SetDlgItemTextA(hDlg, nId, str.IsEmpty() ? "" : str.GetStr());
}

void TEXTSETUP::Set(WORD id, cString* str, int max, int doubleByte) {
  wId = id;
  lpStr = str;
  nMax = max + 1;
  nLineLen = doubleByte ? max : 0;
  nLineCount = 1;
  bDoubleByte = doubleByte;
  for (int& e : nExtra) e = 0;
}

namespace {
int Length(const std::string& s, int bDoubleByte) {
  return bDoubleByte ? CountTextChars(s.c_str()) : static_cast<int>(s.size());
}

int CountLines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')) + 1; }

// Where a line that runs from start to end is cut so that it fits the limit.
size_t CutPoint(const std::string& text, size_t start, size_t end, const TEXTFILTER& f) {
  size_t cut = end;
  int most = f.bDoubleByte ? f.nLineLen * 2 : f.nLineLen;
  for (int removed = 0; removed < most && cut > start; ++removed) {
    if (Length(text.substr(start, cut - start), f.bDoubleByte) <= f.nLineLen) break;
    --cut;
  }
  // A two-byte character goes whole to the next line or stays whole.
  return start + SjisWholePrefix(text.c_str() + start, cut - start);
}
}  // namespace

int FilterEditText(const TEXTFILTER& f, const std::string& prev, std::string* lpText, DWORD* lpSelStart,
                   DWORD* lpSelEnd, DWORD dwSavedStart, DWORD dwSavedEnd) {
  std::string& text = *lpText;
  if (f.nLineCount <= 0 && f.nLineLen <= 0) return !f.bSetting;

  // Backspace that would join a line onto a full previous line.
  if (f.bBackspace && *lpSelStart == *lpSelEnd && prev.size() == text.size() + 2 &&
      CountLines(text) < CountLines(prev)) {
    // The line joined onto, counted from its last CR with the break itself.
    std::string head = prev.substr(0, std::min<size_t>(*lpSelEnd, prev.size()));
    size_t cr = head.rfind('\r');
    std::string line = cr == std::string::npos ? head : head.substr(cr);
    if (Length(line, f.bDoubleByte) >= f.nLineLen) {
      text = prev;
      return !f.bSetting;
    }
  }

  // Overlong lines carry their overflow to the start of the next line.
  size_t pos = 0;
  for (int pass = 0; pass < f.nLineCount; ++pass) {
    size_t end = text.find('\r', pos);
    if (end == std::string::npos) end = text.size();
    if (Length(text.substr(pos, end - pos), f.bDoubleByte) > f.nLineLen) {
      size_t cut = CutPoint(text, pos, end, f);
      text.insert(cut, "\r\n");
      if (*lpSelStart >= cut) *lpSelStart += 2;
      if (*lpSelEnd >= cut) *lpSelEnd += 2;
      size_t next = text.find("\r\n", cut + 2);
      if (next != std::string::npos) text.erase(next, 2);
      pos = cut + 2;
    } else if (end == text.size()) {
      break;
    } else {
      pos = end + 2;
    }
  }

  if (CountLines(text) > f.nLineCount) {
    if (f.bSetting) {
      text = prev;
      text.erase(CutPoint(text, 0, text.size(), f));
      return 0;
    }
    text = prev;
    *lpSelStart = dwSavedStart;
    *lpSelEnd = dwSavedEnd;
  }

  // The caret never sits between CR and LF.
  for (DWORD* sel : {lpSelStart, lpSelEnd}) {
    if (*sel < text.size() && text[*sel] == '\n') ++*sel;
    if (*sel > text.size()) *sel = static_cast<DWORD>(text.size());
  }
  return !f.bSetting;
}

namespace {
int BackspaceFromKeyboard() { return (GetKeyState(VK_BACK) & 0x8000) ? 1 : 0; }
}  // namespace

int (*CTRL_TEXT_CLASS::s_lpfnBackspaceHeld)() = BackspaceFromKeyboard;

CTRL_TEXT_CLASS::CTRL_TEXT_CLASS()
    : m_lpStr(nullptr), m_nMax(0x1000), m_bDoubleByte(0), m_nLineLen(1024), m_nLineCount(32), m_bSetting(0),
      m_dwSelStart(0), m_dwSelEnd(0), m_nExtra{0, 0, 0, 0}, m_bBusy(0), m_bKeepShown(0) {
  m_nKind = CTRL_KIND_TEXT;
  m_nEditKind = 2;
}

void CTRL_TEXT_CLASS::Attach(DLG_CLASS* lpOwner, const TEXTSETUP* lpSetup) {
  CTRL_CLASS::Attach(lpOwner, lpSetup->wId);
  m_lpStr = lpSetup->lpStr;
  m_nMax = lpSetup->nMax ? lpSetup->nMax : 0x1000;
  m_nLineLen = lpSetup->nLineLen ? lpSetup->nLineLen : 1024;
  m_nLineCount = lpSetup->nLineCount ? lpSetup->nLineCount : 32;
  m_bDoubleByte = lpSetup->bDoubleByte;
  for (int i = 0; i < 4; ++i) m_nExtra[i] = lpSetup->nExtra[i];
  cString value = m_lpStr ? *m_lpStr : cString();
  Show(value);
  NoteShown(value);
}

void CTRL_TEXT_CLASS::Show(const cString& str) {
  // The edit's own change notice for the new text meets the filter in setting mode too.
  m_strPrev = str.GetStr();
  m_bSetting = 1;
  SetDlgItemString(m_hOwner, m_wId, str);
  OnChange();
  m_bSetting = 0;
}

void CTRL_TEXT_CLASS::SetValue(const cString& str) {
  // A value put in (a file's name, say) is an edit: it is taken as the control holds it.
  m_bKeepShown = 0;
  Show(str);
}

void CTRL_TEXT_CLASS::GetValue(cString* lpStr) { ReadValue(lpStr); }

void CTRL_TEXT_CLASS::DataToCtrl() {
  if (!m_lpStr) return;
  Show(*m_lpStr);
  NoteShown(*m_lpStr);
}

void CTRL_TEXT_CLASS::CtrlToData() {
  if (m_lpStr) ReadValue(m_lpStr);
}

void CTRL_TEXT_CLASS::NoteShown(const cString& value) {
  cString shown;
  GetDlgItemString(m_hOwner, m_wId, &shown, ReadLimit());
  m_strShownValue = value.GetStr();
  m_strShownText = shown.GetStr();
  m_bKeepShown = FitsLimits(m_strShownValue);
}

int CTRL_TEXT_CLASS::FitsLimits(const std::string& value) const {
  if (static_cast<int>(value.size()) > ReadLimit() - 1) return 0;
  // What the filter would leave of it, were it set now.
  TEXTFILTER f = {m_nLineLen, m_nLineCount, m_bDoubleByte, 1, 0};
  std::string text = value;
  DWORD start = 0, end = 0;
  FilterEditText(f, value, &text, &start, &end, 0, 0);
  return text == value;
}

void CTRL_TEXT_CLASS::ReadValue(cString* lpStr) {
  cString now;
  GetDlgItemString(m_hOwner, m_wId, &now, ReadLimit());
  if (m_bKeepShown && m_strShownText == now.GetStr())
    lpStr->Set(m_strShownValue.c_str());
  else
    *lpStr = now;
}

void CTRL_TEXT_CLASS::OnChange() {
  if (m_bBusy || !m_hWnd) return;
  m_bBusy = 1;
  cString now;
  GetDlgItemString(m_hOwner, m_wId, &now, ReadLimit());
  std::string text = now.GetStr();
  DWORD selStart = 0, selEnd = 0;
  SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
  TEXTFILTER f = {m_nLineLen, m_nLineCount, m_bDoubleByte, m_bSetting, s_lpfnBackspaceHeld ? s_lpfnBackspaceHeld() : 0};
  // An undone change puts back the selection read at this change: one kept from an
  // earlier run is stale once the caret has moved without typing.
  m_dwSelStart = selStart;
  m_dwSelEnd = selEnd;
  int bSetSel = FilterEditText(f, m_strPrev, &text, &selStart, &selEnd, m_dwSelStart, m_dwSelEnd);
  SetDlgItemString(m_hOwner, m_wId, cString(text.c_str()));
  if (bSetSel) SendMessageA(m_hWnd, EM_SETSEL, selStart, selEnd);
  m_strPrev = text;
  m_bBusy = 0;
}
