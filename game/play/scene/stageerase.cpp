// Removals from the live stage: nothing keeps a pointer to what is gone.
#include <algorithm>
#include <iterator>

#include "game/play/contact/contact.h"
#include "game/play/move/shot.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"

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
    // Already taken out by an earlier removal of this walk.
    if (lpChara->m_bRemoveRequest) return std::next(it);
    for (auto& v : m_vFactionCharas) {
      for (size_t i = 0; i < v.size();) {
        if (v[i] == lpChara) v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
      }
    }
    if (m_Current.Chara() == lpChara) m_Current.Clear();
    for (cContactShot* s : lpChara->m_vTargetedByShots) s->ClearTarget();
    lpChara->m_vTargetedByShots.clear();
    // Riders stand on nothing once their carrier is gone.
    for (cPlayer& p : Player)
      if (p.m_bRiding && p.m_nCarrierId == lpChara->m_nId) LeaveCarrier(p, 0);
    for (cChara& c : CharaList)
      if (!c.m_bRemoveRequest && c.m_bRiding && c.m_nCarrierId == lpChara->m_nId) LeaveCarrier(c, 0);
    if (lpChara->m_Def.m_cBlock) {
      auto& v = m_vBlockCharas;
      v.erase(std::remove(v.begin(), v.end(), lpChara), v.end());
    }
    // The aims at it and its own aim, which its destructor would clear.
    lpChara->Unlink();
    if (m_nCharaWalks == 0) return CharaList.erase(it);
    lpChara->m_bRemoveRequest = 1;
    // It acts no more: the passes' own gate passes over it.
    lpChara->m_bActing = 0;
    ++m_nRemovedCharas;
    return std::next(it);
  }
  return CharaList.end();
}

void cStageScene::FreeRemovedCharas() {
  m_nRemovedCharas = 0;
  CharaList.remove_if([](const cChara& c) { return c.m_bRemoveRequest != 0; });
}
