// The one-line texts by which the command lists show a command: time prefix, the
// kind's name between diamonds, then the kind's parameters. The texts only read;
// whatever they read comes in through one context, and every lookup is range-tested
// so that a damaged or pasted command still gives a line.
#pragma once

#include "common/checked.h"
#include "common/cstring.h"
#include "model/behaviour_command.h"
#include "model/gvalinfo.h"

class cDatabaseSet;
class cEdBlock;
class cEdChara;
class cEdItem;
class cEdCommonPalette;
class cEdStage;

// What the texts read besides the command. Palettes and names by source:
// [PALETTE_COMMON] the common palette / common names, [PALETTE_STAGE] the current stage's.
// A null pointer reads as an empty list.
struct CMDTEXTCONTEXT {
  const cDatabaseSet* lpDatabase = nullptr;
  const cCheckedVector<cEdBlock>* lpBlocks[2] = {};
  const cCheckedVector<cEdChara>* lpCharas[2] = {};
  const cCheckedVector<cEdItem>* lpItems[2] = {};
  const cVarNameList* lpVarNames[2] = {};
};

// The context of an open project: its databases, common palette and common names, and
// the stage being edited.
CMDTEXTCONTEXT MakeCmdTextContext(const cDatabaseSet& db, const cEdCommonPalette& common, const cEdStage& stage,
                                  const cVarNameList& commonNames);

// Shown in place of a choice, name or element that a stored number does not reach.
extern const char kCmdTextUnknown[];

// One formatter: appends the command's line to *lpRow.
typedef void (*CMDFORMATTER)(cString* lpRow, const cEdCommand& cmd, const CMDTEXTCONTEXT& ctx);

// The lists' two formatter tables, chosen by the list, never by the command's numbering:
// the flow list's (entry k formats kind k, entry 0 none) and the item command list's
// (entry 1 the flow change, entry k >= 2 the flow formatter of kind k + 15).
enum { CMDTEXT_FLOW_LIST = 0, CMDTEXT_ITEM_LIST = 1 };
extern const CMDFORMATTER CommandSummary[CHARA_CMD_KINDS];
extern const CMDFORMATTER ItemCommandSummary[ITEM_CMD_KINDS];

// A list row: "" then, when the list's table has a formatter at the command's kind byte,
// that formatter's line.
void CommandRowText(cString* lpRow, const cEdCommand& cmd, int nList, const CMDTEXTCONTEXT& ctx);

// The two time estimates, in tenths of a second: straight-line moves (speed in tenths of
// a dot a frame, distance in half blocks or dots) and the circle move (angles in degrees).
double StraightMoveEstimate(int nSpeed, int nDistance, int nDistanceUnit);
double CircleMoveEstimate(int nSpeed, int nStartAngle, int nEndAngle);
