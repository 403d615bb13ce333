// Placed cells for the editor's tests: a graphic number and what a test varies.
#pragma once

#include <cstdint>

#include "model/placeable_block.h"
#include "model/placeable_chara.h"
#include "model/placeable_item.h"

namespace editcells {

inline cEdBlock Block(int g, int front = 0) {
  cEdBlock b;
  b.m_sGraphic = static_cast<int16_t>(g);
  b.m_cFront = static_cast<int8_t>(front);
  return b;
}

// Computer-controlled unless asked: a new chara record is one.
inline cEdChara Chara(int g, int control = 1) {
  cEdChara c;
  c.m_sGraphic = static_cast<int16_t>(g);
  c.m_cControl = static_cast<int8_t>(control);
  return c;
}

inline cEdItem Item(int g) {
  cEdItem i;
  i.m_sGraphic = static_cast<int16_t>(g);
  return i;
}

}  // namespace editcells
