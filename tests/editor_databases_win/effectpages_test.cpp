// The effect pages in a property sheet: the frame list with its dialog, the kind update
// of the character and screen effects, and the colour sample.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win/dib.h"
#include "editor/controls/listresid.h"
#include "editor/databases/effectpages.h"
#include "editor/databases/effectresid.h"
#include "tests/editor_databases_win/onepagesheet.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {

// In parameter order: entry i is the edit field of m_nParam[i]. Params and Enabled both walk this
// array, so their results line up with Stored.
const WORD kParamIds[EFFECT_PARAMS] = {IDC_KIND_PARAM1, IDC_KIND_PARAM2, IDC_KIND_PARAM3, IDC_KIND_PARAM4,
                                       IDC_KIND_PARAM5};

// The list must hold at least EFFECT_PARAMS values, since at() throws on a shorter one; extra
// values are ignored.
template <class T>
T KindEffect(const char* name, int kind, std::vector<int> params) {
  T e;
  e.m_strName = name;
  e.m_nKind = kind;
  for (int i = 0; i < EFFECT_PARAMS; ++i) e.m_nParam[i] = params.at(i);
  return e;
}

// Reads the text on the screen and not the record, so a test can tell a wrongly shown value from a
// wrongly stored one by comparing with Stored.
std::vector<std::string> Params(HWND h) {
  std::vector<std::string> out;
  for (WORD id : kParamIds) out.push_back(Text(h, id));
  return out;
}

// IsWindowEnabled promises only a nonzero value, so it is turned into 1 or 0 to compare with plain
// lists.
std::vector<int> Enabled(HWND h) {
  std::vector<int> out;
  for (WORD id : kParamIds) out.push_back(IsWindowEnabled(GetDlgItem(h, id)) ? 1 : 0);
  return out;
}

std::vector<int> Stored(const cEdKindEffect& e) { return std::vector<int>(e.m_nParam, e.m_nParam + EFFECT_PARAMS); }

// Database: element 0 unlisted, "A" kind 1, "B" kind 5.
cCheckedVector<cEdCharaEffect> CharaDatabase() {
  // The vector starts with one default element, which puts "A" at index 1 and "B" at index 2. List
  // rows count from 0, so row 0 is element 1 in the tests below.
  cCheckedVector<cEdCharaEffect> db(1);
  db.push_back(KindEffect<cEdCharaEffect>("A", 1, {5, 0, 32, 0, 0}));
  db.push_back(KindEffect<cEdCharaEffect>("B", 5, {7, 3, 30, 9, 3}));
  return db;
}

// Gives cell and time of each frame in order, so one comparison covers the values, the count and
// the sequence.
std::vector<std::pair<int, int>> FramesOf(const cEdEffect& e) {
  std::vector<std::pair<int, int>> out;
  for (const cEdEffectFrame& f : e.m_vFrame) out.push_back({f.m_nFrame, f.m_nTime});
  return out;
}

}  // namespace

