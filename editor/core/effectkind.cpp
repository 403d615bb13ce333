/*
 * Works out what an effect page shows for a kind and returns it as a value for the page to apply.
 * One function serves both static catalogues, and the only state it writes is the caller's
 * remembered kind.
 */
#include "editor/core/effectkind.h"

const EFFECTKINDTABLE& CharaEffectKindTable() {
  static const EFFECTKINDTABLE t = {CharaEffectKindName, CharaEffectNote, CharaEffectParamDef, CHARA_EFFECT_KINDS};
  return t;
}

const EFFECTKINDTABLE& ScrEffectKindTable() {
  static const EFFECTKINDTABLE t = {ScrEffectKindName, ScrEffectNote, ScrEffectParamDef, SCR_EFFECT_KINDS};
  return t;
}

EFFECTKINDVIEW EffectKindUpdate(const EFFECTKINDTABLE& table, int nComboValue, int bApplyDefaults,
                                int8_t* lpRemembered, int bHasSample) {
  const int8_t kind = static_cast<int8_t>(nComboValue);
  // Kind 0 has five unused descriptors; anything outside the table reads as it does.
  const int known = kind >= 1 && kind <= table.nKinds;
  // The descriptors lie in one flat array, five per kind from kind 0, so kind 2 starts at index
  // 10. The notes have no entry for kind 0, hence the minus one below.
  const EFFECTPARAMDEF* defs = table.lpParams + (known ? kind : 0) * EFFECT_PARAMS;
  EFFECTKINDVIEW view;
  view.strNote.Set(known ? table.lpNotes[kind - 1].GetStr() : "");
  for (int i = 0; i < EFFECT_PARAMS; ++i) {
    EFFECTPARAMVIEW& p = view.param[i];
    p.strLabel.Set(defs[i].strLabel.GetStr());
    p.bEnabled = defs[i].strLabel.IsNotEmpty();
    p.nMin = defs[i].nMin;
    p.nMax = defs[i].nMax;
    view.nDefault[i] = defs[i].nDefault;
  }
  view.bShowSample = bHasSample && kind == CHARA_EFFECT_COLOUR_KIND;
  view.bSetDefaults = 0;
  if (bApplyDefaults) {
    view.bSetDefaults = *lpRemembered != EFFECT_KIND_NONE && *lpRemembered != kind;
    *lpRemembered = kind;
  }
  return view;
}

int ColourSampleIndex(int nValue) { return nValue < 0 ? 0 : nValue > 255 ? 255 : nValue; }
