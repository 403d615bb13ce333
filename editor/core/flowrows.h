// Row texts of the flow page's flow and key-condition lists.
#pragma once

#include "common/cstring.h"
#include "model/behaviour_flow.h"

// "×<commands> <group> <ID>".
void FlowRowText(cString* lpRow, int nIndex, const cEdFlow& flow);
// "<min>～<max> ： " or "1～∞ ： ", then "<key> <mark> " for every key that must be
// pressed, the last mark and its blank dropped.
void KeyCondRowText(cString* lpRow, int nIndex, const cEdKeyCond& key);
