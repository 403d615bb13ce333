// Removals from the live stage: nothing keeps a pointer to what is gone.
#include <algorithm>
#include <iterator>

#include "game/play/contact/contact.h"
#include "game/play/move/shot.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"

std::list<cChara>::iterator cStageScene::EraseChara(cChara* lpChara) {
  for (auto it = CharaList().begin(); it != CharaList().end(); ++it) {
    if (&*it != lpChara) continue;
    // Already taken out by an earlier removal of this walk.
    if (lpChara->m_bRemoveRequest) return std::next(it);
    m_Live.LeaveFaction(lpChara);
    if (m_Current.Chara() == lpChara) m_Current.Clear();
    for (cContactShot* s : lpChara->m_vTargetedByShots) s->ClearTarget();
    lpChara->m_vTargetedByShots.clear();
    // Riders stand on nothing once their carrier is gone.
    for (cPlayer& p : Player())
      if (p.m_bRiding && p.m_nCarrierId == lpChara->m_nId) LeaveCarrier(p, 0);
    for (cChara& c : CharaList())
      if (!c.m_bRemoveRequest && c.m_bRiding && c.m_nCarrierId == lpChara->m_nId) LeaveCarrier(c, 0);
    // The aims at it and its own aim, which its destructor would clear.
    lpChara->Unlink();
    return m_Live.RemoveChara(it);
  }
  return CharaList().end();
}
