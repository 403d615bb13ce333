/*
 * Checks the rules behind the settings dialogs: the memory a changed undo count needs, when that
 * change is applied or refused, and which controls on the system pages are enabled. The undo tests
 * swap in a fake source of free memory, so each case picks its own amount. The page tests feed box
 * states to a rule function and look up the returned list by control id, where a missing entry
 * means the rule has no say. The last tests check the id tables themselves, since a repeated id
 * would let one rule hit two controls.
 */
#include "editor/core/settingrules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

unsigned long long g_settingFree = 0;
unsigned long long SettingFreeBytes() { return g_settingFree; }

// Makes the reported free memory n bytes for as long as the object lives. The number sits in a
// global that the destructor leaves as it is, so scopes follow one another and are not nested.
class SettingFreeScope {
 public:
  explicit SettingFreeScope(unsigned long long n) {
    g_settingFree = n;
    // The setter returns the source it replaces, which the destructor puts back.
    m_old = SetFreeMemorySource(SettingFreeBytes);
  }
  ~SettingFreeScope() { SetFreeMemorySource(m_old); }

 private:
  FREEMEMORYSOURCE m_old;
};

// Expects each listed control with that state; -1: the list leaves it alone.
void ExpectEnables(const CTRLENABLES& list, std::initializer_list<std::pair<int, int>> want) {
  for (const auto& w : want) {
    const CTRLENABLE* e = FindEnable(list, w.first);
    if (w.second < 0) {
      EXPECT_EQ(e, nullptr) << "id " << w.first;
    } else {
      // A fatal check, because the next line reads through e. It leaves only this helper: the
      // remaining pairs of the call are skipped and the calling test goes on.
      ASSERT_NE(e, nullptr) << "id " << w.first;
      EXPECT_EQ(e->bEnable, w.second) << "id " << w.first;
    }
  }
}

