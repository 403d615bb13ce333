// Effect objects and pictures: where they stand and how they are drawn.
#include "game/play/objects/effectobject.h"

#include "game/data/sequences.h"
#include "game/play/draw/imagesource.h"
#include "game/play/objects/gameobject.h"
#include "game/play/scene/random.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"
#include "model/database_set.h"

namespace {

// Places and draws two kinds of passing stage pictures, animated effects and still bitmaps. An
// effect fixes its size and place when constructed and then loads its sequence; its Draw takes a
// frame number from that sequence and uses it to pick one of the frames lying side by side on a
// surface. Both Draw methods subtract the scroll position to get view coordinates, and return 1,
// without drawing, when the object is finished. Time advances inside Draw, so the number of calls
// sets the speed.
enum { PICTURE_TIMED = 2, FULL_SIZE = 100 };

// The game thread posts the close and goes on with element 0.
template <class T, int W>
const T& CheckedAt(const cCheckedVector<T, W>& v, int n) {
  // The index is tested as an int because a negative one would turn into a huge size_t.
  if (n >= 0 && n < v.Size()) return v[static_cast<size_t>(n)];
  ReportIndexError('V', n, v.Size(), static_cast<int>(sizeof(T)), CLOSE_POST);
  return const_cast<cCheckedVector<T, W>&>(v).At(0);
}

// A random shift of -4f..4f.
int Shift(int f) { return NextRandom() % (8 * f + 1) - 4 * f; }

}  // namespace

cEffectObject::cEffectObject(int nEffect, double x, double y, int nWidth, int nHeight, int bPause)
    : m_sEffect(static_cast<int16_t>(nEffect)),
      m_dX(x),
      m_dY(y),
      m_nWidth(nWidth),
      m_nHeight(nHeight),
      m_bPause(bPause) {
  const cEdEffect& e = CheckedAt(Database.m_vEffect, nEffect);
  // The width alone decides whether Draw stretches the picture.
  m_bMagnified = nWidth != e.m_nWidth;
  LoadSequence();
}

cEffectObject::cEffectObject(int nEffect, const HITRECT& a, const HITRECT& b, int nGiant)
    : m_sEffect(static_cast<int16_t>(nEffect)) {
  const cEdEffect& e = CheckedAt(Database.m_vEffect, nEffect);
  int f = 1;
  m_nWidth = e.m_nWidth;
  m_nHeight = e.m_nHeight;
  if (e.m_bAllowGiant && nGiant > 1) {
    f = nGiant;
    m_nWidth = f * e.m_nWidth;
    m_nHeight = f * e.m_nHeight;
    m_bMagnified = 1;
  }
  double l = 0, t = 0, r = 0, btm = 0;
  // Edges that just touch count as meeting. Rectangles that do not meet leave the zeros, which
  // centres the effect on the stage origin before the shift.
  if (a.dLeft <= b.dRight && a.dRight >= b.dLeft && a.dTop <= b.dBottom && a.dBottom >= b.dTop) {
    l = a.dLeft > b.dLeft ? a.dLeft : b.dLeft;
    r = a.dRight < b.dRight ? a.dRight : b.dRight;
    t = a.dTop > b.dTop ? a.dTop : b.dTop;
    btm = a.dBottom < b.dBottom ? a.dBottom : b.dBottom;
  }
  // The edges are inclusive, hence the + 1: an overlap from 100 to 131 is 32 wide with its middle
  // at 116, so an effect 48 wide starts at 92.
  m_dX = l + (static_cast<int>(r - l + 1) >> 1) - (m_nWidth >> 1);
  m_dY = t + (static_cast<int>(btm - t + 1) >> 1) - (m_nHeight >> 1);
  m_dX += Shift(f);
  m_dY += Shift(f);
  LoadSequence();
}

void cEffectObject::LoadSequence() {
  cAnimSeqList seq;
  seq.push_back(CheckedAt(EffectSequenceTable, m_sEffect));
  m_Seq.Set(seq);
  m_Seq.Select(0, 1);
}

int cEffectObject::Draw(const cStageScene& scene, DDSURFACEDATA* lpDest, int bPaused) {
  const cEdEffect& e = CheckedAt(Database.m_vEffect, m_sEffect);
  if (e.m_vFrame.empty()) return 1;
  int n;
  // An effect with m_bPause set plays on during a pause; any other keeps showing its current
  // frame.
  if (m_bPause || !bPaused) {
    n = m_Seq.Step();
    if (n == ANIMSEQ_END) return 1;
  } else {
    n = m_Seq.GetValue();
  }
  const cScrollAxis* s = scene.m_Scroll;
  // The difference is truncated here, while a picture truncates both parts first: 10.2 with a
  // scroll of 3.8 gives 6 for an effect but 7 for a picture.
  const int x = static_cast<int>(m_dX - s[0].Pos()), y = static_cast<int>(m_dY - s[1].Pos());
  // Effect numbers count from 1 and use every second entry: effect 1 takes entry 0, effect 3 entry
  // 4.
  DDSURFACEDATA* lpSrc = DDSurfaceVectorAt(&EffectSurfaces, 2 * m_sEffect - 2);
  if (m_bMagnified)
    DDBltStretch(lpDest, x, y, m_nWidth, m_nHeight, lpSrc, n * e.m_nWidth, 0, e.m_nWidth, e.m_nHeight, BLT_KEYED);
  else
    DDBltFast(lpDest, x, y, e.m_nWidth, e.m_nHeight, lpSrc, n * e.m_nWidth, 0, BLT_KEYED);
  return 0;
}

cPictureObject::cPictureObject(int nPicture, double x, double y, int nWidth, int nHeight, int bInFront,
                               int nMagnification, int nDisplayMode, int nFrames, int bPause)
    : m_nPicture(nPicture),
      m_dX(x),
      m_dY(y),
      m_nWidth(nWidth),
      m_nHeight(nHeight),
      m_bMagnified(nMagnification != FULL_SIZE),
      m_bInFront(bInFront),
      m_nDisplayMode(nDisplayMode),
      m_nFramesLeft(nFrames),
      m_bPause(bPause) {}

int cPictureObject::Draw(const cStageScene& scene, DDSURFACEDATA* lpDest, DDSURFACEDATA* lpPicture, int bPaused) {
  // The order of the tests matters: the counter goes down only for a timed picture whose time is
  // running. A count of 3 gives three drawn frames, and the fourth call returns 1.
  if (m_nDisplayMode == PICTURE_TIMED && (m_bPause || !bPaused) && --m_nFramesLeft < 0) return 1;
  const cScrollAxis* s = scene.m_Scroll;
  const int x = static_cast<int>(m_dX) - static_cast<int>(s[0].Pos());
  const int y = static_cast<int>(m_dY) - static_cast<int>(s[1].Pos());
  // The source size comes from the surface, so an unmagnified picture is drawn at the bitmap's own
  // size whatever m_nWidth and m_nHeight say.
  const int w = DDSurfaceWidth(lpPicture), h = DDSurfaceHeight(lpPicture);
  if (m_bMagnified)
    DDBltStretch(lpDest, x, y, m_nWidth, m_nHeight, lpPicture, 0, 0, w, h, BLT_KEYED);
  else
    DDBltFast(lpDest, x, y, w, h, lpPicture, 0, 0, BLT_KEYED);
  return 0;
}
