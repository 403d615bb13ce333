// Where an object stands against the view and the stage.
#include "game/play/objects/gameobject.h"
#include "game/play/scene/stagescene.h"
#include "model/stage_parts.h"

// The scroll is cut to whole dots first, then the whole difference: x 100.7 with no offset against
// scroll 10.9 gives 100.7 - 10 = 90.
void cGameObject::UpdateScreenRect(const cStageScene& sc) {
  m_nScrLeft = static_cast<int>(m_dX - m_nDrawOffX - static_cast<int>(sc.m_Scroll[0].Pos()));
  m_nScrTop = static_cast<int>(m_dY - m_nDrawOffY - static_cast<int>(sc.m_Scroll[1].Pos()));
  // Right and bottom are the last dots inside: left 90 and width 32 give 121.
  m_nScrRight = m_nScrLeft + m_nDrawW - 1;
  m_nScrBottom = m_nScrTop + m_nDrawH - 1;
}

// While the view scrolls on its own, the two are truncated apart so that objects carried
// with the view do not jitter by a dot.
void cGameObject::UpdateObjectScreenRect(const cStageScene& sc) {
  const double px = sc.m_Scroll[0].Pos(), py = sc.m_Scroll[1].Pos();
  // Each axis chooses its rounding by its own scroll. Without auto scroll, 100.7 against 10.9
  // becomes 89.8, so 89; with it, 100 - 10 = 90.
  if (sc.m_Scroll[0].AutoScroll())
    m_nScrLeft = static_cast<int>(m_dX) - static_cast<int>(px) - m_nDrawOffX;
  else
    m_nScrLeft = static_cast<int>(m_dX - px - m_nDrawOffX);
  if (sc.m_Scroll[1].AutoScroll())
    m_nScrTop = static_cast<int>(m_dY) - static_cast<int>(py) - m_nDrawOffY;
  else
    m_nScrTop = static_cast<int>(m_dY - py - m_nDrawOffY);
  m_nScrRight = m_nScrLeft + m_nDrawW - 1;
  m_nScrBottom = m_nScrTop + m_nDrawH - 1;
}

bool cGameObject::IsOnScreen(const cStageScene& scene) const { return IsInActionRange(scene, 0, 0); }

// Tests stage positions against the 640 by 480 view, so no screen rectangle need be up to date. A
// nonzero flag drops the test of its axis. With the view at 100, a right edge of 100 or a left
// edge of 739 is in, a left edge of 740 is out.
bool cGameObject::IsInActionRange(const cStageScene& sc, int bUnlimitedX, int bUnlimitedY) const {
  const double px = sc.m_Scroll[0].Pos(), py = sc.m_Scroll[1].Pos();
  if (!bUnlimitedX && !(m_dRight >= px && px + 640 > m_dX)) return false;
  if (!bUnlimitedY && !(m_dBottom >= py && py + 480 > m_dY)) return false;
  return true;
}

bool cGameObject::IsInsideStage(const cStageScene& scene, int nMode) const {
  const cScrollAxis& h = scene.m_Scroll[0];
  const cScrollAxis& v = scene.m_Scroll[1];
  if (nMode == 1) return m_dX >= 0 && m_dRight < h.Outer() && m_dY >= 0 && m_dBottom < v.Outer();
  return m_dX >= h.StageStart() && m_dRight < h.StageEnd() && m_dY >= v.StageStart() && m_dBottom < v.StageEnd();
}

// Margins count in steps of 32 dots beyond the view. With the view at 100 and a left margin of 2,
// the object is out once its right edge is at 36 or less.
bool cGameObject::IsOutOfRange(const cStageScene& sc, const cEdVanishArea& area) const {
  if (m_bOnScreen) return false;
  const double px = sc.m_Scroll[0].Pos(), py = sc.m_Scroll[1].Pos();
  if (area.m_bOn[cEdVanishArea::LEFT] && static_cast<int>(px - area.m_nMargin[cEdVanishArea::LEFT] * 32) >= m_dRight)
    return true;
  if (area.m_bOn[cEdVanishArea::RIGHT] &&
      static_cast<int>(px + area.m_nMargin[cEdVanishArea::RIGHT] * 32 + 640) <= m_dX)
    return true;
  if (area.m_bOn[cEdVanishArea::BOTTOM] &&
      static_cast<int>(area.m_nMargin[cEdVanishArea::BOTTOM] * 32 + py + 480) <= m_dY)
    return true;
  if (area.m_bOn[cEdVanishArea::TOP] && static_cast<int>(py - area.m_nMargin[cEdVanishArea::TOP] * 32) >= m_dBottom)
    return true;
  // Reaching the outer border counts as out even when no side is switched on.
  return m_dX <= 0 || m_dRight >= sc.m_Scroll[0].Outer() - 1 || m_dY <= 0 || m_dBottom >= sc.m_Scroll[1].Outer() - 1;
}

// Edges that just touch count as overlapping.
bool cGameObject::BoxOverlaps(double dLeft, double dTop, double dRight, double dBottom) const {
  return !(m_dX > dRight || m_dRight < dLeft || m_dY > dBottom || m_dBottom < dTop);
}
