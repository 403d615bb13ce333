// The enable rules of the character window's first page: the inherit groups (a set box
// locks its group's controls), the inherit-source rule by edit-target type and the
// controls a player character does not use.
#pragma once

#include <cstdint>

class cEdChara;

// One inherit box of the page: its flag and the controls of its group (0 ends the list).
struct CHARABASICINHERITROW {
  uint16_t wCheck;
  int nFlag;
  uint16_t wCtrls[7];
};
enum { CHARA_BASIC_INHERIT_ROWS = 9 };
extern const CHARABASICINHERITROW CharaBasicInheritRows[CHARA_BASIC_INHERIT_ROWS];
// Controls used only by a computer-controlled character (0 ends the list).
extern const uint16_t CharaComputerOnlyCtrls[];

// Whether control wId of the page is enabled for a record edited as edit-target type
// nTarget. Ids the rules do not name are enabled.
int CharaBasicEnabled(uint16_t wId, int nTarget, const cEdChara& chara);
