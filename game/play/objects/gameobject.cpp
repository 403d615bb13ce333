// Creation of a play object and its scaling by the giant factor.
#include "game/play/objects/gameobject.h"
#include "game/play/scene/stagescene.h"

void HITRECT::Set(int nX, int nY, int nW, int nH) {
  nOffX = nBaseOffX = nX;
  nOffY = nBaseOffY = nY;
  nWidth = nBaseWidth = nW;
  nHeight = nBaseHeight = nH;
}

// Each value is worked out from its base, so repeated scaling never compounds: a base width of 10
// gives 30 at factor 3 and 10 again at factor 1. The edges dLeft to dBottom keep their old values
// until UpdateX and UpdateY run.
void HITRECT::Scale(int nFactor) {
  nOffX = nFactor * nBaseOffX;
  nOffY = nFactor * nBaseOffY;
  nWidth = nFactor * nBaseWidth;
  nHeight = nFactor * nBaseHeight;
}

cGameObject::~cGameObject() = default;

void cGameObject::CopyObject(const cGameObject& other) {
  if (this != &other) cGameObject::operator=(other);
}

void cGameObject::Init(int nId, int nOperation, int nPlayerNo, int nFaction, int nGraphic, const int* const* lpTable,
                       int nSequence, int nOffX, int nOffY, int nWidth, int nHeight, int nDrawWidth, int nDrawHeight,
                       int nFacing, int nMoveKind, int nClone) {
  m_nId = nId;
  m_nOperation = nOperation;
  m_nPlayerNo = nPlayerNo;
  m_nFaction = nFaction;
  m_nGraphic = nGraphic;
  // Without a table m_Anim stays as it was and nSequence is ignored; the hero is set up this way.
  if (lpTable) {
    m_Anim.SetTable(lpTable);
    m_Anim.Select(nSequence, 1);
  }
  m_nDrawOffX = m_nBaseDrawOffX = nOffX;
  m_nDrawOffY = m_nBaseDrawOffY = nOffY;
  m_nWidth = m_nBaseWidth = nWidth;
  m_nHeight = m_nBaseHeight = nHeight;
  m_nDrawW = m_nBaseDrawW = nDrawWidth;
  m_nDrawH = m_nBaseDrawH = nDrawHeight;
  m_sClone = static_cast<int16_t>(nClone);
  m_nFacing = nFacing;
  m_dVX = m_dVY = 0;
  m_dPushX = m_dPushY = 0;
  m_bPresent = 0;
  m_bOnScreen = 0;
  m_bMetOnce = 0;
  SetMoveKind(nMoveKind);
}

void cGameObject::SetMoveKind(int nKind) {
  static const struct {
    int32_t bFlying;
    int8_t cContact;
  } kKinds[] = {{0, CONTACT_SOLID}, {1, CONTACT_PASS}, {1, CONTACT_SOLID}, {1, CONTACT_DIES}};
  if (nKind < 0 || nKind > 3) return;
  m_bFlying = kKinds[nKind].bFlying;
  m_cBlockContact = kKinds[nKind].cContact;
}

// Sizes come from the bases, but the position moves by the difference of the factors, so nOld must
// be the factor now in force. After Init that is 1.
void cGameObject::SetScale(cStageScene& scene, int nNew, int nOld) {
  if (nNew == nOld) return;
  m_nWidth = nNew * m_nBaseWidth;
  m_nHeight = nNew * m_nBaseHeight;
  m_nDrawOffX = nNew * m_nBaseDrawOffX;
  m_nDrawOffY = nNew * m_nBaseDrawOffY;
  m_nDrawW = nNew * m_nBaseDrawW;
  m_nDrawH = nNew * m_nBaseDrawH;
  ShiftForScale(scene, nNew, nOld);
  OnScale(nNew);
}

void cGameObject::ShiftForScale(cStageScene& scene, int nNew, int nOld) {
  if (nNew == nOld) return;
  ShiftXForScale(scene, nNew, nOld);
  // This call is virtual and the base version does nothing: each class picks the height that stays
  // put while it grows.
  ShiftYForScale(scene, nNew, nOld);
}

void cGameObject::ShiftXForScale(const cStageScene& scene, int nNew, int nOld) {
  // Keeps the middle of the box in place: a base width of 24 going from factor 1 to 3 moves left
  // by 2 * 12 = 24 dots, half of the 48 it gains.
  m_dX -= (nNew - nOld) * (m_nBaseWidth >> 1);
  ClampAxisX(scene, 2);
}
