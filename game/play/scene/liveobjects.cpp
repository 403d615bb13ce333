/*
 * Keeps the owning lists and the pointer indexes over them in step. The indexes hold raw
 * addresses, so an entry has to go before its object is freed. A character removed while the list
 * is being walked is only marked, which keeps the walk's iterators valid until its node is freed.
 */
#include "game/play/scene/liveobjects.h"

#include <algorithm>
#include <iterator>

#include "game/data/globals.h"

std::list<cShot>::iterator cLiveObjects::EraseShot(std::list<cShot>::iterator it) {
  cContactShot* p = &*it;
  for (auto& side : m_vShotSides) side.remove(p);
  return m_Shots.erase(it);
}

void cLiveObjects::EraseShot(cContactShot* lpShot) {
  for (auto it = m_Shots.begin(); it != m_Shots.end(); ++it) {
    if (static_cast<cContactShot*>(&*it) == lpShot) {
      EraseShot(it);
      return;
    }
  }
}

void cLiveObjects::IndexSides() {
  cPlayer& hero = m_Player.At(0);
  // The mask keeps the index within the eight lists: faction 9 joins list 1. Nothing is cleared
  // first, so a second call would enter everyone twice.
  JoinFaction(hero, hero.m_nFaction & 7);
  for (cChara& c : m_CharaList) JoinSides(c);
}

void cLiveObjects::LeaveFaction(const cChara* lpChara) {
  for (auto& v : m_vFactionCharas) {
    for (size_t i = 0; i < v.size();) {
      // No advance after an erase, as the next entry has moved into slot i.
      if (v[i] == lpChara) v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      else ++i;
    }
  }
}

std::list<cChara>::iterator cLiveObjects::RemoveChara(std::list<cChara>::iterator it) {
  if (it->m_Def.m_cBlock) {
    auto& v = m_vBlockCharas;
    v.erase(std::remove(v.begin(), v.end(), &*it), v.end());
  }
  if (m_nCharaWalks == 0) return m_CharaList.erase(it);
  it->m_bRemoveRequest = 1;
  // It acts no more: the passes' own gate passes over it.
  it->m_bActing = 0;
  ++m_nRemovedCharas;
  return std::next(it);
}

void cLiveObjects::FreeRemovedCharas() {
  m_nRemovedCharas = 0;
  m_CharaList.remove_if([](const cChara& c) { return c.m_bRemoveRequest != 0; });
}

const cCharaBase* cLiveObjects::FindChara(int nId) const {
  for (auto& p : m_Player)
    if (p.m_nId == nId) return &p;
  for (auto& c : m_CharaList)
    if (c.m_nId == nId && !c.m_bRemoveRequest) return &c;
  return nullptr;
}

void cLiveObjects::ClearCharasAndShots() {
  for (auto& side : m_vShotSides) side.clear();
  m_Shots.clear();
  for (auto& v : m_vFactionCharas) v.clear();
  m_vBlockCharas.clear();
  m_nRemovedCharas = 0;
  DestroyObjectList(m_CharaList);
  DestroyObjectList(m_ItemList);
}

void cLiveObjects::Clear() {
  // The heroes go last, since the faction lists cleared here point at them.
  ClearCharasAndShots();
  m_Player.clear();
}