// The steps share one page, and each starts from the frames the step before it left, so their
// order in the table matters.
TEST(EffectPageTest, FrameDialogCancelLeavesTheFramesAndOkStoresThem) {
  cCheckedVector<cEdEffect> db(2);
  db.At(1).m_strName = "Fire";
  db.At(1).m_vFrame.assign(2, cEdEffectFrame());
  db.At(1).m_vFrame.At(0).m_nFrame = 3;
  db.At(1).m_vFrame.At(1).m_nFrame = 4;
  cEffectPage page(&db, nullptr, 2, nullptr);
  cOnePageSheet sheet(&page);
  HWND h = page.GetHwnd();
  ASSERT_NE(nullptr, h);
  // The expected last row is taken from the list itself: this fixes the two frame rows and the
  // total of three, but not the text of the end row. Only the cells were set above, so the 1 in
  // "3-1" is the frame's default time.
  EXPECT_EQ((std::vector<std::string>{"3-1", "4-1", Rows(h, IDC_EFFECT_FRAMES).back()}), Rows(h, IDC_EFFECT_FRAMES));
  struct Step {
    WORD button;
    const char* cell;
    bool ok;
    std::vector<std::pair<int, int>> after;
  };
  // The two cancelled steps must leave 3 and 4 alone. The inserted 9 then goes in front of the 3,
  // and the last step edits that 3: 700 is above the dialog's limit and is stored as 640.
  const std::vector<Step> steps = {
      {IDC_EFFECT_INSERT, "9", false, {{3, 1}, {4, 1}}},
      {IDC_EFFECT_EDIT, "9", false, {{3, 1}, {4, 1}}},
      {IDC_EFFECT_INSERT, "9", true, {{9, 1}, {3, 1}, {4, 1}}},
      {IDC_EFFECT_EDIT, "700", true, {{9, 1}, {640, 1}, {4, 1}}},  // the row after the insert is current
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.button << " " << s.cell << (s.ok ? " OK" : " Cancel"));
    // FrameDlg gives null until the dialog exists, and that is how the helper knows when to run
    // the second function. It must be in place before the click, which returns only after the
    // dialog has closed.
    cWhenOpen when([&] { return page.FrameDlg() ? page.FrameDlg()->GetHwnd() : nullptr; },
                   [&](HWND w) {
                     Paste(w, IDC_EFFECT_FRAME_CELL, s.cell);
                     Click(w, s.ok ? IDC_OK : IDC_CANCEL);
                   });
    Click(h, s.button);
    ASSERT_TRUE(when.Ran());
    EXPECT_EQ(s.after, FramesOf(page.Work().At(1))) << "the working copy holds what the list shows";
    EXPECT_EQ(s.after, FramesOf(page.Buffer()));
  }
  EXPECT_EQ(2, db.At(1).m_vFrame.Size()) << "the database waits for the apply";
  // Up to here the database still has its two frames; the apply brings over the three of the
  // working copy, 9, 640 and 4.
  page.ApplyToDatabase();
  EXPECT_EQ(FramesOf(page.Work().At(1)), FramesOf(db.At(1)));
}

TEST(EffectPageTest, NameFollowsTheFileWhenAsked) {
  cCheckedVector<cEdEffect> db(2);
  db.At(1).m_strName = "Old";
  cEffectPage page(&db, nullptr, 2, nullptr);
  cOnePageSheet sheet(&page);
  HWND h = page.GetHwnd();
  // With the box checked the name is derived from the path, so its field is closed to typing.
  SetCheck(h, IDC_DB_SAMEASFILE, 1);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_DB_NAME)));
  Paste(h, IDC_DB_PATH, "bmp\\effect\\Spark");  // no extension: the name stays
  EXPECT_EQ("Old", Text(h, IDC_DB_NAME));
  // The name is what stands between the last backslash and the extension: "bmp\effect\Spark.bmp"
  // gives "Spark". Name and path both reach the working copy without an apply.
  Paste(h, IDC_DB_PATH, "bmp\\effect\\Spark.bmp");
  EXPECT_EQ("Spark", Text(h, IDC_DB_NAME));
  EXPECT_EQ("Spark", std::string(page.Work().At(1).m_strName.GetStr()));
  EXPECT_EQ("bmp\\effect\\Spark.bmp", std::string(page.Work().At(1).m_strFile.GetStr()));
}

// Opening a page must show the stored values as they are; only a change of kind may replace them.
// Element "A" has kind 1, which uses three parameters, so the last two fields are disabled.
TEST(CharaEffectPageTest, KindOneToColourChangeSetsItsDefaultsAndShowsTheSample) {
  cCheckedVector<cEdCharaEffect> db = CharaDatabase();
  cCharaEffectPage page(&db, nullptr, 2, nullptr);
  cOnePageSheet sheet(&page);
  HWND h = page.GetHwnd();
  EXPECT_EQ((std::vector<std::string>{"5", "0", "32", "0", "0"}), Params(h)) << "opening applies no defaults";
  EXPECT_EQ((std::vector<int>{1, 1, 1, 0, 0}), Enabled(h));
  EXPECT_EQ("実行時間(1/10s)", Text(h, IDC_KIND_LABEL1));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_KIND_SAMPLE)));

  // Combo items count from 0 and kinds from 1, so item 12 is stored as kind 13. The old 5, 0 and
  // 32 all give way to the new kind's defaults.
  ChooseItem(h, IDC_KIND_COMBO, 12);  // 色変化
  EXPECT_EQ((std::vector<std::string>{"10", "1", "1", "16", "0"}), Params(h));
  EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 0}), Enabled(h));
  EXPECT_EQ("色", Text(h, IDC_KIND_LABEL4));
  EXPECT_EQ("", Text(h, IDC_KIND_LABEL5));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(h, IDC_KIND_SAMPLE)));
  EXPECT_EQ(13, page.Work().At(1).m_nKind);
  EXPECT_EQ((std::vector<int>{10, 1, 1, 16, 0}), Stored(page.Work().At(1)));
  EXPECT_EQ(1, db.At(1).m_nKind) << "the database waits for the apply";
}

