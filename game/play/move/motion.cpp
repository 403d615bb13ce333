// One axis at a time: velocity limited to the stage's maximum, the position kept inside a
// range, and a contact code telling what the range did.
//   horizontal: 0 inside, 1 outside the scroll limits, 2 outside the stage bounds,
//               3 clamped at a stage edge;
//   vertical:   0 inside, 1 above the scroll limits, 2 above the stage bounds, 3 clamped at
//               the top, 4 below the scroll limits, 5 below the stage bounds, 6 clamped at
//               the bottom.
// Mode 0 keeps the box inside the scroll limits, 1 inside the stage bounds, 2 inside the
// stage.
#include "game/play/objects/gameobject.h"
#include "game/play/scene/stagescene.h"

namespace {

int Cell(double v) { return static_cast<int>(v) >> 5; }

}  // namespace

int cGameObject::ClampAxisX(const cStageScene& scene, int nMode) {
  const cScrollAxis& a = scene.m_Scroll[0];
  const int w = m_nWidth;
  int code = 0;
  auto outsideView = [&] { return m_dX < a.Lower().AsDouble() || m_dX + w - 1 >= a.Upper().AsDouble(); };
  switch (nMode) {
    case 0:
      if (m_dX < a.Lower().AsDouble())
        m_dX = a.Lower();
      else if (m_dX + w - 1 >= a.Upper().AsDouble())
        m_dX = a.Upper() - w;
      break;
    case 1:
      if (m_dX < a.StageStart().AsDouble())
        m_dX = a.StageStart();
      else if (m_dX + w - 1 >= a.StageEnd().AsDouble())
        m_dX = a.StageEnd() - w;
      else if (outsideView())
        code = 1;
      break;
    case 2:
      if (m_dX < 0) {
        m_dX = 0;
        code = 3;
      } else if (m_dX + w - 1 >= a.Outer().AsDouble()) {
        m_dX = a.Outer() - w;
        code = 3;
      } else if (m_dX < a.StageStart().AsDouble() || m_dX + w - 1 >= a.StageEnd().AsDouble()) {
        code = 2;
      } else if (outsideView()) {
        code = 1;
      }
      break;
    default:
      break;
  }
  m_dRight = m_dX + w - 1;
  UpdateHitRectX();
  m_nCellLeft = Cell(m_dX);
  m_nCellRight = Cell(m_dRight);
  return code;
}

int cGameObject::ClampAxisY(const cStageScene& scene, int nMode) {
  const cScrollAxis& a = scene.m_Scroll[1];
  const int h = m_nHeight;
  int code = 0;
  switch (nMode) {
    case 0:
      if (m_dY < a.Lower().AsDouble())
        m_dY = a.Lower();
      else if (m_dY + h - 1 >= a.Upper().AsDouble())
        m_dY = a.Upper() - h;
      break;
    case 1:
      if (m_dY < a.StageStart().AsDouble())
        m_dY = a.StageStart();
      else if (m_dY + h - 1 >= a.StageEnd().AsDouble())
        m_dY = a.StageEnd() - h;
      else if (m_dY < a.Lower().AsDouble())
        code = 1;
      else if (m_dY + h - 1 >= a.Upper().AsDouble())
        code = 4;
      break;
    case 2:
      if (m_dY < 0) {
        m_dY = 0;
        code = 3;
      } else if (m_dY + h - 1 >= a.Outer().AsDouble()) {
        m_dY = a.Outer() - h;
        code = 6;
      } else if (m_dY < a.StageStart().AsDouble()) {
        code = 2;
      } else if (m_dY + h - 1 >= a.StageEnd().AsDouble()) {
        code = 5;
      } else if (m_dY < a.Lower().AsDouble()) {
        code = 1;
      } else if (m_dY + h - 1 >= a.Upper().AsDouble()) {
        code = 4;
      }
      break;
    default:
      break;
  }
  m_dBottom = m_dY + h - 1;
  UpdateHitRectY();
  m_nCellTop = Cell(m_dY);
  m_nCellBottom = Cell(m_dBottom);
  return code;
}

int cGameObject::ApplyVelocityX(const cStageScene& scene, int nMode) {
  const double vmax = scene.MaxSpeedPerStep();
  if (m_dVX > vmax) m_dVX = vmax;
  if (m_dVX < -vmax) m_dVX = -vmax;
  m_dX += m_dVX;
  return ClampAxisX(scene, nMode);
}

int cGameObject::ApplyVelocityY(const cStageScene& scene, int nMode) {
  const double vmax = scene.MaxSpeedPerStep();
  if (m_dVY > vmax) m_dVY = vmax;
  if (m_dVY < -vmax) m_dVY = -vmax;
  m_dY += m_dVY;
  return ClampAxisY(scene, nMode);
}

void cGameObject::ApplyGravity(const cStageScene& scene) {
  if (!m_bFlying) m_dVY += scene.GravityPerStep();
}

void cGameObject::ApplyFriction(double& dVelocity, int bOn) const {
  if (!bOn) return;
  if (dVelocity > 0) {
    dVelocity -= m_dFriction;
    if (dVelocity < 0) dVelocity = 0;
  } else if (dVelocity < 0) {
    dVelocity += m_dFriction;
    if (dVelocity > 0) dVelocity = 0;
  }
}