// The need is two snapshots for each added step. Nine steps at 512x512 give 18 * 595853312 =
// 10725359616 bytes, more than a 32-bit value can hold. With no added steps, or fewer, the need is
// 0.
TEST(UndoCountNeed, TwiceTheStepsIn64Bits) {
  struct {
    int w, h, d;
    unsigned long long need;
  } cases[] = {
      {512, 512, 1, 2ull * 595853312ull},
      {512, 512, 9, 18ull * 595853312ull},  // ~10.7 GB: past 32 bits
      {500, 512, 1, 2ull * 595853312ull},   // the pitch, not the width
      {20, 15, 2, 4ull * 1091040ull},
      {20, 15, 0, 0},
      {20, 15, -3, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(UndoCountNeed(c.w, c.h, c.d), c.need) << c.w << "x" << c.h << " +" << c.d;
}

class UndoCountRule : public ::testing::Test {
 protected:
  void SetUp() override {
    st.Init();
    ASSERT_TRUE(st.SetSize(512, 512, 0, 0));
  }
  // The stage had nOld with a history of that size, then the dialog stored nNew.
  int Change(int nOld, int nNew, unsigned long long free) {
    {
      // The old history is allocated with unlimited memory, so it really has nOld steps. This
      // scope must end before the tight one starts, or the setup itself would run short.
      SettingFreeScope big(~0ull);
      st.m_nUndoCount = nOld;
      es.AllocUndo(st);
    }
    SettingFreeScope mem(free);
    // The stage already holds the new count when the rule runs, so the old one has to be passed
    // separately.
    st.m_nUndoCount = nNew;
    return ApplyUndoCount(es, st, nOld);
  }
  cEdStage st;
  EditState es;
};

TEST_F(UndoCountRule, LargerCountNeedsMemoryASmallerOneAlwaysReallocates) {
  // Limits are written in snapshots of the fixture's stage size. Going from 2 to 5 adds 3 steps
  // and needs 6 snapshots, so 6 * step - 1 is one byte short and is refused.
  const unsigned long long step = cUndoHistory::GetSnapshotSize(512, 512);
  struct {
    int from, to;
    unsigned long long free;
    int result, count;
  } cases[] = {
      {2, 5, 6 * step - 1, UNDO_COUNT_REFUSED, 2},  // 3 more steps want 6 snapshots
      {0, 9, 18 * step - 1, UNDO_COUNT_REFUSED, 0},
      // Enough for the rule and for the history's own room of one working snapshot.
      {2, 5, 11 * step, UNDO_COUNT_REALLOCATED, 5},
      {5, 2, ~0ull, UNDO_COUNT_REALLOCATED, 2},
      // No memory at all: shrinking is not refused; the history then keeps what it can.
      {5, 2, 0, UNDO_COUNT_REALLOCATED, 0},
      {3, 3, 0, UNDO_COUNT_UNCHANGED, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_EQ(Change(c.from, c.to, c.free), c.result);
    // The rule writes the stage's count too: a refusal puts the old count back, and a reallocation
    // stores what the history could get, which is 0 when nothing is free.
    EXPECT_EQ(st.m_nUndoCount, c.count);
  }
}

TEST_F(UndoCountRule, RefusalKeepsTheHistoryAndAReallocationEmptiesIt) {
  ASSERT_EQ(Change(0, 3, ~0ull), UNDO_COUNT_REALLOCATED);
  // One stored step makes the difference visible: it survives the refusal below and is gone after
  // the reallocation.
  ASSERT_EQ(es.Undo.Push(LAYER_FLAG_ALL, st), 1);
  SettingFreeScope none(0);
  st.m_nUndoCount = 4;
  EXPECT_EQ(ApplyUndoCount(es, st, 3), UNDO_COUNT_REFUSED);
  EXPECT_EQ(es.Undo.Capacity(), 3);
  EXPECT_EQ(es.Undo.UndoCount(), 1);
  st.m_nUndoCount = 2;
  // The old count is still 3 here, because the refused change left the history at that capacity.
  // Shrinking to 2 passes even with nothing free.
  EXPECT_EQ(ApplyUndoCount(es, st, 3), UNDO_COUNT_REALLOCATED);
  EXPECT_EQ(es.Undo.UndoCount(), 0);
}

TEST(UndoCountRuleText, TheRefusalMessage) {
  EXPECT_STREQ(kUndoMemoryMessage, "メモリ不足により、「元に戻せる回数」が変更できませんでした！");
}

TEST(SysGeneralRules, EditsFollowTheirBoxes) {
  struct {
    int life, effect, score, speed;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}};
  for (const auto& c : cases) ExpectEnables(SysGeneralEnables(c.life, c.effect), {{1327, c.score}, {1329, c.speed}});
}

TEST(SysModeRules, InfiniteLivesSharingAndRankings) {
  // The first array holds the three "∞" boxes, and each lives edit is the inverse of its box: {1,
  // 0, 1} gives 0, 1, 0 for 1321, 1330 and 1337. The single flag rules 1356 and 1358, and the last
  // array rules the ranking columns.
  SYSMODEVALUES v = {{1, 0, 1}, 1, {0, 1, 0}};
  CTRLENABLES e = SysModeEnables(v);
  ExpectEnables(e, {{1321, 0}, {1330, 1}, {1337, 0}, {1356, 1}, {1358, 1}});
  for (int m = 0; m < 3; ++m)
    for (int id : kSysModeIds[m].nColumns) ExpectEnables(e, {{id, v.bRankingOn[m]}});
  // The ranking boxes and "∞" themselves are never ruled.
  ExpectEnables(e, {{1325, -1}, {1327, -1}, {1320, -1}});
  EXPECT_TRUE(SysModeClears(v).empty());

  v = {{0, 1, 0}, 0, {1, 0, 1}};
  e = SysModeEnables(v);
  ExpectEnables(e, {{1321, 1}, {1330, 0}, {1337, 1}, {1356, 0}, {1358, 0}, {1326, 1}, {1332, 0}, {1355, 1}});
  // With the sharing flag off, the two controls it disables are also reported for clearing, in
  // this order. With it on, the list is empty.
  EXPECT_EQ(SysModeClears(v), (std::vector<int>{1356, 1358}));
}

TEST(SysSoundRules, FormatRulesTheColourAndEachStockItsReset) {
  unsigned char stock[SYS_STOCK_ROWS] = {};
  // First, middle and last row, so a reset tied to a neighbouring row would show up.
  stock[0] = 1;
  stock[11] = 1;
  stock[24] = 1;
  struct {
    // Format 0 disables the colour controls and 1 enables them. For any other value, -1 included,
    // the list does not mention them.
    int format, colour;
  } cases[] = {{0, 0}, {1, 1}, {2, -1}, {-1, -1}};
  for (const auto& c : cases) {
    CTRLENABLES e = SysSoundEnables(c.format, stock);
    for (int id : kSysColourIds) ExpectEnables(e, {{id, c.colour}});
    for (int i = 0; i < SYS_STOCK_ROWS; ++i) {
      ExpectEnables(e, {{kSysStockIds[i].nReset, stock[i]}, {kSysStockIds[i].nStock, -1}});
    }
  }
}

TEST(SysMenuRules, StatusItemsAndMenuEntries) {
  struct {
    int item, show, symbol, symbolOn, textOn, digitsOn;
  } cases[] = {
      {1, 1, 1, 1, 0, 1},  // "スコア" with a symbol: no text, digits on
      {1, 1, 0, 1, 1, 1},
      {4, 0, 0, 0, 0, 0},  // "残り人数" hidden: all three off
      {4, 0, 1, 0, 0, 0},
      {2, 1, 0, 1, 1, -1},  // no digit count
  };
  for (const auto& c : cases) {
    int show[SYS_STATUS_ITEMS] = {}, symbol[SYS_STATUS_ITEMS] = {}, menu[SYS_MENU_ENTRIES] = {};
    show[c.item] = c.show;
    symbol[c.item] = c.symbol;
    CTRLENABLES e = SysMenuEnables(show, symbol, menu);
    const SYSSTATUSIDS& ids = kSysStatusIds[c.item];
    ExpectEnables(e, {{ids.nSymbol, c.symbolOn}, {ids.nText, c.textOn}, {ids.nShow, -1}});
    // An id of 0 means the item has no such control, so the -1 in the row for item 2 is never
    // looked up.
    if (ids.nDigits) ExpectEnables(e, {{ids.nDigits, c.digitsOn}});
    // "数値を表示" is never disabled.
    ExpectEnables(e, {{1369, -1}, {1391, -1}});
  }
  int show[SYS_STATUS_ITEMS] = {}, symbol[SYS_STATUS_ITEMS] = {}, menu[SYS_MENU_ENTRIES] = {};
  // Every second entry is on, so each text must follow its own box and not the one beside it.
  for (int i = 0; i < SYS_MENU_ENTRIES; i += 2) menu[i] = 1;
  CTRLENABLES e = SysMenuEnables(show, symbol, menu);
  for (int i = 0; i < SYS_MENU_ENTRIES; ++i) ExpectEnables(e, {{kSysMenuIds[i].nText, menu[i]}, {kSysMenuIds[i].nCheck, -1}});
}

TEST(SysPageIds, EveryPageControlHasAnIdOfItsOwnAndNoneIsTheHeaderPicture) {
  // One set spans both tables, so a status id that reappears among the menu entries fails as well.
  std::set<int> seen;
  for (const auto& s : kSysStatusIds) {
    for (int id : {s.nShow, s.nSymbol, s.nText, s.nDigits}) {
      if (!id) continue;
      EXPECT_NE(id, 1006);
      EXPECT_TRUE(seen.insert(id).second) << id;
    }
  }
  for (const auto& m : kSysMenuIds) {
    for (int id : {m.nCheck, m.nText}) {
      EXPECT_NE(id, 1006);
      EXPECT_TRUE(seen.insert(id).second) << id;
    }
  }
}

// Within one page no two controls may share an id, and none may be the header picture
// every page hides.
TEST(SysPageIds, NoTwoControlsOfAPageShareAnId) {
  std::vector<int> sound = {IDC_SYS_BITMAP_FORMAT};
  for (const auto& r : kSysStockIds) sound.insert(sound.end(), {r.nStock, r.nReset});
  for (int k = 0; k < 3; ++k) sound.insert(sound.end(), {kSysColourIds[k], kSysColourSpinIds[k]});
  for (const auto& r : kSysSoundIds) sound.insert(sound.end(), {r.nEdit, r.nBrowse, r.nPlay});
  for (const auto& r : kSysMusicIds) sound.insert(sound.end(), {r.nCombo, r.nPlay, r.nLoop});
  std::vector<int> menu;
  for (const auto& r : kSysStatusIds)
    for (int id : {r.nShow, r.nSymbol, r.nText, r.nDigits, r.nDigitsSpin, r.nNumber})
      if (id) menu.push_back(id);
  for (const auto& r : kSysMenuIds) menu.insert(menu.end(), {r.nCheck, r.nText});
  std::vector<int> term;
  for (const auto& r : kSysTermIds) term.push_back(r.nEdit);
  std::vector<int> ini;
  for (const auto& r : kSysIniIds)
    for (int id : {r.nKey, r.nDefault, r.nSpin})
      if (id) ini.push_back(id);
  // The counts are spelled out by group, for example 51 as three ids for each of 17 sound rows.
  // They catch a lost row or an id that became 0, which the uniqueness check alone would miss.
  struct {
    const char* page;
    const std::vector<int>& ids;
    size_t count;
  } pages[] = {{"3", sound, 1 + 50 + 6 + 51 + 12}, {"4", menu, 5 * 3 + 3 * 2 + 2 + 34}, {"5", term, 28}, {"6", ini, 6 * 2 + 5}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    EXPECT_EQ(p.ids.size(), p.count);
    std::set<int> seen;
    for (int id : p.ids) {
      EXPECT_NE(id, 1006);
      EXPECT_TRUE(seen.insert(id).second) << id;
    }
  }
}

}  // namespace
