#include "game/play/draw/stagedraw.h"
#include "game/play/objects/charabase.h"
#include "game/play/objects/gameobject.h"
#include "game/play/scene/stagescene.h"

void StartHitEffect(cStageScene& scene, int nEffect, double l, double t, double r, double b, int nGiant) {
  if (nEffect == 0) return;
  HITRECT box;
  box.dLeft = l;
  box.dTop = t;
  box.dRight = r;
  box.dBottom = b;
  // The box is already the overlap: met with itself it stays where it is.
  scene.Live().Effects().emplace_back(nEffect, box, box, nGiant);
}

void StartDeathEffect(cCharaBase& chara) {
  chara.m_Effect.Start(chara.m_Def.m_sDeathEffect, chara.m_Def.m_cDeathEffectMode, 0);
}
