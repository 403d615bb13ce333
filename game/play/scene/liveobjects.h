// The live objects of the stage being played.
#pragma once

#include "common/checked.h"
#include "game/play/objects/chara.h"
#include "game/play/objects/item.h"
#include "game/play/objects/player.h"

// The heroes; element 0 is player 1's.
extern cCheckedVector<cPlayer, CLOSE_POST> Player;
extern cCheckedList<cChara, CLOSE_POST> CharaList;
extern cCheckedList<cItem, CLOSE_POST> ItemList;

// Empties the lists and seeds the random sequence as a program start does; for tests.
void ResetPlayGlobals();
