#include "game/play/draw/stagedraw.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"

void DrawEffects(int bFrozen) {
  std::list<cEffectObject>& effects = StageScene->m_Effects;
  for (auto it = effects.begin(); it != effects.end();)
    it = it->Draw(&sdBackBuffer, bFrozen) ? effects.erase(it) : std::next(it);
}

void DrawMessages(int bFrozen) {
  std::list<cMessageWindow>& messages = StageScene->m_Messages;
  for (auto it = messages.begin(); it != messages.end();)
    it = it->Draw(&sdBackBuffer, bFrozen) ? messages.erase(it) : std::next(it);
}
