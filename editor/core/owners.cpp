/*
 * Picks the owner words for a condition from the data editor that is open. ActiveEditorOf reduces
 * the window pointers to a kind, OwnerWords maps that kind to one of four tables, and
 * BuildOwnerList copies the table into a list.
 */
#include "editor/core/owners.h"

#include "editor/core/editstate.h"
#include "model/behaviour_vocab.h"

ACTIVEEDITOR ActiveEditorOf(const EditState& st, int bItemNestedFlows) {
  ACTIVEEDITOR a;
  if (st.lpBlockDataWnd)
    a.nKind = ACTIVE_EDITOR_BLOCK;
  else if (st.lpCharaDataWnd)
    a.nKind = ACTIVE_EDITOR_CHARA;
  else if (st.lpItemDataWnd) {
    a.nKind = ACTIVE_EDITOR_ITEM;
    // The flag is taken over for the item editor alone, so it has no effect while a block or
    // character window comes first.
    a.bItemNestedFlows = bItemNestedFlows;
  }
  return a;
}

const char* const* OwnerWords(const ACTIVEEDITOR& active, int bWithSystem) {
  const int self = active.nKind == ACTIVE_EDITOR_CHARA || (active.nKind == ACTIVE_EDITOR_ITEM && active.bItemNestedFlows);
  if (self) return bWithSystem ? OwnerSelfSystemText : OwnerSelfText;
  return bWithSystem ? OwnerHeroSystemText : OwnerHeroText;
}

void BuildOwnerList(cCheckedVector<cString>* lpList, const ACTIVEEDITOR& active, int bWithSystem) {
  lpList->clear();
  const char* const* words = OwnerWords(active, bWithSystem);
  // The empty closing text is not copied; a null entry would end the list too.
  for (int i = 0; words[i] && words[i][0]; ++i) lpList->push_back(cString(words[i]));
}
