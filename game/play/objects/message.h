// Message windows of the stage: the text window of the message command, the silent timer
// of the game wait, and the item picture and icon that rise above the hero. The stage
// draws each once per drawn frame and removes it when its draw says it is finished.
#pragma once

#include <cstdint>
#include <string>

struct DDSURFACEDATA;

enum { MSG_NONE = 0, MSG_TEXT = 1, MSG_ITEM = 2, MSG_ICON = 3 };
// Display modes: "進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定".
enum { MSG_UNTIL_KEY = 0, MSG_UNTIL_END = 1, MSG_TIMED = 2 };
enum {
  MSG_LINE_BYTES = 511,  // a longer line of a message is cut
  MSG_FONT_WIDTH = 16,   // the message font's cell
  MSG_FONT_HEIGHT = 16,
  MSG_ZOOM_FRAMES = 10
};

// Where a message shows: "画面中央に表示" to "ステージ座標で指定".
enum {
  POS_CENTRE = 0,
  POS_ABOVE_SELF = 1,
  POS_BELOW_SELF = 2,
  POS_ON_SELF = 3,
  POS_ABOVE_HERO = 4,
  POS_BELOW_HERO = 5,
  POS_ON_HERO = 6,
  POS_SCREEN = 7,
  POS_STAGE = 8
};

class cStageScene;

struct TEXTEXTENT {
  int nWidth, nHeight;
};

// Characters of the longest line (a double-byte character counts once) and the lines,
// each in the message font's cells.
TEXTEXTENT MeasureText(const char* lpText);
// "#" codes replaced by common ("C") or stage ("S") variables 1..255, with an optional
// "_" part: a width digit, "P" for a plus sign, "Z" for zeros; a code that does not
// name such a variable stays as it is.
std::string SubstituteVariables(const cStageScene& scene, const char* lpText);
// Every line longer than MSG_LINE_BYTES cut there, before a character that would not fit.
std::string CutLongLines(const std::string& text);

class cMessageWindow {
 public:
  // The scene gives the variables a text's "#" codes show.
  cMessageWindow(const cStageScene& scene, int nKind, const char* lpText, int nItemKind, int nItemNumber, int nItemPose,
                 int nPosition, int nBlockX, int nBlockY, int nOffsetX, int nOffsetY, int bKeepOnScreen,
                 int nDisplayMode, int nFrames, int bPause, int nFollowId, int nChain, int bSubstitute);
  ~cMessageWindow();
  // The window owns its text surface.
  cMessageWindow(const cMessageWindow&) = delete;
  cMessageWindow& operator=(const cMessageWindow&) = delete;

  // One drawn frame: 1 once the window is finished (its text surface is given back then).
  int Draw(const cStageScene& scene, DDSURFACEDATA* lpDest, int bPaused);
  void RenderText(DDSURFACEDATA* lpSurface);
  // Gives back the text surface; the stage does it for windows it takes off.
  void ReleaseSurface();

  DDSURFACEDATA* m_lpSurface = nullptr;
  int32_t m_nKind;
  std::string m_strText;
  int32_t m_nItemKind, m_nItemNumber, m_nItemPose;
  int32_t m_nPosition;
  int32_t m_nBlockX, m_nBlockY;
  int32_t m_nOffsetX, m_nOffsetY;
  int32_t m_nWidth = 0, m_nHeight = 0;
  int32_t m_bKeepOnScreen;
  int32_t m_nDisplayMode;
  int32_t m_nFollowId;
  int32_t m_nFramesLeft;
  int32_t m_bPause;
  int32_t m_bZoom;
  double m_dZoomCount = 0;
  // Where the window was last placed: a pop-up whose hero is gone stays there.
  int32_t m_nLastX = 0, m_nLastY = 0;

 private:
  // False when the followed character is gone.
  bool Place(const cStageScene& scene, int* lpX, int* lpY) const;
};