// The page compares a kind chosen in the combo with the one it remembers, not with the kind of the
// current element. It remembers 7 from opening on the first element, and selecting the second, of
// kind 13, does not change that.
TEST(CharaEffectPageTest, ReselectingKeepsTheRememberedKindAndTheStoredValues) {
  cCheckedVector<cEdCharaEffect> db = CharaDatabase();
  db.At(1) = KindEffect<cEdCharaEffect>("A", 7, {10, 0, 1440, 0, 0});  // 回転A: 0..9999
  db.At(2) = KindEffect<cEdCharaEffect>("B", 13, {10, 2, 3, 40, 0});   // 色変化: 1..4
  cCharaEffectPage page(&db, nullptr, 2, nullptr);
  cOnePageSheet sheet(&page);
  HWND h = page.GetHwnd();
  EXPECT_EQ(7, page.RememberedKind());
  SelectRows(h, IDC_DB_LIST_CHARAEFFECT, {1}, 1);
  EXPECT_EQ((std::vector<std::string>{"10", "2", "3", "40", "0"}), Params(h));
  EXPECT_EQ(7, page.RememberedKind()) << "selecting an element remembers nothing";
  // Back to the first: its 1440 is loaded through the widened ranges, not clamped to 4.
  SelectRows(h, IDC_DB_LIST_CHARAEFFECT, {0}, 0);
  EXPECT_EQ((std::vector<std::string>{"10", "0", "1440", "0", "0"}), Params(h));
  EXPECT_EQ((std::vector<int>{10, 0, 1440, 0, 0}), Stored(page.Work().At(1)));
  EXPECT_EQ(9999, page.Param(2).GetMax());
  // On the second element choosing kind 7, the remembered one, brings no defaults: the
  // values are only held to kind 7's ranges.
  SelectRows(h, IDC_DB_LIST_CHARAEFFECT, {1}, 1);
  // Item 6 is kind 7. The 10, 2 and 3 fit its ranges and stay, while the fourth value, 40, is cut
  // to 0. Had defaults been applied, the 2 and 3 would not be expected to survive.
  ChooseItem(h, IDC_KIND_COMBO, 6);
  EXPECT_EQ((std::vector<std::string>{"10", "2", "3", "0", "0"}), Params(h));
  EXPECT_EQ(7, page.Work().At(2).m_nKind);
  EXPECT_EQ(2, page.Work().At(2).m_nParam[1]);
}

TEST(CharaEffectPageTest, PasteReloadsLabelsForTheNewCurrentElement) {
  cCheckedVector<cEdCharaEffect> db = CharaDatabase();
  cCharaEffectPage page(&db, nullptr, 2, nullptr);
  cOnePageSheet sheet(&page);
  HWND h = page.GetHwnd();
  SelectRows(h, IDC_DB_LIST_CHARAEFFECT, {1}, 1);  // "B", kind 5: five labels
  // The menu command carries an id but no window, so the list is given the focus before the copy
  // and again before the paste.
  SetFocus(GetDlgItem(h, IDC_DB_LIST_CHARAEFFECT));
  SendMessageA(h, WM_COMMAND, MAKEWPARAM(ID_LIST1_MENU_COPY, 0), 0);
  SelectRows(h, IDC_DB_LIST_CHARAEFFECT, {0}, 0);  // "A", kind 1: three labels
  EXPECT_EQ((std::vector<int>{1, 1, 1, 0, 0}), Enabled(h));
  SetFocus(GetDlgItem(h, IDC_DB_LIST_CHARAEFFECT));
  SendMessageA(h, WM_COMMAND, MAKEWPARAM(ID_LIST1_MENU_PASTE, 0), 0);
  // Two elements and the unlisted one make three, and the paste adds a fourth. It lands at index
  // 1, where "A" was current, so the fields must change from three enabled to five.
  ASSERT_EQ(4, page.Work().Size());
  EXPECT_EQ("B", std::string(page.Work().At(1).m_strName.GetStr()));
  EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 1}), Enabled(h)) << "the pasted element's kind shows";
  EXPECT_EQ("波の粗さ(dot)", Text(h, IDC_KIND_LABEL5));
  EXPECT_EQ((std::vector<std::string>{"7", "3", "30", "9", "3"}), Params(h));
}

