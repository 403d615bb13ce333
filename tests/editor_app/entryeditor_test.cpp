// The data windows a palette window opens, through the makers' table, with real
// windows in a window list.
#include "editor/app/entryeditor.h"

#include <gtest/gtest.h>

#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "editor/app/rowopdlg.h"

namespace {

EditState g_entryEdState;
cEdStage g_entryEdStage;
cEdCommonPalette g_entryEdCommon;
int g_nDataWndDeleted = 0;
int g_nDataWndMade = 0;
DLG_CLASS* g_lpDataWndOwner = nullptr;
cWindowList* g_lpDataWndList = nullptr;

// Any sheet serves as a data window here, registered under the slot as a data window
// is; this one counts its deletion.
class cCountedDataWnd : public cPropertySheet {
 public:
  cCountedDataWnd(DLG_CLASS* lpOwner, cWindowList* lpList, cPropertySheet** lplpSlot)
      : cPropertySheet(1, lpOwner, lpList) {
    Register(lplpSlot);
  }
  ~cCountedDataWnd() override { ++g_nDataWndDeleted; }
};

cPropertySheet* MakeCountedDataWnd(DLG_CLASS& owner, cWindowList* lpList, cPropertySheet** lplpSlot) {
  ++g_nDataWndMade;
  g_lpDataWndOwner = &owner;
  g_lpDataWndList = lpList;
  return new cCountedDataWnd(&owner, lpList, lplpSlot);
}
cPropertySheet* MakeNoDataWnd(DLG_CLASS&, cWindowList*, cPropertySheet**) {
  ++g_nDataWndMade;
  return nullptr;
}

// A slot of the table filled for the test's life.
class cDataWndSlot {
 public:
  cDataWndSlot(int nKind, DATAWNDCREATOR fn) : m_nKind(nKind), m_old(DataWindowCreators()[nKind]) {
    DataWindowCreators()[nKind] = fn;
  }
  ~cDataWndSlot() { DataWindowCreators()[m_nKind] = m_old; }

 private:
  int m_nKind;
  DATAWNDCREATOR m_old;
};

class DataWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    g_nDataWndDeleted = g_nDataWndMade = 0;
    g_lpDataWndOwner = nullptr;
    g_lpDataWndList = nullptr;
    g_entryEdCommon.m_vBlocks.Reset(4);
    m_other.Create(0, 1);
    ASSERT_NE(m_other.GetHwnd(), nullptr);
    ASSERT_TRUE(IsWindowEnabled(m_other.GetHwnd()));
  }
  void TearDown() override { SafeDeleteHeld(); }
  void SafeDeleteHeld() {
    delete m_lpHeld;
    m_lpHeld = nullptr;
  }
  bool OtherEnabled() { return IsWindowEnabled(m_other.GetHwnd()) != 0; }

  cWindowList m_list;
  cRowOpDlg m_owner{nullptr, 0, nullptr, g_entryEdState, g_entryEdStage, g_entryEdCommon, PALETTE_STAGE,
                    PALETTE_BLOCK, 0, 0};
  // A registered window that the data window disables while it is open; made last, as
  // the class's procedure serves the dialog made last.
  cRowOpDlg m_other{nullptr, 0, &m_list, g_entryEdState, g_entryEdStage, g_entryEdCommon, PALETTE_STAGE,
                    PALETTE_ITEM, 0, 0};
  cPropertySheet* m_lpHeld = nullptr;
};

TEST_F(DataWindows, AnEmptySlotOpensNothingAndDisablesNothing) {
  const int kinds[] = {PALETTE_BLOCK, PALETTE_CHARA, PALETTE_ITEM, -1, 3};
  for (int kind : kinds) {
    EXPECT_EQ(OpenDataWindow(kind, m_owner, &m_list, &m_lpHeld), 0) << kind;
    EXPECT_EQ(m_lpHeld, nullptr);
    EXPECT_TRUE(OtherEnabled()) << kind;
  }
}

TEST_F(DataWindows, EachOpeningReplacesTheLastWindowOfItsKind) {
  cDataWndSlot slot(PALETTE_CHARA, MakeCountedDataWnd);
  EXPECT_EQ(OpenDataWindow(PALETTE_BLOCK, m_owner, &m_list, &m_lpHeld), 0) << "another kind's slot";
  EXPECT_EQ(OpenDataWindow(PALETTE_CHARA, m_owner, &m_list, &m_lpHeld), 1);
  ASSERT_NE(m_lpHeld, nullptr);
  EXPECT_EQ(g_lpDataWndOwner, &m_owner);
  EXPECT_EQ(g_lpDataWndList, &m_list);
  EXPECT_FALSE(OtherEnabled()) << "the other windows wait for the data window";
  EXPECT_EQ(OpenDataWindow(PALETTE_CHARA, m_owner, &m_list, &m_lpHeld), 1);
  EXPECT_EQ(g_nDataWndMade, 2);
  EXPECT_EQ(g_nDataWndDeleted, 1) << "the first window is deleted";
  EXPECT_NE(m_lpHeld, nullptr);
}

TEST_F(DataWindows, AWindowThatCannotBeMadeLeavesTheOthersEnabled) {
  {
    cDataWndSlot slot(PALETTE_ITEM, MakeCountedDataWnd);
    ASSERT_EQ(OpenDataWindow(PALETTE_ITEM, m_owner, &m_list, &m_lpHeld), 1);
  }
  cDataWndSlot slot(PALETTE_ITEM, MakeNoDataWnd);
  EXPECT_EQ(OpenDataWindow(PALETTE_ITEM, m_owner, &m_list, &m_lpHeld), 0);
  EXPECT_EQ(m_lpHeld, nullptr);
  EXPECT_EQ(g_nDataWndDeleted, 1);
  EXPECT_TRUE(OtherEnabled());
}

}  // namespace
