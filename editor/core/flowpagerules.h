// The flow page's rules that need no window: which mode it works in, the note under
// the trigger, the group the trigger allows, and which controls are usable.
#pragma once

enum { FLOWPAGE_NOTHING = 0, FLOWPAGE_CHARA = 1, FLOWPAGE_ITEM_COMMAND = 2 };

// What the page is opened over.
struct FLOWPAGEORIGIN {
  int nEditTarget = 0;      // EDIT_TARGET_*
  int nLayer = 0;           // the stage window's current layer
  int bDefaultChara = 0;    // the project's default character is open in its window
  int bDefaultItem = 0;     // the project's default item is open in its window
};
// First match: the default character; a character layer (not the default record); an
// item layer (not the default record) or the default item; else nothing.
int ChooseFlowPageMode(const FLOWPAGEORIGIN& origin);

// The note text 1417 shows for a trigger: the commands that trigger runs. Only a note:
// no command is refused for it.
const char* TriggerNote(int nTrigger);

// The group a flow keeps when its trigger is set: only "常時" has groups.
int GroupAllowed(int nTrigger);
int GroupAfterTrigger(int nTrigger, int nGroup);

struct FLOWPAGEENABLES {
  int bInheritBox;    // check 1024
  int bFlowControls;  // every control of the flows' inherit group
  int bGroup;         // combo 1097
};
// bLinked: the character inherits from a palette entry; bInherit: check 1024 is set.
FLOWPAGEENABLES FlowPageEnables(int bLinked, int bInherit, int nTrigger);

// Whether "No.", "←" and "→" show: only for a palette entry in character mode.
int FlowPageShowsNumber(int nMode, int nEditTarget);
