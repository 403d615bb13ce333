// The world map's menu: save to a slot, auto-save on or off, back to the map, or
// back to the title after a confirmation.
#pragma once

#include "game/app/scene.h"

enum { MAPMENU_ITEMS = 4, MAPMENU_X = 264, MAPMENU_Y = 192 };
enum { MAPMENU_SAVE = 0, MAPMENU_AUTOSAVE = 1, MAPMENU_BACK = 2, MAPMENU_TITLE = 3 };

class cWorldMapMenuScene : public cScene {
 public:
  cWorldMapMenuScene();
  ~cWorldMapMenuScene() override;

  void Run() override;
  void Init() override;
  void FadeIn() override;
  void Exit() override;
  void MainMenu();
  void SaveMenu();
  void AutoSave();
  void Back();
  void ToTitle();

  int m_nSub = 0;
  int m_nRows = 0;
  int m_anRows[MAPMENU_ITEMS] = {};
  int m_nSlotFirst = 0;
  int m_nSlotRows = 0;

 private:
  void DrawMain();
  void DrawSlots();
  void DrawChoice(int nFirstText, int y, bool bCursor);
  void ActiveCursor();
};
