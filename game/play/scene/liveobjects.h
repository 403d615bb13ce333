// The live objects of the stage being played, owned by its scene.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "common/checked.h"
#include "game/play/move/shot.h"
#include "game/play/objects/chara.h"
#include "game/play/objects/effectobject.h"
#include "game/play/objects/item.h"
#include "game/play/objects/message.h"
#include "game/play/objects/player.h"

enum { PLAY_FACTIONS = 8 };

class cLiveObjects {
 public:
  using cShotSides = cCheckedVector<std::list<cContactShot*>, CLOSE_POST>;
  using cPlayers = cCheckedVector<cPlayer, CLOSE_POST>;
  using cCharas = cCheckedList<cChara, CLOSE_POST>;
  using cItems = cCheckedList<cItem, CLOSE_POST>;
  using cFactionLists = std::vector<cCharaBase*>[PLAY_FACTIONS];

  cLiveObjects() = default;
  // Nothing left pointing at what goes: the indexes and shots before the characters.
  ~cLiveObjects() { Clear(); }
  cLiveObjects(const cLiveObjects&) = delete;
  cLiveObjects& operator=(const cLiveObjects&) = delete;

  // The heroes; element 0 is player 1's.
  cPlayers& Player() { return m_Player; }
  const cPlayers& Player() const { return m_Player; }
  cCharas& CharaList() { return m_CharaList; }
  const cCharas& CharaList() const { return m_CharaList; }
  cItems& ItemList() { return m_ItemList; }
  const cItems& ItemList() const { return m_ItemList; }
  // Added through AddShot, which keeps the side lists; taken out through EraseShot.
  ShotList& Shots() { return m_Shots; }
  const ShotList& Shots() const { return m_Shots; }
  // Drawn and retired by the stage drawing.
  std::list<cMessageWindow>& Messages() { return m_Messages; }
  std::list<cEffectObject>& Effects() { return m_Effects; }
  std::list<cPictureObject>& Pictures() { return m_Pictures; }

  // The live shots of a side, in list order.
  const std::list<cContactShot*>& ShotSide(int nFaction) const { return m_vShotSides.At(nFaction); }
  // The characters of each faction; entries point into the hero and character lists.
  const cFactionLists& FactionCharas() const { return m_vFactionCharas; }
  const std::vector<cCharaBase*>& FactionCharas(int nFaction) const { return m_vFactionCharas[nFaction]; }
  // The block characters of the character list, in list order. Every character asks for
  // them several times a step.
  const std::vector<cChara*>& BlockCharas() const { return m_vBlockCharas; }

  // A shot put in the shot list joins its side.
  void JoinShotSide(cContactShot& shot, int nFaction) { m_vShotSides.At(nFaction).push_back(&shot); }
  // Takes a shot out of its side list and erases it; returns the node after it.
  std::list<cShot>::iterator EraseShot(std::list<cShot>::iterator it);
  void EraseShot(cContactShot* lpShot);

  // A character put at the end of the character list joins its faction and, a block
  // character, the block characters: where it joins the list.
  void JoinSides(cChara& chara) {
    JoinFaction(chara, chara.m_nFaction & 7);
    if (chara.m_Def.m_cBlock) JoinBlockCharas(chara);
  }
  void JoinFaction(cCharaBase& chara, int nFaction) { m_vFactionCharas[nFaction].push_back(&chara); }
  void JoinBlockCharas(cChara& chara) { m_vBlockCharas.push_back(&chara); }
  // The side lists and the block characters of the hero and the placed characters.
  void IndexSides();
  // Takes the character out of its faction's list.
  void LeaveFaction(const cChara* lpChara);
  // The character leaves the block characters; outside a walk of the character list it is
  // freed too and the node after it returned, inside one it stays marked (m_bRemoveRequest)
  // for the outermost walk to free.
  std::list<cChara>::iterator RemoveChara(std::list<cChara>::iterator it);

  // The hero or character of the id still on the stage; null without one.
  const cCharaBase* FindChara(int nId) const;
  cCharaBase* FindChara(int nId) {
    return const_cast<cCharaBase*>(static_cast<const cLiveObjects*>(this)->FindChara(nId));
  }
  // The shots, the indexes, the characters and the items go; the heroes stay.
  void ClearCharasAndShots();

 private:
  friend class cCharaWalk;
  // The characters removed while walks were open, freed as the outermost one closes.
  void FreeRemovedCharas();
  void Clear();

  cPlayers m_Player;
  cCharas m_CharaList;
  cItems m_ItemList;
  ShotList m_Shots;
  cShotSides m_vShotSides = cShotSides(PLAY_FACTIONS);
  std::vector<cCharaBase*> m_vFactionCharas[PLAY_FACTIONS];
  std::vector<cChara*> m_vBlockCharas;
  // Walks of the character list open now (cCharaWalk), and characters removed meanwhile.
  int32_t m_nCharaWalks = 0;
  int32_t m_nRemovedCharas = 0;
  std::list<cMessageWindow> m_Messages;
  std::list<cEffectObject> m_Effects;
  std::list<cPictureObject> m_Pictures;
};
