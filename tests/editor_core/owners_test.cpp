// Owner words by the open data editor, and which editor counts when several are open.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/editstate.h"
#include "editor/core/owners.h"

namespace {

// The first word is 自分 for the chara editor and for an item editor with nested flows, and 主人公 in
// the other rows; a nested flag on the block editor changes nothing. システム follows bSystem alone,
// whichever editor is open.
TEST(BuildOwnerList, WordsByEditor) {
  struct Case {
    int nKind, bNested, bSystem;
    std::vector<std::string> words;
  } cases[] = {
      {ACTIVE_EDITOR_NONE, 0, 1, {"主人公", "ターゲット", "システム"}},
      {ACTIVE_EDITOR_BLOCK, 0, 1, {"主人公", "ターゲット", "システム"}},
      {ACTIVE_EDITOR_BLOCK, 1, 0, {"主人公", "ターゲット"}},
      {ACTIVE_EDITOR_CHARA, 0, 1, {"自分", "ターゲット", "システム"}},
      {ACTIVE_EDITOR_CHARA, 0, 0, {"自分", "ターゲット"}},
      {ACTIVE_EDITOR_ITEM, 0, 1, {"主人公", "ターゲット", "システム"}},
      {ACTIVE_EDITOR_ITEM, 1, 1, {"自分", "ターゲット", "システム"}},
      {ACTIVE_EDITOR_ITEM, 1, 0, {"自分", "ターゲット"}},
  };
  for (const Case& c : cases) {
    ACTIVEEDITOR a;
    a.nKind = c.nKind;
    a.bItemNestedFlows = c.bNested;
    cCheckedVector<cString> list;
    // A stale entry shows that BuildOwnerList replaces the content: if it only appended, got would
    // start with "left over" in every case.
    list.push_back(cString("left over"));
    BuildOwnerList(&list, a, c.bSystem);
    std::vector<std::string> got;
    for (const cString& s : list) got.push_back(s.GetStr());
    EXPECT_EQ(got, c.words) << c.nKind << " " << c.bNested << " " << c.bSystem;
  }
}

// Block comes before chara and chara before item. The nested argument reaches the result only when
// the item editor wins: with all three open and bNestedIn 1, bNested is still 0, while the item
// editor alone passes the 1 through.
TEST(ActiveEditorOf, FirstOpenEditorCounts) {
  // Only the pointers' presence is read; the objects are never touched.
  alignas(8) char block[8], chara[8], item[8];
  struct Case {
    bool bBlock, bChara, bItem;
    int bNestedIn;
    int nKind, bNested;
  } cases[] = {
      {false, false, false, 1, ACTIVE_EDITOR_NONE, 0},
      {true, true, true, 1, ACTIVE_EDITOR_BLOCK, 0},
      {false, true, true, 1, ACTIVE_EDITOR_CHARA, 0},
      {false, false, true, 1, ACTIVE_EDITOR_ITEM, 1},
      {false, false, true, 0, ACTIVE_EDITOR_ITEM, 0},
  };
  for (const Case& c : cases) {
    EditState st;
    st.lpBlockDataWnd = c.bBlock ? reinterpret_cast<cBlockDataWnd*>(block) : nullptr;
    st.lpCharaDataWnd = c.bChara ? reinterpret_cast<cCharaDataWnd*>(chara) : nullptr;
    st.lpItemDataWnd = c.bItem ? reinterpret_cast<cItemDataWnd*>(item) : nullptr;
    const ACTIVEEDITOR a = ActiveEditorOf(st, c.bNestedIn);
    EXPECT_EQ(a.nKind, c.nKind);
    EXPECT_EQ(a.bItemNestedFlows, c.bNested);
  }
}

}  // namespace
