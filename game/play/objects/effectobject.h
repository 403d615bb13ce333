// Effect objects play an animation of the Effect database at a place of the stage;
// pictures show a bitmap of the Picture database for a time. The stage keeps both in
// lists, draws them once per drawn frame and drops those whose draw says they are done.
#pragma once

#include <cstdint>

#include "common/animsequence.h"

struct DDSURFACEDATA;
struct HITRECT;
class cStageScene;

class cEffectObject {
 public:
  // The command's effect: the size is already magnified and the place chosen.
  cEffectObject(int nEffect, double x, double y, int nWidth, int nHeight, int bPause);
  // A hit effect centred on where the two rectangles meet, scaled by the attacker's
  // giant factor when the effect allows it, shifted at random.
  cEffectObject(int nEffect, const HITRECT& a, const HITRECT& b, int nGiant);

  // One drawn frame: 1 once the effect has played out.
  int Draw(const cStageScene& scene, DDSURFACEDATA* lpDest, int bPaused);

  int16_t m_sEffect;
  double m_dX = 0, m_dY = 0;
  int32_t m_nWidth = 0, m_nHeight = 0;
  int32_t m_bMagnified = 0;
  cAnimSequence m_Seq;
  int32_t m_bPause = 0;

 private:
  void LoadSequence();
};

// Display modes as for message windows.
class cPictureObject {
 public:
  cPictureObject(int nPicture, double x, double y, int nWidth, int nHeight, int bInFront, int nMagnification,
                 int nDisplayMode, int nFrames, int bPause);

  // One drawn frame from the picture's own surface: 1 once its time is over.
  int Draw(const cStageScene& scene, DDSURFACEDATA* lpDest, DDSURFACEDATA* lpPicture, int bPaused);

  int32_t m_nPicture;
  double m_dX, m_dY;
  int32_t m_nWidth, m_nHeight;
  int32_t m_bMagnified;
  int32_t m_bInFront;
  int32_t m_nDisplayMode;
  int32_t m_nFramesLeft;
  int32_t m_bPause;
  // Its node in the picture surface list, which keeps the pictures' order.
  DDSURFACEDATA* m_lpSurface = nullptr;
};
