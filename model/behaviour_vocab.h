// What the small numbers of flows and commands mean: the texts of every choice,
// index = stored value, each table closed by one empty text. Shared by the editor
// (lists, summaries) and the game.
#pragma once

// Command kinds ----------------------------------------------------------------

// One row of a command-kind table: the kind's name and the length of the
// parameter vector of a command of that kind.
struct CMDKINDROW {
  const char* lpName;
  int nParams;
};

enum {
  CMD_NUMBERING_CHARA = 0,  // flows of characters
  CMD_NUMBERING_ITEM = 1,   // an item's own command list (so is any other non-zero byte)
  CHARA_CMD_KINDS = 37,     // kinds 0 (no command) to 36
  ITEM_CMD_KINDS = 22,      // kinds 0 to 21
  ITEM_CMD_OFFSET = 15,     // item kind k (k >= 2) is character kind k + 15
};

// Character numbering, the kinds that need a look at their number in code.
enum {
  CMD_NONE = 0,
  CMD_WAIT = 1,
  CMD_MOVE_STRAIGHT = 2,
  CMD_MOVE_GROUND = 3,
  CMD_MOVE_CIRCLE = 4,
  CMD_MOVE_CHARGE = 5,
  CMD_MOVE_HOMING = 6,
  CMD_MOVE_AVOID = 7,
  CMD_MOVE_STOP = 8,
  CMD_TURN = 9,
  CMD_JUMP = 10,
  CMD_SHOT = 11,
  CMD_SWORD = 12,
  CMD_SUMMON_BLOCK = 13,
  CMD_SUMMON_CHARA = 14,
  CMD_SUMMON_ITEM = 15,
  CMD_FLOW_OP = 16,
  CMD_STAGE_CLEAR = 17,
  CMD_GAME_WAIT = 18,
  CMD_MESSAGE = 19,
  CMD_WARP = 20,
  CMD_SET_TARGET = 21,
  CMD_STATUS_OP = 22,
  CMD_STATUS_OP2 = 23,
  CMD_GET_ITEM = 24,
  CMD_CHANGE_GRAPHIC = 25,
  CMD_CHANGE_ANIMESET = 26,
  CMD_RUN_ANIME = 27,
  CMD_RUN_EFFECT = 28,
  CMD_RUN_CHARAEFFECT = 29,
  CMD_RUN_SCREFFECT = 30,
  CMD_SHOW_PICTURE = 31,
  CMD_SCREEN_COLOUR = 32,
  CMD_CHANGE_BACK = 33,
  CMD_PLAY_SOUND = 34,
  CMD_PLAY_BGM = 35,
  CMD_RUN_CODE = 36,
};

// Item numbering: kind 1 is the item's own flow change; the rest map onto the
// character kinds.
enum { ITEM_CMD_FLOW_CHANGE = 1 };

extern const CMDKINDROW CharaCommandKind[CHARA_CMD_KINDS + 1];
extern const CMDKINDROW ItemCommandKind[ITEM_CMD_KINDS + 1];

// The row of a kind in the given numbering, or null when the kind lies outside
// that numbering's table.
const CMDKINDROW* CommandKindRow(int nNumbering, int nKind);
// The character kind an item kind stands for (1 for the flow change has none: -1).
int ItemKindToChara(int nItemKind);

// Parameter objects a command kind carries.
enum { CMDOBJ_NONE = 0, CMDOBJ_MOVE = 1, CMDOBJ_SHOT = 2 };
int CommandObject(int nNumbering, int nKind);

// Flows ------------------------------------------------------------------------

enum { FLOW_LABELS = 27, TRIGGER_KINDS = 20 };
extern const char* const FlowIdText[FLOW_LABELS + 1];     // "-", "A" .. "Z"
extern const char* const FlowGroupText[FLOW_LABELS + 1];  // "-", "a" .. "z"
extern const char* const TriggerText[TRIGGER_KINDS + 1];
extern const char* const FlowOperationText[6 + 1];
extern const char* const FlowTargetText[3 + 1];

// Operands, owners, operators ------------------------------------------------

extern const char* const OwnerSelfText[2 + 1];         // "自分", "ターゲット"
extern const char* const OwnerSelfSystemText[3 + 1];   // ... "システム"
extern const char* const OwnerHeroText[2 + 1];         // "主人公", "ターゲット"
extern const char* const OwnerHeroSystemText[3 + 1];   // ... "システム"
extern const char* const LeftSourceText[2 + 1];
extern const char* const RightSourceText[4 + 1];
extern const char* const VariableClassText[2 + 1];
extern const char* const CalcModeText[3 + 1];
extern const char* const OperatorText[7 + 1];
extern const char* const ComparisonText[6 + 1];
extern const char* const NegationText[2 + 1];
extern const char* const CharaVarText[8 + 1];  // entry n - 1 names variable n
extern const char* const SituationText[4 + 1];

// Key conditions -------------------------------------------------------------

enum { KEY_STATES = 19 };
extern const char* const KeyNameText[KEY_STATES + 1];
extern const char* const KeyRuleText[3 + 1];
extern const char* const KeyStateText[3 + 1];  // "--", "押", "離"

// Command choices ------------------------------------------------------------

extern const char* const StageTransitionText[3 + 1];
extern const char* const MessagePositionText[9 + 1];
extern const char* const MessageDurationText[3 + 1];
extern const char* const PictureDurationText[3 + 1];
extern const char* const TargetText[4 + 1];
extern const char* const TargetRangeText[3 + 1];
extern const char* const PaletteText[2 + 1];
extern const char* const CommonPaletteOnlyText[1 + 1];
extern const char* const EffectPositionText[5 + 1];
extern const char* const ExecModeText[3 + 1];
extern const char* const BackDisplayText[3 + 1];

// Rows of a table up to its closing empty text.
int ChoiceCount(const char* const* lpTable);
