// The challenge's world select: the numbered worlds that may be played, their
// cleared marks and high scores, and the rankings of the world under the cursor.
#pragma once

#include <string>

#include "game/app/scene.h"

enum { SELECT_ROWS_SHOWN = 10, SELECT_ROW_X = 32, SELECT_ROW_Y = 160, SELECT_ROW = 32 };

class cStageSelectScene : public cScene {
 public:
  cStageSelectScene();
  ~cStageSelectScene() override;

  void Run() override;
  void Init() override;
  void FadeIn() override;
  void Exit() override;
  void Select();

  int m_nFirst = 0;
  int m_nWorlds = 0;
  int m_nShown = 0;

 private:
  void Recount();
  void ChooseWorld(int nWorld);
  void DrawWork();
  void ShowWork();
};

// The story data of a challenge world's first stage, just loaded: its file, number and
// the mode's lives.
void StartChallengeStage(int nWorld);
// The first stage file of challenge world n ("data\stg4\cNN-1.stg4").
std::string ChallengeWorldFile(int nWorld);
