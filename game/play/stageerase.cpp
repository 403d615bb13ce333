// Removals from the live stage: nothing keeps a pointer to what is gone.
#include "game/play/playglobals.h"
#include "game/play/shot.h"
#include "game/play/stagescene.h"

std::list<cShot>::iterator cStageScene::EraseShot(std::list<cShot>::iterator it) {
  cShot* p = &*it;
  for (auto& v : m_vFactionShots) {
    for (size_t i = 0; i < v.size();) {
      if (v[i] == p) v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      else ++i;
    }
  }
  return m_Shots.erase(it);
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
    for (cShot* s : lpChara->m_vTargetedByShots) s->ClearTarget();
    lpChara->m_vTargetedByShots.clear();
    // Riders keep a pointer to their carrier.
    for (cPlayer& p : Player)
      if (p.m_lpCarrier == lpChara) p.m_lpCarrier = nullptr;
    for (cChara& c : CharaList)
      if (c.m_lpCarrier == lpChara) c.m_lpCarrier = nullptr;
    // The character's destructor clears the aims at it, its own aim and the homing shots.
    return CharaList.erase(it);
  }
  return CharaList.end();
}
