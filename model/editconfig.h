// What the editor remembers between runs for the person at this machine
// (e_data\EditConfig.dat): the last stage, window placements, dialog choices
// and the bitmap converter's settings. There is no default\ twin.
#pragma once

#include <cstdint>

#include "model/system_listio.h"

// Size of the full-screen client area (SM_CXFULLSCREEN, SM_CYFULLSCREEN);
// the editor installs the real one. Without it positions are only kept >= 0.
typedef void (*ScreenSizeSource)(int* lpWidth, int* lpHeight);
ScreenSizeSource SetScreenSizeSource(ScreenSizeSource fn);

class cWindowPos : public cFieldRecord {
 public:
  int32_t m_bSaved = 0;  // from version 72
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_bOpen = 1;  // from version 122

  cWindowPos();
  void SetDefault();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  void Set(int x, int y, int nWidth, int nHeight);
  void ClampToScreen();
};

// Slots of cEdEditConfig::m_WndPos.
enum {
  WND_STAGE = 0,
  WND_COMMON_BLOCKS = 1,
  WND_STAGE_BLOCKS = 2,
  WND_COMMON_CHARAS = 3,
  WND_STAGE_CHARAS = 4,
  WND_COMMON_ITEMS = 5,
  WND_STAGE_ITEMS = 6,
  WND_TOOL = 7,
  WND_WORLDMAP = 8,
  WND_MAPCHIP_PALETTE = 9,
  WND_EVENT_PALETTE = 10,
  WINDOW_SLOTS = 11
};

class cEdEditConfig : public cFieldRecord {
 public:
  cString m_strLastStage;
  cWindowPos m_WndPos[WINDOW_SLOTS];
  int32_t m_nToolBar1Height = 0;
  int32_t m_nToolBar2Height = 0;
  cString m_strNewStageBase;
  int32_t m_nNewStagePalette = 0;
  cString m_strNewStagePaletteFile;
  int32_t m_nBlockDataPage = 0;
  int32_t m_nCharaDataPage = 0;
  int32_t m_nItemDataPage = 0;
  int32_t m_nResizeX = 0;
  int32_t m_nResizeY = 0;
  int32_t m_bEventEditPlaced = 0;
  int32_t m_bEventEditBeforePlace = 0;
  int32_t m_bEventAutoWorld = 0;
  int32_t m_bConvTransparent = 0;
  int32_t m_nConvTransColour = 0;
  int32_t m_bConvLineColour = 0;
  int32_t m_nConvLineFrom = 0;
  int32_t m_nConvLineTo = 0;
  int32_t m_bConvOverwrite = 0;
  cString m_strConvOutput;

  cEdEditConfig();
  void SetDefault();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  void SyncShowFlags();

 private:
  cString m_strRetired;  // strings of older layouts, read and forgotten
};

// Editor start: the record from its file, or the defaults with a line in the
// error log ("EditConfig.Load 失敗"). 1 when the file was read.
int LoadEditConfig(cEdEditConfig& cfg, const char* lpPath);
