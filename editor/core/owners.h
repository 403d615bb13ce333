// Whose status a condition reads, in the words of the data editor that is open: a block
// or an item speaks of the hero, a character of itself.
#pragma once

#include "common/checked.h"
#include "common/cstring.h"

class EditState;

enum { ACTIVE_EDITOR_NONE = 0, ACTIVE_EDITOR_BLOCK = 1, ACTIVE_EDITOR_CHARA = 2, ACTIVE_EDITOR_ITEM = 3 };

struct ACTIVEEDITOR {
  int nKind = ACTIVE_EDITOR_NONE;
  // The item editor is on its command page with the item command chooser open from it:
  // the conditions there belong to flows a character takes over.
  int bItemNestedFlows = 0;
};

// The data editor that counts, first match wins: block, character, item.
ACTIVEEDITOR ActiveEditorOf(const EditState& st, int bItemNestedFlows);

// The owner words (closed by an empty text): "自分"/"ターゲット" for a character editor
// and the item editor's nested flows, "主人公"/"ターゲット" otherwise (no editor too);
// "システム" appended with bWithSystem.
const char* const* OwnerWords(const ACTIVEEDITOR& active, int bWithSystem);
// The same as the combos' list; the list is emptied first.
void BuildOwnerList(cCheckedVector<cString>* lpList, const ACTIVEEDITOR& active, int bWithSystem);
