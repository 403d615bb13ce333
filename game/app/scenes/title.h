// The title: picture, the menu of game modes, and the list of story saves that
// "continue" opens on the title itself.
#pragma once

#include "game/app/scene.h"

enum { TITLE_MENU_ROWS = 7, TITLE_MENU_X = 192, TITLE_MENU_Y = 240, TITLE_SLOT_X = 152, TITLE_SLOT_Y = 160 };

class cTitleScene : public cScene {
 public:
  cTitleScene();
  ~cTitleScene() override;

  void Run() override;
  void Init() override;
  void FadeIn() override;
  void Exit() override;
  void Menu();
  void SlotList();

  int m_nSlotPhase = 0;
  int m_nRows = 0;
  int m_anRows[TITLE_MENU_ROWS] = {};
  int m_nSlotScroll = 0;
  int m_nSlotRows = 0;
  int m_nMenuX = TITLE_MENU_X;

 private:
  bool BuildMenuSurface();
  void DrawMenuSurface();
  void DrawTitle(bool bMenu);
  void Choose(int nChoice);
};

// The story data of a new story game.
void StartNewGame();
