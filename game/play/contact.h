// Contact rules of the live stage.
#pragma once

class cItem;
class cPlayer;

// Gate, character effect, taken-item display, sound, then the item's effect list:
// 0 goes on, 1 ends the stage, 2 the hero's HP fell to 0.
int ApplyItem(cItem* lpItem, cPlayer* lpHero);
