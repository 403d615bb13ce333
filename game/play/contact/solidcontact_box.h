// Double boxes with inclusive edges, as the block-character rules measure them.
#pragma once

#include "game/play/objects/chara.h"

struct BOX {
  double l, t, r, b;
};

inline BOX BoxOf(const cGameObject& o) { return BOX{o.m_dX, o.m_dY, o.m_dRight, o.m_dBottom}; }
inline BOX SavedBoxOf(const cCharaBase& c) { return BOX{c.m_dSavedX, c.m_dSavedY, c.m_dSavedRight, c.m_dSavedBottom}; }
inline bool Overlaps(const BOX& a, const BOX& b) { return a.l <= b.r && a.r >= b.l && a.t <= b.b && a.b >= b.t; }
// Overlap extents, both edges counted.
inline double OverlapWidth(const BOX& a, const BOX& b) {
  return b.l >= a.l && b.l <= a.r ? a.r - b.l + 1 : b.r - a.l + 1;
}
inline double OverlapHeight(const BOX& a, const BOX& b) {
  return b.t >= a.t && b.t <= a.b ? a.b - b.t + 1 : b.b - a.t + 1;
}

// A block character that other characters bump into: present, alive, not the one asking.
bool TakesPart(const cChara& b, int nSelfId);
