// Texts of conditions: the condition kinds, the rule that combines a list of
// conditions, and the direction and range of a distance condition.
#pragma once

enum {
  COND_NONE = 0,
  COND_COMMON_VAR = 1,
  COND_STAGE_VAR = 2,
  COND_CHARA_VAR = 3,
  COND_STATUS = 4,
  COND_STATE = 5,      // "ステータス条件2": a character state
  COND_SITUATION = 6,  // "ステータス条件3": facing or contact
  COND_DISTANCE = 7,
  COND_KINDS = 8,
};

// Eight entries and no closing text: entry 0 (no kind chosen yet) is itself empty.
extern const char* const CondKindText[COND_KINDS];
extern const char* const CondRuleText[2 + 1];
extern const char* const DistanceDirectionText[7 + 1];
extern const char* const DistanceRangeText[2 + 1];
