/*
 * Checks the text filter behind the edit controls and the controls themselves. FilterEditText is
 * first called directly with the text before and after a change; it wraps, joins or undoes lines
 * and moves the caret. Later tests put a CTRL_TEXT_CLASS on a probe dialog and drive the real edit
 * window with messages, and ControlsToData and DataToControls carry the value to and from the
 * bound cString. Texts are code page 932, so lengths and carets count bytes even where a limit
 * counts characters. The backspace test function is shared by all text controls, so tests that
 * replace it put it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/win/resid.h"
#include "common/win/textedit.h"
#include "tests/common_win/probe.h"

using probe::cProbeDlg;

namespace {
// prev is the text before the change, and text and sel are what the edit holds after it but before
// filtering. Both carets are byte offsets, with CR LF taking two.
struct FilterCase {
  const char* name;
  TEXTFILTER f;
  std::string prev, text;
  DWORD sel;
  std::string expected;
  DWORD expectedSel;
};

// n two-byte characters.
std::string Kana(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "あ";
  return s;
}

// The selection goes in collapsed, with start and end at the same place, and only the start is
// handed back.
std::string RunFilter(const FilterCase& c, DWORD* lpSel) {
  std::string text = c.text;
  DWORD s = c.sel, e = c.sel;
  // An undone line overflow gets this earlier caret back, which is why the "fourth line" case
  // expects 3. The undone backspace cases expect the caret to stay at sel instead.
  FilterEditText(c.f, c.prev, &text, &s, &e, 3, 3);  // 3: the caret before the change
  *lpSel = s;
  return text;
}
}  // namespace

TEST(TextEdit, FilterKeepsLinesWithinTheLimits) {
  // The first two numbers are the line length and the number of lines. The third makes the length
  // count characters instead of bytes, and the last says that the change came from a backspace.
  const TEXTFILTER bytes5 = {5, 3, 0, 0, 0};
  const TEXTFILTER dbcs5 = {5, 3, 1, 0, 0};
  const TEXTFILTER backspace5 = {5, 3, 0, 0, 1};
  const TEXTFILTER dbcsBackspace39 = {39, 3, 1, 0, 1};
  // In "overflow carries on down", Z is pushed in front of "vwxyz", which makes six bytes, so z
  // moves on to a third line. The caret goes from 6 to 8 because the new CR LF, or the existing
  // one it passes, adds two. In the 38-character case the caret is 1 + 2 + 76 = 79.
  FilterCase cases[] = {
      {"sixth char opens a new last line", bytes5, "abcde", "abcdef", 6, "abcde\r\nf", 8},
      {"overflow joins the next line", bytes5, "abcde\r\nxy", "abcdeZ\r\nxy", 6, "abcde\r\nZxy", 8},
      {"overflow carries on down", bytes5, "abcde\r\nvwxyz", "abcdeZ\r\nvwxyz", 6, "abcde\r\nZvwxy\r\nz", 8},
      {"fourth line is undone, caret back", bytes5, "a\r\nb\r\nc", "a\r\nb\r\nc\r\n", 9, "a\r\nb\r\nc", 3},
      {"backspace onto a full line is undone", backspace5, "abcde\r\nf", "abcdef", 5, "abcde\r\nf", 5},
      {"backspace onto a short line joins", backspace5, "abc\r\nf", "abcf", 3, "abcf", 3},
      {"backspace onto a full second line", backspace5, "x\r\nabcde\r\nf", "x\r\nabcdef", 8, "x\r\nabcde\r\nf", 8},
      // A later line is counted with the break before it: CR and LF are two bytes here.
      {"backspace onto a second line of 3", backspace5, "x\r\nabc\r\nf", "x\r\nabcf", 6, "x\r\nabc\r\nf", 6},
      {"backspace onto a second line of 2 joins", backspace5, "x\r\nab\r\nf", "x\r\nabf", 5, "x\r\nabf", 5},
      // The message dialog's 39 characters a line: CR LF counts one, so 38 make it full.
      {"backspace onto 38 two-byte characters", dbcsBackspace39, "x\r\n" + Kana(38) + "\r\nf",
       "x\r\n" + Kana(38) + "f", 79, "x\r\n" + Kana(38) + "\r\nf", 79},
      {"backspace onto 37 two-byte characters joins", dbcsBackspace39, "x\r\n" + Kana(37) + "\r\nf",
       "x\r\n" + Kana(37) + "f", 77, "x\r\n" + Kana(37) + "f", 77},
      {"five two-byte characters fit", dbcs5, "", "あいうえお", 10, "あいうえお", 10},
      {"a sixth two-byte character wraps whole", dbcs5, "あいうえお", "あいうえおか", 12, "あいうえお\r\nか", 14},
      {"caret never between CR and LF", bytes5, "ab", "ab\r\nc", 3, "ab\r\nc", 4},
  };
  for (const FilterCase& c : cases) {
    DWORD sel = 0;
    EXPECT_EQ(RunFilter(c, &sel), c.expected) << c.name;
    EXPECT_EQ(sel, c.expectedSel) << c.name;
  }
}

TEST(TextEdit, SettingAValueWithTooManyLinesCutsIt) {
  // One line is allowed and the fourth number marks a value being set, not typed. Such a text is
  // cut after its first line break instead of being undone.
  TEXTFILTER f = {5, 1, 0, 1, 0};
  std::string text = "abc\r\ndef";
  DWORD s = 0, e = 0;
  EXPECT_EQ(FilterEditText(f, text, &text, &s, &e, 0, 0), 0);
  EXPECT_EQ(text, "abc\r\n");
}

TEST(TextEdit, CharacterCounts) {
  EXPECT_EQ(CountTextChars("あいうえお"), 5);
  EXPECT_EQ(CountTextChars("あ\r\nい"), 3);  // CR LF counts 1
  // A lone LF adds nothing to the count.
  EXPECT_EQ(CountTextChars("ab\n"), 2);
  EXPECT_EQ(CountTextChars("\x82"), 1);  // a lead byte without its trail
  EXPECT_EQ(IsDbcsPair("あ"), 1);
  // 0x0A cannot be the second byte of a Shift_JIS character, so a line feed after a lead byte is
  // not swallowed into a pair.
  EXPECT_EQ(IsDbcsPair("\x82\x0A"), 0);
}

TEST(TextEdit, BoundEditFiltersTypingAndMovesTheValue) {
  cProbeDlg<50> dlg(IDD_TEST_PROBE, 0, nullptr);
  cString value("abcd");
  CTRL_TEXT_CLASS text;
  dlg.onInit = [&](cProbeDlg<50>* d) {
    TEXTSETUP setup = {IDC_TEST_TEXT, &value, 100, 5, 2, 0, {0, 0, 0, 0}};
    text.Attach(d, &setup);
    d->AddControl(&text);
  };
  int (*savedBackspace)() = CTRL_TEXT_CLASS::s_lpfnBackspaceHeld;
  // Replaces the real key state, so a key held on the machine cannot turn these insertions into
  // backspaces.
  CTRL_TEXT_CLASS::s_lpfnBackspaceHeld = [] { return 0; };
  dlg.Create(0, 1);
  HWND hEdit = GetDlgItem(dlg.GetHwnd(), IDC_TEST_TEXT);
  char buf[64];
  GetWindowTextA(hEdit, buf, sizeof buf);
  EXPECT_STREQ(buf, "abcd");
  // Typing at the end: the edit's own EN_UPDATE reaches the filter through the dialog.
  for (const char* typed : {"e", "f"}) {
    // A position past the end puts the caret at the end of the text, so each string is appended.
    SendMessageA(hEdit, EM_SETSEL, 100, 100);
    SendMessageA(hEdit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(typed));
  }
  GetWindowTextA(hEdit, buf, sizeof buf);
  EXPECT_STREQ(buf, "abcde\r\nf");
  SendMessageA(hEdit, EM_SETSEL, 100, 100);
  SendMessageA(hEdit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\r\n"));
  GetWindowTextA(hEdit, buf, sizeof buf);
  EXPECT_STREQ(buf, "abcde\r\nf");  // a third line is refused
  EXPECT_STREQ(value.GetStr(), "abcd");  // the bound text changes only on CtrlToData
  dlg.ControlsToData();
  EXPECT_STREQ(value.GetStr(), "abcde\r\nf");
  text.SetValue("xy");
  GetWindowTextA(hEdit, buf, sizeof buf);
  EXPECT_STREQ(buf, "xy");
  CTRL_TEXT_CLASS::s_lpfnBackspaceHeld = savedBackspace;
  dlg.Close(0);
}

TEST(TextEdit, SetupDefaultsAndTheShortForm) {
  cProbeDlg<51> dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.Create(0, 0);
  cString value;
  CTRL_TEXT_CLASS text;
  TEXTSETUP zero = {IDC_TEST_TEXT, &value, 0, 0, 0, 0, {0, 0, 0, 0}};
  text.Attach(&dlg, &zero);
  // A maximum of 0 in the setup gives the default limit of 4096.
  EXPECT_EQ(text.ReadLimit(), 4096);
  TEXTSETUP shortForm;
  shortForm.Set(IDC_TEST_EDIT, &value, 8, 1);
  // The short form takes 8 as the line length, allows one line and sets the maximum one higher, to
  // 9.
  EXPECT_EQ(shortForm.nMax, 9);
  EXPECT_EQ(shortForm.nLineLen, 8);
  EXPECT_EQ(shortForm.nLineCount, 1);
  CTRL_TEXT_CLASS dbcs;
  dbcs.Attach(&dlg, &shortForm);
  // In double-byte mode the limit is in bytes: 8 characters of two bytes plus one give 17.
  EXPECT_EQ(dbcs.ReadLimit(), 17);
  dlg.Close(0);
}

TEST(TextEdit, UndoneChangePutsBackTheSelectionReadAtThatChange) {
  cProbeDlg<52> dlg(IDD_TEST_PROBE, 0, nullptr);
  cString value("abcdef");
  CTRL_TEXT_CLASS text;
  dlg.onInit = [&](cProbeDlg<52>* d) {
    TEXTSETUP setup = {IDC_TEST_TEXT, &value, 100, 20, 1, 0, {0, 0, 0, 0}};
    text.Attach(d, &setup);
    d->AddControl(&text);
  };
  int (*savedBackspace)() = CTRL_TEXT_CLASS::s_lpfnBackspaceHeld;
  CTRL_TEXT_CLASS::s_lpfnBackspaceHeld = [] { return 0; };
  dlg.Create(0, 1);
  HWND hEdit = GetDlgItem(dlg.GetHwnd(), IDC_TEST_TEXT);
  SendMessageA(hEdit, EM_SETSEL, 6, 6);
  SendMessageA(hEdit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("g"));  // a filter run with the caret at 7
  SendMessageA(hEdit, EM_SETSEL, 2, 2);  // the caret moves without typing
  SendMessageA(hEdit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\r\n"));  // a second line: undone
  char buf[64];
  GetWindowTextA(hEdit, buf, sizeof buf);
  EXPECT_STREQ(buf, "abcdefg");
  DWORD start = 0, end = 0;
  SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // The break was inserted at 2, so the caret stood at 2 + 2 = 4 when the filter read it. A
  // selection remembered from the earlier run would give 7.
  EXPECT_EQ(start, 4u);
  EXPECT_EQ(end, 4u);
  CTRL_TEXT_CLASS::s_lpfnBackspaceHeld = savedBackspace;
  dlg.Close(0);
}

namespace {
enum eInput { TYPED, PASTED, SET_FROM_FILE_NAME, SHOWN_FROM_FILE };
const char* const kInputNames[] = {"typed", "pasted", "set from a file name", "shown as a file stored it"};

void TypeInto(HWND hEdit, const std::string& text) {
  for (const char* p = text.c_str(); *p;) {
    // Steps by whole characters, since sending the two bytes of one separately would run the
    // filter on half a character.
    const char* next = SjisNext(p);
    const std::string one(p, next);  // a two-byte character comes whole, as the input method gives it
    SendMessageA(hEdit, EM_SETSEL, 0x7FFF, 0x7FFF);
    SendMessageA(hEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(one.c_str()));
    p = next;
  }
}

void PasteInto(HWND hEdit, const std::string& text) {
  ASSERT_TRUE(OpenClipboard(hEdit));
  EmptyClipboard();
  // The extra byte is for the terminator that CF_TEXT needs. Once SetClipboardData succeeds the
  // system owns the block, so it is not freed here.
  HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  ASSERT_NE(hMem, nullptr);
  memcpy(GlobalLock(hMem), text.c_str(), text.size() + 1);
  GlobalUnlock(hMem);
  SetClipboardData(CF_TEXT, hMem);
  CloseClipboard();
  SendMessageA(hEdit, EM_SETSEL, 0x7FFF, 0x7FFF);
  SendMessageA(hEdit, WM_PASTE, 0, 0);
}

// Walks from the start because a byte's role depends on the pairs before it: the second byte of メ
// lies in the lead byte range, so looking at the last byte alone would report a whole character as
// half. An empty string gives false.
bool EndsInHalfACharacter(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    if (IsDbcsPair(s.c_str() + i)) {
      i += 2;
      continue;
    }
    if (i + 1 == s.size() && IsSjisLeadByte(static_cast<unsigned char>(s[i]))) return true;
    ++i;
  }
  return false;
}

std::string Repeat(const char* lpText, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += lpText;
  return s;
}
}  // namespace

TEST(TextEdit, AFieldTakesWholeCharactersUpToItsLimitHoweverTheTextComes) {
  // strStored is expected for each way of input, unless lpPasted is set and the text was pasted.
  // In the 64-byte rows 63 + 2 = 65 is one too many, while 62 + 2 = 64 just fits. In the last row
  // 11 + 2 = 13 characters pass the limit of 12: typing loses only the last one, a paste is undone
  // to the empty field.
  const struct {
    const char* lpField;
    int nMax, bDoubleByte;
    std::string strInput, strStored;
    const char* lpPasted = nullptr;  // stored after a paste, when that differs
  } cases[] = {
      // "a" and ten two-byte characters are 21 bytes: the tenth does not fit whole.
      {"name, 20 bytes", 20, 0, "a" + Repeat("ア", 10), "a" + Repeat("ア", 9)},
      {"name, 20 bytes", 20, 0, "ab" + Repeat("ア", 9), "ab" + Repeat("ア", 9)},
      {"name, 20 bytes", 20, 0, Repeat("メ", 11), Repeat("メ", 10)},  // メ's second byte is a lead byte too
      {"name, 20 bytes", 20, 0, Repeat("x", 25), Repeat("x", 20)},
      {"System.ini key, 64 bytes", 64, 0, Repeat("k", 63) + "ソ", Repeat("k", 63)},
      {"System.ini key, 64 bytes", 64, 0, Repeat("k", 62) + "ソ", Repeat("k", 62) + "ソ"},
      {"double-byte name, 12 characters", 12, 1, "a" + Repeat("ア", 12), "a" + Repeat("ア", 11)},
      {"double-byte name, 12 characters", 12, 1, Repeat("ア", 12), Repeat("ア", 12)},
      // A paste past the characters is a change that makes a second line: undone whole.
      {"double-byte name, 12 characters", 12, 1, "abcdefghijkアイ", "abcdefghijkア", ""},
  };
  int (*savedBackspace)() = CTRL_TEXT_CLASS::s_lpfnBackspaceHeld;
  CTRL_TEXT_CLASS::s_lpfnBackspaceHeld = [] { return 0; };
  for (const auto& c : cases) {
    for (int input : {TYPED, PASTED, SET_FROM_FILE_NAME, SHOWN_FROM_FILE}) {
      SCOPED_TRACE(std::string(c.lpField) + ", " + kInputNames[input] + ": " + c.strInput);
      // A new dialog and value for each input, so every run starts with an empty field.
      cProbeDlg<53> dlg(IDD_TEST_PROBE, 0, nullptr);
      cString value;
      CTRL_TEXT_CLASS text;
      dlg.onInit = [&](cProbeDlg<53>* d) {
        TEXTSETUP setup;
        setup.Set(IDC_TEST_EDIT, &value, c.nMax, c.bDoubleByte);
        text.Attach(d, &setup);
        d->AddControl(&text);
      };
      dlg.Create(0, 1);
      HWND hEdit = GetDlgItem(dlg.GetHwnd(), IDC_TEST_EDIT);
      if (input == TYPED) TypeInto(hEdit, c.strInput);
      if (input == PASTED) PasteInto(hEdit, c.strInput);
      if (input == SET_FROM_FILE_NAME) text.SetValue(cString(c.strInput.c_str()));
      if (input == SHOWN_FROM_FILE) {
        // This way goes through the bound value and the dialog, while the one above sets the
        // control directly.
        value.Set(c.strInput.c_str());
        dlg.DataToControls();
      }
      dlg.ControlsToData();
      EXPECT_EQ(std::string(value.GetStr()), input == PASTED && c.lpPasted ? c.lpPasted : c.strStored);
      EXPECT_FALSE(EndsInHalfACharacter(value.GetStr()));
      dlg.Close(0);
    }
  }
  CTRL_TEXT_CLASS::s_lpfnBackspaceHeld = savedBackspace;
}

TEST(TextEdit, ANameStoredEndingInHalfACharacterIsKeptUntilEdited) {
  // An older file's name: nine two-byte characters and the first byte of a tenth.
  const std::string stored = "a" + Repeat("ア", 9) + "\x83";
  cProbeDlg<54> dlg(IDD_TEST_PROBE, 0, nullptr);
  cString value(stored.c_str());
  CTRL_TEXT_CLASS text;
  dlg.onInit = [&](cProbeDlg<54>* d) {
    TEXTSETUP setup;
    setup.Set(IDC_TEST_EDIT, &value, 20, 0);
    text.Attach(d, &setup);
    d->AddControl(&text);
  };
  dlg.Create(0, 1);
  HWND hEdit = GetDlgItem(dlg.GetHwnd(), IDC_TEST_EDIT);
  char shown[64] = "";
  GetWindowTextA(hEdit, shown, sizeof shown);
  // The lone lead byte at the end is left out of the comparison; just the 19 bytes before it must
  // be shown unchanged.
  EXPECT_EQ(std::string(shown).substr(0, stored.size() - 1), stored.substr(0, stored.size() - 1));
  dlg.ControlsToData();
  // The text is 1 + 18 + 1 = 20 bytes, exactly the field's limit, so the half character is not
  // lost to the length.
  EXPECT_EQ(std::string(value.GetStr()), stored);
  EXPECT_TRUE(EndsInHalfACharacter(stored));
  // Shown again (another element and back), still unedited.
  dlg.DataToControls();
  dlg.ControlsToData();
  EXPECT_EQ(std::string(value.GetStr()), stored);
  // Edited: what the field then holds, in whole characters.
  SendMessageA(hEdit, EM_SETSEL, 0, 1);
  // Replaces the "a" by one byte, so the length stays the same and it is the edit itself that ends
  // the keeping of the stored bytes.
  SendMessageA(hEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("b"));
  dlg.ControlsToData();
  cString now;
  text.GetValue(&now);
  EXPECT_EQ(std::string(value.GetStr()), now.GetStr());
  // 19 bytes are the "b" and nine two-byte characters. What follows them is checked only for not
  // being half a character.
  EXPECT_EQ(std::string(value.GetStr()).substr(0, 19), "b" + Repeat("ア", 9));
  EXPECT_FALSE(EndsInHalfACharacter(value.GetStr()));
  dlg.Close(0);
}
