// The story's world map: the marker walks a 20 x 15 cell view of the project's map;
// stage events show their caption and open a small menu that starts their stage.
#pragma once

#include "common/cursorstack.h"
#include "game/app/scene.h"

class cEdWorldEvent;
class cEdWorldEventEntry;

enum { MAP_VIEW_COLUMNS = 20, MAP_VIEW_ROWS = 15, MAP_MARKER_X = 288, MAP_MARKER_Y = 224 };

class cWorldMapScene : public cScene {
 public:
  cWorldMapScene();
  ~cWorldMapScene() override;

  void Run() override;
  void Init() override;
  void FadeIn() override;
  void Exit() override;
  void Map();
  void StageMenu();

  static cEdWorldEventEntry* FindActiveEntry(cEdWorldEvent* lpEvent);
  static bool IsCleared(const cEdWorldEventEntry* lpEntry);
  static bool CanPass(const cEdWorldEventEntry* lpEntry);
  void ComposeMap();
  void Draw(bool bShowInfo);

  int m_nPhase = 0;
  int m_nViewX = 0, m_nViewY = 0;
  cEdWorldEvent* m_lpEvent = nullptr;
  cEdWorldEventEntry* m_lpEntry = nullptr;
  int m_nFacing = 0;
  CURSORENTRY m_PrevCursor = {};
  CURSORENTRY m_Chosen = {{-1, -1, 0, 0}};
  int m_nTally = 0;
  bool m_bStageLoaded = false;
  bool m_bClosing = false;

 private:
  int MarkerX() const;
  int MarkerY() const;
  void FindCurrent();
  bool IsStageEntry() const;
  void ChooseStageCell();
  void DrawRankingWindow();
  void RankingButtons();
  void OpenMenu();
  void LeaveMenu();
  void PrepareStageStart();
  int StageMenuLeft() const;
};

// Kept across visits of the map: the view last composed (-1, -1 at program start)
// and the marker's animation counter.
extern int MapViewComposedX, MapViewComposedY;
extern int MapMarkerCounter;
