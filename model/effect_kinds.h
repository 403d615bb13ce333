// Catalogue of character-effect and screen-effect kinds: names, speed notes
// and the five parameter descriptors of each kind. Kind 0 is "no effect".
#pragma once

#include <cstdint>

#include "common/cstring.h"

struct EFFECTPARAMDEF {
  cString strLabel;  // empty for a parameter the kind does not use
  int16_t nMin = 0;
  int16_t nMax = 0;
  int16_t nDefault = 0;

  EFFECTPARAMDEF() = default;
  EFFECTPARAMDEF(const char* lpLabel, int nMinimum, int nMaximum, int nDefaultValue)
      : strLabel(lpLabel),
        nMin(static_cast<int16_t>(nMinimum)),
        nMax(static_cast<int16_t>(nMaximum)),
        nDefault(static_cast<int16_t>(nDefaultValue)) {}
};

enum {
  CHARA_EFFECT_KINDS = 16,
  SCR_EFFECT_KINDS = 13,
  EFFECT_PARAMS = 5,
};

// Names and notes: entry k - 1 belongs to kind k; an empty string ends each list.
extern const cString CharaEffectKindName[CHARA_EFFECT_KINDS + 1];
extern const cString CharaEffectNote[CHARA_EFFECT_KINDS + 1];
extern const cString ScrEffectKindName[SCR_EFFECT_KINDS + 1];
extern const cString ScrEffectNote[SCR_EFFECT_KINDS + 1];
// Parameter n (1..5) of kind k is entry 5 * k + n - 1; kind 0's five are unused.
extern const EFFECTPARAMDEF CharaEffectParamDef[(CHARA_EFFECT_KINDS + 1) * EFFECT_PARAMS];
extern const EFFECTPARAMDEF ScrEffectParamDef[(SCR_EFFECT_KINDS + 1) * EFFECT_PARAMS];