TEST(CharaEffectPageTest, ColourSampleIndexIsHeldInsideTheColourTable) {
  ASSERT_TRUE(LoadDibPalette(SamplePath("bmp/plt/Palette.bmp").c_str()));
  const RGBQUAD* palette = GetDibPalette();
  ASSERT_NE(nullptr, palette);
  cCheckedVector<cEdCharaEffect> db = CharaDatabase();
  db.At(1) = KindEffect<cEdCharaEffect>("C", 13, {10, 1, 1, 40, 0});
  cCharaEffectPage page(&db, nullptr, 2, nullptr);
  cOnePageSheet sheet(&page);
  HWND h = page.GetHwnd();
  // The shown value as the reselect step may leave it for a moment: the wide range.
  page.WidenParamRanges();
  struct Case {
    const char* shown;
    int colour;
  };
  // The index is held to 0..255: 40 and 207 pass unchanged, 256 and 9999 become 255, and -9999
  // becomes 0.
  for (const Case& c : std::vector<Case>{{"40", 40}, {"207", 207}, {"9999", 255}, {"-9999", 0}, {"256", 255}}) {
    SCOPED_TRACE(c.shown);
    SetDlgItemTextA(h, IDC_KIND_PARAM4, c.shown);
    // Makes sure the field kept the text as given. If the field had clamped it, the limit applied
    // by the painting would go untested.
    ASSERT_EQ(c.shown, Text(h, IDC_KIND_PARAM4));
    // Called directly so that the canvas is redrawn for this value before its pixels are read.
    page.OnPaint();
    const BYTE* px = page.Sample().Canvas().GetBits();
    ASSERT_NE(nullptr, px);
    // Pixels of a DIB are stored blue, green, red, hence the order of the palette members. The
    // first pixel is enough, as the sample is a single colour.
    EXPECT_EQ((std::vector<int>{palette[c.colour].rgbBlue, palette[c.colour].rgbGreen, palette[c.colour].rgbRed}),
              (std::vector<int>{px[0], px[1], px[2]}));
  }
}

TEST(ScrEffectPageTest, NegativeParametersShowAsStoredAndDefaultsFollowTheKind) {
  cCheckedVector<cEdScrEffect> db(1);
  db.push_back(KindEffect<cEdScrEffect>("Move", 1, {10, -100, -50, 640, -480}));
  db.push_back(KindEffect<cEdScrEffect>("Shake", 2, {5, 1, 1, 1, 1}));
  cScrEffectPage page(&db, nullptr, 2, nullptr);
  cOnePageSheet sheet(&page);
  HWND h = page.GetHwnd();
  EXPECT_EQ((std::vector<std::string>{"10", "-100", "-50", "640", "-480"}), Params(h));
  EXPECT_EQ("開始座標X(dot)", Text(h, IDC_KIND_LABEL2));
  EXPECT_EQ(nullptr, GetDlgItem(h, IDC_KIND_SAMPLE)) << "the screen page has no colour sample";
  // A change in the combo brings the new kind's defaults.
  ChooseItem(h, IDC_KIND_COMBO, 0);
  ChooseItem(h, IDC_KIND_COMBO, 12);  // モザイク
  EXPECT_EQ(13, page.Work().At(1).m_nKind);
  // The notes are indexed by combo item, one less than the kind, while the defaults below are
  // indexed by the kind itself.
  EXPECT_EQ(std::string(ScrEffectNote[12].GetStr()), Text(h, IDC_KIND_NOTE));
  std::vector<std::string> want;
  // Each kind has EFFECT_PARAMS entries in a row, so with five parameters kind 13 uses entries 65
  // to 69.
  for (int i = 0; i < EFFECT_PARAMS; ++i) want.push_back(std::to_string(ScrEffectParamDef[13 * EFFECT_PARAMS + i].nDefault));
  EXPECT_EQ(want, Params(h));
}
