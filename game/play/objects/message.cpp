// A message window's life: its text surface, its place on the screen and its drawing.
#include "game/play/objects/message.h"

#include "common/hooks.h"
#include "game/play/draw/imagesource.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"
#include "game/seam/text.h"

namespace {

enum { POPUP_FRAMES = 30, ICON_X = 0, ICON_Y = 48, ICON_SIZE = 16 };

}  // namespace

cMessageWindow::cMessageWindow(const cStageScene& scene, int nKind, const char* lpText, int nItemKind, int nItemNumber,
                               int nItemPose, int nPosition, int nBlockX, int nBlockY, int nOffsetX, int nOffsetY,
                               int bKeepOnScreen, int nDisplayMode, int nFrames, int bPause, int nFollowId, int nChain,
                               int bSubstitute)
    : m_nKind(nKind),
      m_strText(lpText ? lpText : ""),
      m_nItemKind(nItemKind),
      m_nItemNumber(nItemNumber),
      m_nItemPose(nItemPose),
      m_nPosition(nPosition),
      m_nBlockX(nBlockX),
      m_nBlockY(nBlockY),
      m_nOffsetX(nOffsetX),
      m_nOffsetY(nOffsetY),
      m_bKeepOnScreen(bKeepOnScreen),
      m_nDisplayMode(nDisplayMode),
      m_nFollowId(nFollowId),
      m_nFramesLeft(nFrames),
      m_bPause(bPause),
      m_bZoom(nDisplayMode == MSG_UNTIL_KEY && nChain == 0) {
  // Codes are replaced before the lines are cut, since a value can make a line longer, and the
  // text is measured only after both.
  if (bSubstitute) m_strText = SubstituteVariables(scene, m_strText.c_str());
  // Texts come from files: a line never grows past what the font's buffers take.
  m_strText = CutLongLines(m_strText);
  if (m_nKind == MSG_TEXT) {
    const TEXTEXTENT e = MeasureText(m_strText.c_str());
    // The two extra dots leave a margin of one on every side; RenderText starts at 1, 1 and takes
    // the same two off again.
    m_nWidth = e.nWidth + 2;
    m_nHeight = e.nHeight + 2;
    // On failure m_lpSurface stays null, and Draw then skips the text.
    if (!DDAddListSurface(&MessageSurfaces, &MessageSurfaceDefs, m_nWidth, m_nHeight, 1, 0, 0, 0)) {
      CloseMainWindow(CLOSE_POST);
      return;
    }
    m_lpSurface = DDSurfaceListBack(&MessageSurfaces);
    RenderText(m_lpSurface);
  } else if (m_nKind == MSG_ITEM || m_nKind == MSG_ICON) {
    m_nWidth = m_nHeight = ICON_SIZE;
  }
}

cMessageWindow::~cMessageWindow() { ReleaseSurface(); }

// Clearing the pointer makes a second call harmless, so Draw, the stage and the destructor may
// each call this.
void cMessageWindow::ReleaseSurface() {
  if (!m_lpSurface) return;
  DDRemoveSurface(&MessageSurfaces, &MessageSurfaceDefs, m_lpSurface);
  m_lpSurface = nullptr;
}

void cMessageWindow::RenderText(DDSURFACEDATA* lpSurface) {
  DrawFontWindow(FONT_MIDDLE, lpSurface, 1, 1, m_nWidth - 2, m_nHeight - 2, m_strText.c_str());
}

