// What the command chooser knows of each command kind: its button, the template of its
// parameter dialog and that dialog's class, and how long a command's int parameter
// vector is for its kind.
#pragma once

#include <cstdint>

#include "model/behaviour_vocab.h"

class cEdCommand;

enum {
  CMD_CHOOSER_ENTRIES = 46,   // entry 0 empty, 1..36 the kinds, 37..45 buttons never shown
  CMD_CHOOSER_BUTTONS = 45,   // button i belongs to entry i + 1
  CMD_CHOOSER_KINDS = 36,     // entries that open a dialog
  IDC_CMDSELECT_FIRST = 1267, // entries 1..32
  IDC_CMDSELECT_SECOND = 1300 // entries 33..45 (1299 is not used)
};

struct CMDCHOOSERROW {
  uint16_t wTemplate;  // 0: no dialog
  const char* lpClass; // the dialog class, for reports and tests
  int nParams;         // length of the int parameter vector
};

// Indexed by entry (= kind in flow numbering); the entry's button is CmdButtonId.
extern const CMDCHOOSERROW CmdChooserRows[CMD_CHOOSER_ENTRIES];

// The button id of chooser entry k (0 outside 1..45).
int CmdButtonId(int nEntry);
// The entry whose button has the id, or -1.
int CmdEntryOfButton(int nButton);

// The parameter count of the command's kind in its numbering's table; -1 when the kind
// or the numbering lies outside the tables.
int CommandParamCount(const cEdCommand& cmd);
// Pads with zeros or cuts the int parameters to that count; a kind outside the tables
// leaves them as they are. Returns the new length (or -1).
int SizeCommandParams(cEdCommand* lpCmd);
