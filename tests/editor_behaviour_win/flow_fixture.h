// What the flow lists' and the flow page's tests stand on: flows of item commands
// over a registered common item palette, both clipboards empty, refusal beeps counted.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editor/behaviour/flowlists.h"
#include "editor/controls/refusal.h"
#include "model/placeable_item.h"
#include "model/placeable_palette.h"
#include "tests/support/test_support.h"

namespace flow_test {

// The row a record list ends with.
inline const std::string kEndRow(64, '-');

// The refusal beeps since the fixture's set-up.
inline int& Beeps() {
  static int s_nBeeps = 0;
  return s_nBeeps;
}
inline void CountBeep() { ++Beeps(); }

// "アイテムの取得" of common item nIndex.
inline cEdCommand ItemCmd(int nIndex) {
  cEdCommand c;
  c.m_cNumbering = CMD_NUMBERING_CHARA;
  c.m_cKind = CMD_GET_ITEM;
  c.Adjust();
  c.m_vParams[0] = PALETTE_COMMON;
  c.m_vParams[1] = nIndex;
  return c;
}

inline cEdFlow FlowOfItemCmds(int nCommands, int nItemIndex) {
  cEdFlow f;
  for (int i = 0; i < nCommands; ++i) f.m_vCommands.push_back(ItemCmd(nItemIndex));
  return f;
}

// Three common items registered while the test runs.
class FlowFixture : public testing::Test {
 protected:
  void SetUp() override {
    Beeps() = 0;
    m_items.resize(3);
    PALETTEVECTORS pv;
    pv.lpItems = &m_items;
    m_old = SetCommonPalette(pv);
    SharedFlowClip().clear();
    SharedCommandClip().clear();
  }
  void TearDown() override { SetCommonPalette(m_old); }
  cCheckedVector<cEdItem> m_items;
  PALETTEVECTORS m_old;
  testing_support::cScopedHook<RefusalBeepHook> m_beep{SetRefusalBeepHook, CountBeep};
};

}  // namespace flow_test