// Works out the top left corner in screen dots before any clamping. When it returns false, both
// outputs keep what the caller put in them.
bool cMessageWindow::Place(const cStageScene& scene, int* lpX, int* lpY) const {
  const int w = m_nWidth, h = m_nHeight, dx = m_nOffsetX, dy = m_nOffsetY;
  switch (m_nPosition) {
    case POS_CENTRE:
      *lpX = 320 + dx - (w >> 1);
      *lpY = 240 + dy - (h >> 1);
      return true;
    case POS_SCREEN:
      *lpX = m_nBlockX * 32 + dx;
      *lpY = m_nBlockY * 32 + dy;
      return true;
    case POS_STAGE: {
      const cScrollAxis* a = scene.m_Scroll;
      *lpX = static_cast<int>((m_nBlockX + a[0].Margin()) * 32 + dx - a[0].Pos());
      *lpY = static_cast<int>((m_nBlockY + a[1].Margin()) * 32 + dy - a[1].Pos());
      return true;
    }
    default:
      break;
  }
  if (m_nPosition < POS_ABOVE_SELF || m_nPosition > POS_ON_HERO) return true;  // stays where it was
  // The positions on the hero also go by m_nFollowId, so whoever makes the window must pass the
  // hero's id for them.
  const cCharaBase* c = scene.Live().FindChara(m_nFollowId);
  if (!c) return false;
  const cScrollAxis* a = scene.m_Scroll;
  // m_dX is the left of the block box; taking off the draw offset gives the picture's left. A box
  // at 200 with scroll 50 and offset 6 gives 144.
  const int nLeft = static_cast<int>(c->m_dX - a[0].Pos() - c->m_nDrawOffX);
  const int nTop = static_cast<int>(c->m_dY - a[1].Pos() - c->m_nDrawOffY);
  *lpX = nLeft + (c->m_nDrawW >> 1) - (w >> 1) + dx;
  // The self and hero positions share one layout in steps of three: POS_BELOW_HERO gives (5 - 1) %
  // 3 = 1, the same as POS_BELOW_SELF.
  switch ((m_nPosition - POS_ABOVE_SELF) % 3) {
    case 0:
      *lpY = nTop - h + dy;
      break;
    case 1:
      *lpY = nTop + c->m_nDrawH + dy + 1;
      break;
    default:
      *lpY = nTop + (c->m_nDrawH >> 1) - (h >> 1) + dy;
      break;
  }
  return true;
}

int cMessageWindow::Draw(const cStageScene& scene, DDSURFACEDATA* lpDest, int bPaused) {
  // Only timed windows count down, and a pause stops the count unless m_bPause is set. The test
  // comes before drawing, so 30 frames are drawn 30 times and the 31st call ends the window.
  if (m_nDisplayMode == MSG_TIMED && (m_bPause || !bPaused) && --m_nFramesLeft < 0) {
    ReleaseSurface();
    return 1;
  }
  int x = m_nLastX, y = m_nLastY;
  // A text window ends when the character it follows is gone. The item and icon pop-ups go on from
  // the last position, which x and y already hold.
  if (!Place(scene, &x, &y) && m_nKind == MSG_TEXT) {
    ReleaseSurface();
    return 1;
  }
  const int w = m_nWidth, h = m_nHeight;
  // The right and bottom limits are applied last, so they win for a window larger than the screen:
  // a width of 700 ends at x = -60. The top limit of 20 is kept only while the window fits below
  // it.
  if (m_bKeepOnScreen) {
    if (x < 0) x = 0;
    if (x + w >= 639) x = 640 - w;
    if (y < 20) y = 20;
    if (y + h >= 479) y = 480 - h;
  }
  m_nLastX = x;
  m_nLastY = y;
  // One dot for every four frames: a pop-up started with 30 frames has risen 7 dots when its count
  // reaches 0.
  const int nRise = (POPUP_FRAMES - m_nFramesLeft) >> 2;
  switch (m_nKind) {
    case MSG_TEXT:
      if (!m_lpSurface) break;
      // A recreated surface needs its text drawn again before it is copied; clearing the mark
      // keeps this from being repeated every frame.
      if (DDIsSurfaceRecreated(m_lpSurface)) {
        RenderText(m_lpSurface);
        DDClearSurfaceRecreated(m_lpSurface);
      }
      // An empty text draws nothing, but its window lives on until its time or the stage ends it.
      if (m_strText.empty()) break;
      // The first nine draws show only a growing frame around the window's centre, from 10 to 90
      // percent of its size; the tenth shows the text. At count 3 a width of 200 gives a frame 60
      // wide.
      if (m_bZoom && ++m_dZoomCount < MSG_ZOOM_FRAMES) {
        const int fw = static_cast<int>(w * (m_dZoomCount * 0.1)), fh = static_cast<int>(h * (m_dZoomCount * 0.1));
        FontDrawWindow(FONT_MIDDLE, lpDest, x + (w >> 1) - (fw >> 1), y + (h >> 1) - (fh >> 1), fw, fh);
        return 0;
      }
      DDBltFast(lpDest, x, y, w, h, m_lpSurface, 0, 0, BLT_KEYED);
      break;
    case MSG_ITEM:
      DrawPaletteIcon(lpDest, x, y - nRise, m_nItemKind, m_nItemNumber, m_nItemPose);
      break;
    case MSG_ICON:
      DDBltFast(lpDest, x, y - nRise, ICON_SIZE, ICON_SIZE, DDTableSurface(SURF_ACCESSORY), ICON_X, ICON_Y, BLT_KEYED);
      break;
    default:
      break;
  }
  return 0;
}
