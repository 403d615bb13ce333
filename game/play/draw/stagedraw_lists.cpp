/*
 * Draws the live effects and message windows, dropping each object whose Draw returns nonzero;
 * erase hands back the following iterator, so the walk goes on after a removal.
 */
#include "game/play/draw/stagedraw.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"

void DrawEffects(cStageScene& scene, int bFrozen) {
  std::list<cEffectObject>& effects = scene.Live().Effects();
  for (auto it = effects.begin(); it != effects.end();)
    it = it->Draw(scene, &sdBackBuffer, bFrozen) ? effects.erase(it) : std::next(it);
}

void DrawMessages(cStageScene& scene, int bFrozen) {
  std::list<cMessageWindow>& messages = scene.Live().Messages();
  for (auto it = messages.begin(); it != messages.end();)
    it = it->Draw(scene, &sdBackBuffer, bFrozen) ? messages.erase(it) : std::next(it);
}
