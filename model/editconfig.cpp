/*
 * Keeps the editor's remembered settings and window placements as versioned records. DefineFields
 * gives the field order of one data version; after reading, the values an older layout lacks are
 * filled in. The window records follow the main fields in the file. The open flags of the palette
 * windows are brought in line both after reading and before writing.
 */
#include "model/editconfig.h"

namespace {
ScreenSizeSource g_screenSize = nullptr;
}

// Returns the source it replaces, so that a caller can put it back.
ScreenSizeSource SetScreenSizeSource(ScreenSizeSource fn) {
  ScreenSizeSource old = g_screenSize;
  g_screenSize = fn;
  return old;
}

cWindowPos::cWindowPos() {
  UseLayout(DATA_VERSION);
  SetDefault();
}

void cWindowPos::SetDefault() {
  Clear();
  m_bOpen = 1;
}

void cWindowPos::DefineFields(int nVersion) {
  ClearFields();
  if (nVersion >= 72) AddField(&m_bSaved);
  AddField(&m_nX);
  AddField(&m_nY);
  AddField(&m_nWidth);
  AddField(&m_nHeight);
  if (nVersion >= 122) AddField(&m_bOpen);
}

int cWindowPos::Read(FILE* fp) {
  if (!cFieldRecord::Read(fp)) return 0;
  ClampToScreen();
  return 1;
}

// Takes the values as given; positions are clamped when the record is read back.
void cWindowPos::Set(int x, int y, int nWidth, int nHeight) {
  m_nX = x;
  m_nY = y;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_bSaved = 1;
}

// Holds only the top left corner and leaves the size alone: with a width of 1920, x 2500 becomes
// 1920 and x -8 becomes 0. The lower bound comes last, so it wins.
void cWindowPos::ClampToScreen() {
  if (g_screenSize) {
    int w = 0, h = 0;
    g_screenSize(&w, &h);
    if (m_nX > w) m_nX = w;
    if (m_nY > h) m_nY = h;
  }
  if (m_nX < 0) m_nX = 0;
  if (m_nY < 0) m_nY = 0;
}

cEdEditConfig::cEdEditConfig() {
  UseLayout(DATA_VERSION);
  SetDefault();
}

// Sets no window placement itself; those start from the cWindowPos constructor.
void cEdEditConfig::SetDefault() {
  Clear();
  m_strLastStage.Set("");
  m_nToolBar1Height = 20;
  m_nToolBar2Height = 28;
  m_strNewStageBase.Set("data\\stg4\\Default.stg4_***");
  m_nNewStagePalette = 1;
  m_strNewStagePaletteFile.Set("");
  m_bEventEditPlaced = 0;
  m_bEventEditBeforePlace = 1;
  m_bEventAutoWorld = 1;
  m_bConvTransparent = 1;
  m_nConvTransColour = 0;
  m_bConvLineColour = 0;
  m_nConvLineFrom = 1;
  m_nConvLineTo = 15;
  m_bConvOverwrite = 0;
  m_strConvOutput.Set("bmp\\convert");
}

void cEdEditConfig::DefineFields(int v) {
  ClearFields();
  // The order of these calls is the file layout. The retired string stood first before 129 and
  // behind the data pages in 130 alone; it must still be read there, or the fields after it would
  // be taken from the wrong bytes.
  if (v < 129) AddField(&m_strRetired);
  if (v >= 73) AddField(&m_strLastStage);
  if (v >= 288) {
    AddField(&m_nToolBar1Height);
    AddField(&m_nToolBar2Height);
  }
  if (v >= 130) {
    AddField(&m_strNewStageBase);
    AddField(&m_nNewStagePalette);
    AddField(&m_strNewStagePaletteFile);
  }
  if (v >= 95) {
    AddField(&m_nBlockDataPage);
    AddField(&m_nCharaDataPage);
    AddField(&m_nItemDataPage);
  }
  if (v >= 198) {
    AddField(&m_nResizeX);
    AddField(&m_nResizeY);
  }
  if (v == 130) AddField(&m_strRetired);
  AddField(&m_bEventEditPlaced);
  AddField(&m_bEventEditBeforePlace);
  AddField(&m_bEventAutoWorld);
  AddField(&m_bConvTransparent);
  AddField(&m_nConvTransColour);
  if (v >= 87) {
    AddField(&m_bConvLineColour);
    AddField(&m_nConvLineFrom);
    AddField(&m_nConvLineTo);
  }
  AddField(&m_bConvOverwrite);
  AddField(&m_strConvOutput);
}

int cEdEditConfig::Read(FILE* fp) {
  const int v = DataReadVersion(fp);
  if (!cFieldRecord::Read(fp)) return 0;
  // Older files hold no window records, so nothing is read for the slots.
  if (v >= 130)
    for (cWindowPos& w : m_WndPos)
      if (!w.Read(fp)) return 0;
  // A version 200 file holds the resize values but no toolbar heights, so only the heights are set
  // here.
  if (v < DATA_VERSION) {
    if (v < 198) m_nResizeX = m_nResizeY = 0;
    if (v < 288) {
      m_nToolBar1Height = 20;
      m_nToolBar2Height = 28;
    }
  }
  SyncShowFlags();
  return 1;
}

int cEdEditConfig::Write(FILE* fp) {
  SyncShowFlags();
  if (!cFieldRecord::Write(fp)) return 0;
  for (cWindowPos& w : m_WndPos)
    if (!w.Write(fp)) return 0;
  return 1;
}

// The palette windows of blocks, charas and items open and close together.
void cEdEditConfig::SyncShowFlags() {
  // The blocks window decides: if it is closed while its charas window is open, all three end up
  // closed.
  m_WndPos[WND_COMMON_CHARAS].m_bOpen = m_WndPos[WND_COMMON_ITEMS].m_bOpen = m_WndPos[WND_COMMON_BLOCKS].m_bOpen;
  m_WndPos[WND_STAGE_CHARAS].m_bOpen = m_WndPos[WND_STAGE_ITEMS].m_bOpen = m_WndPos[WND_STAGE_BLOCKS].m_bOpen;
}

int LoadEditConfig(cEdEditConfig& cfg, const char* lpPath) {
  if (LoadRecordSafely(cfg, lpPath)) return 1;
  ErrorLogF("EditConfig.Load 失敗");
  return 0;
}
