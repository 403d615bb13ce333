/*
 * Builds the text of one list row, for a flow or for a key condition. A label or rule number
 * outside its table shows kCondTextUnknown, so an odd record still gets a row.
 */
#include "editor/core/flowrows.h"

#include <cstring>
#include <string>

#include "editor/core/condsummary.h"

namespace {

const char* const kKeyShortName[KEY_STATES] = {"方n", "←", "→", "↑", "↓", "←↑", "←↓", "→↑", "→↓", "方向",
                                               "アn", "Z", "X", "C", "V", "A", "S", "D", "F"};
const char* const kKeyRuleMark[] = {"+", "･", "/"};

const char* FlowLabel(const char* const* lpTable, int n) {
  return n >= 0 && n < FLOW_LABELS ? lpTable[n] : kCondTextUnknown;
}

}  // namespace

void FlowRowText(cString* lpRow, int, const cEdFlow& flow) {
  lpRow->Format("×%d %s %s", flow.m_vCommands.Size(), FlowLabel(FlowGroupText, flow.m_cGroup),
                FlowLabel(FlowIdText, flow.m_cId));
}

void KeyCondRowText(cString* lpRow, int, const cEdKeyCond& key) {
  cString prefix;
  if (key.m_bNoUpperBound)
    prefix.Set("1～∞ ： ");
  else
    prefix.Format("%d～%d ： ", key.m_sPressMin, key.m_sPressMax);
  std::string row = prefix.GetStr();
  const int rule = key.m_cKeyRule;
  const char* mark = rule >= 0 && rule < 3 ? kKeyRuleMark[rule] : kCondTextUnknown;
  // Counted in bytes, because the marks differ in length. With minimum 1, maximum 5, rule 0 and
  // keys 1 and 11 set, the row is "1～5 ： ← + Z + " before the cut and "1～5 ： ← + Z " after it.
  size_t afterLastKey = 0;  // 0: no key listed
  // Both limits matter: the name table ends at KEY_STATES, and the record's vector may be shorter.
  for (int i = 0; i < KEY_STATES && i < key.m_vKeys.Size(); ++i) {
    if (key.m_vKeys.At(i) != 1) continue;
    row += kKeyShortName[i];
    row += " ";
    afterLastKey = row.size();
    row += mark;
    row += " ";
  }
  // The last two characters go, whole: the mark after the last key and its blank, or
  // with no key the prefix's "：" and its blank.
  row.resize(afterLastKey ? afterLastKey : row.size() - std::strlen("： "));
  lpRow->Set(row.c_str());
}
