#include "game/play/scene/liveobjects.h"

#include "game/play/scene/random.h"

cCheckedVector<cPlayer, CLOSE_POST> Player;
cCheckedList<cChara, CLOSE_POST> CharaList;
cCheckedList<cItem, CLOSE_POST> ItemList;

void ResetPlayGlobals() {
  CharaList.clear();
  ItemList.clear();
  Player.clear();
  SeedRandom(1);
}
