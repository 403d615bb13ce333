// Removals from the live stage: nothing keeps a pointer to what is gone.
#include "game/play/contact.h"
#include "game/play/playglobals.h"
#include "game/play/shot.h"
#include "game/play/solidcontact_list.h"
#include "game/play/stagescene.h"

std::list<cShot>::iterator cStageScene::EraseShot(std::list<cShot>::iterator it) {
  cContactShot* p = &*it;
  for (auto& side : m_vShotSides) side.remove(p);
  return m_Shots.erase(it);
}

void cStageScene::EraseShot(cContactShot* lpShot) {
  for (auto it = m_Shots.begin(); it != m_Shots.end(); ++it) {
    if (static_cast<cContactShot*>(&*it) == lpShot) {
      EraseShot(it);
      return;
    }
  }
}

std::list<cChara>::iterator cStageScene::EraseChara(cChara* lpChara) {
  for (auto it = CharaList.begin(); it != CharaList.end(); ++it) {
    if (&*it != lpChara) continue;
    for (auto& v : m_vFactionCharas) {
      for (size_t i = 0; i < v.size();) {
        if (v[i] == lpChara) v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
      }
    }
    if (m_lpCurChara == lpChara) ClearCurrent();
    for (cContactShot* s : lpChara->m_vTargetedByShots) s->ClearTarget();
    lpChara->m_vTargetedByShots.clear();
    // Riders stand on nothing once their carrier is gone.
    for (cPlayer& p : Player)
      if (p.m_bRiding && p.m_nCarrierId == lpChara->m_nId) LeaveCarrier(p, 0);
    for (cChara& c : CharaList)
      if (c.m_bRiding && c.m_nCarrierId == lpChara->m_nId) LeaveCarrier(c, 0);
    if (lpChara->m_Def.m_cBlock) BlockCharasChanged();
    // The character's destructor clears the aims at it, its own aim and the homing shots.
    return CharaList.erase(it);
  }
  return CharaList.end();
}
