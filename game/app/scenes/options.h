// The player's options: colour scheme, music, sound volume, how rankings are
// registered and the fixed registration name, kept in user_data\Option.dat.
#pragma once

#include "game/app/scene.h"

enum { OPTION_ITEMS = 6, OPTION_ROW_X = 48, OPTION_ROW_Y = 96, OPTION_ROW = 16, OPTION_VALUE_X = 208 };
enum { OPTION_COLOUR = 0, OPTION_BGM = 1, OPTION_SE = 2, OPTION_KIND = 3, OPTION_NAME = 4, OPTION_BACK = 5 };

// Sound-effect volume by step, in hundredths of a decibel.
extern const int OptionVolumeTable[11];
// The option screen's texts of the registration kinds.
extern const char* const OptionEntryKindTexts[4];

class cOptionScene : public cScene {
 public:
  cOptionScene();
  ~cOptionScene() override;

  void Run() override;
  void Init() override;
  void FadeIn() override;
  void Exit() override;
  void Options();

  int m_nSub = 0;
  int m_anItems[OPTION_ITEMS] = {};
  int m_nItems = 0;
  int m_nEdit = 0;
  int m_nOldValue = 0;
  int32_t* m_lpValue = nullptr;
  int m_nMin = 0;
  int m_nMax = 0;

  // Makes an edited value take effect: the palette and the volume at once.
  static void Apply(int nItem);

 private:
  void DrawWork();
  void ShowWork();
  void Edit();
};
