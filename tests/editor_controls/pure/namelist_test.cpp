/*
 * Checks with tables of inputs and wanted results how numbered name rows are built, how a stepped
 * index wraps, how formatted text is appended and how a command message is matched to a control.
 * The row tests use generated names, so the text of a row tells which element it came from. No
 * window is needed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/controls/pure/namelist.h"
#include "editor/controls/pure/strprintf.h"

namespace {
struct NAMED {
  cString m_strName;
};

// Element i is named after its own index, so "003 n2" shows at once that the printed number and
// the element differ by an offset.
cCheckedVector<NAMED> Named(int n) {
  cCheckedVector<NAMED> v(n);
  for (int i = 0; i < n; ++i) v.At(i).m_strName.Format("n%d", i);
  return v;
}

std::vector<std::string> Rows(const cNameList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Size(); ++i) out.push_back(list.At(i).GetStr());
  return out;
}
}  // namespace

// Row r shows element r + 1, so 1001 elements give 1000 rows. Three digits is a minimum width: the
// last row reads "1000 n1000", uncut.
TEST(MakeNameList, PaletteShapeSkipsElementZeroAndWidensPastThreeDigits) {
  struct {
    int nSize;
    int nRows;
    std::vector<std::pair<int, std::string>> probes;  // row, text
  } cases[] = {
      {0, 0, {}},
      {1, 0, {}},
      {10, 9, {{0, "001 n1"}, {8, "009 n9"}}},
      {1001, 1000, {{0, "001 n1"}, {998, "999 n999"}, {999, "1000 n1000"}}},
  };
  for (const auto& c : cases) {
    cNameList list(3);  // what an earlier fill left goes
    MakeNameList(&list, Named(c.nSize));
    ASSERT_EQ(list.Size(), c.nRows) << c.nSize;
    for (const auto& p : c.probes) EXPECT_STREQ(list.At(p.first).GetStr(), p.second.c_str()) << c.nSize;
  }
}

// lpFirst takes the place of element nFirst: with 4 elements and nFirst 2, the text is followed by
// element 3 alone. The offset changes the printed number, not the element. With 2 elements and
// nFirst 2 the list stays empty, without even the first text.
TEST(MakeNameList, DatabaseShapeWithFirstRowTextDigitsAndOffset) {
  struct {
    const char* lpName;
    int nSize;
    const char* lpFirst;
    int nFirst, nDigits, nOffset;
    std::vector<std::string> rows;
  } cases[] = {
      {"none row, two digits", 3, "なし", 0, 2, 0, {"なし", "01 n1", "02 n2"}},
      {"none row, three digits", 3, "なし", 0, 3, 0, {"なし", "001 n1", "002 n2"}},
      {"numbered from one", 3, nullptr, 0, 3, 1, {"001 n0", "002 n1", "003 n2"}},
      {"first index past the start", 4, "BGMの停止", 2, 2, 0, {"BGMの停止", "03 n3"}},
      {"too short", 2, "なし", 2, 2, 0, {}},
  };
  for (const auto& c : cases) {
    cNameList list(5);
    MakeNameList(&list, Named(c.nSize), c.lpFirst, c.nFirst, c.nDigits, c.nOffset);
    EXPECT_EQ(Rows(list), c.rows) << c.lpName;
  }
}

// The overshoot is not carried round: 8 + 5 in 1..9 gives 1, not 4, and 2 - 7 gives 9. The result
// is both returned and written back to v.
TEST(StepWrap, LandsOnTheOtherEndWhateverTheStep) {
  struct {
    int v, step, min, max, want;
  } cases[] = {{1, -1, 1, 9, 9}, {9, 1, 1, 9, 1}, {8, 5, 1, 9, 1}, {5, 2, 1, 9, 7}, {2, -7, 1, 9, 9}, {1, 0, 1, 1, 1}};
  for (const auto& c : cases) {
    int v = c.v;
    EXPECT_EQ(StepWrap(&v, c.step, c.min, c.max), c.want) << c.v << " " << c.step;
    EXPECT_EQ(v, c.want);
  }
}

TEST(StrPrintf, AppendsAndCutsALongPiece) {
  cString s("A");
  EXPECT_STREQ(StrPrintf(s, "%d", 5).GetStr(), "A5");
  // The call returns the string it appended to, which lets calls nest. 1.25 lies exactly between
  // two tenths and is expected as 1.2.
  StrPrintf(StrPrintf(s, " %s", "P-"), "%0.1f?", 1.25);
  EXPECT_STREQ(s.GetStr(), "A5 P-1.2?");

  // A name of 6000 bytes from a project file: the piece stops short of the buffer.
  const std::string longName(6000, 'x');
  cString t("head:");
  StrPrintf(t, "%s", longName.c_str());
  const std::string got = t.GetStr();
  // The limit applies to the appended piece, less one byte for the terminator; the five bytes
  // already in t come on top.
  EXPECT_EQ(got.size(), std::strlen("head:") + CSTRING_FORMAT_SIZE - 1);
  EXPECT_EQ(got.compare(0, 5, "head:"), 0);
  EXPECT_EQ(got.find_first_not_of('x', 5), std::string::npos);
}

TEST(CtrlCommand, MatchesTheIdAndTheNotificationOfItsKind) {
  struct NOPAGE {
    void Run() {}
  };
  // Packs a WM_COMMAND wParam: the control id in the low word, the notification code in the high
  // word.
  auto wp = [](unsigned id, unsigned code) { return static_cast<uintptr_t>((code << 16) | id); };
  struct {
    int nKind;
    uintptr_t wParam;
    int want;
  } cases[] = {
      {CMDKIND_EDITVALUE, wp(1030, 0x0400), 0},  // EN_UPDATE
      {CMDKIND_EDITVALUE, wp(1030, 0x0300), 1},
      {CMDKIND_TEXT, wp(1030, 0x0300), 1},
      {CMDKIND_CHECK, wp(1030, 0), 1},
      {CMDKIND_CHECK, wp(1031, 0), 0},  // another id
      {CMDKIND_BUTTON, wp(1030, 0), 1},
      {CMDKIND_BUTTON, wp(1030, 0x0300), 0},
      {CMDKIND_BITMAP, wp(1030, 0), 0},
      {CMDKIND_BITMAP, wp(1030, 1), 0},
      {CMDKIND_NONE, wp(1030, 0), 0},
      {CMDKIND_NONE, wp(1030, 1), 0},
      {CMDKIND_COMBO, wp(1030, 1), 1},
      {CMDKIND_COMBO, wp(1030, 0), 0},
      {CMDKIND_RECORDLIST, wp(1030, 1), 1},
      {0, wp(1030, 0), 0},
      {9, wp(1030, 0), 0},
  };
  for (const auto& c : cases) {
    CTRLCOMMAND<NOPAGE> cmd = {c.nKind, 1030, &NOPAGE::Run};
    EXPECT_EQ(cmd.Match(c.wParam), c.want) << c.nKind << " " << std::hex << c.wParam;
  }
}
