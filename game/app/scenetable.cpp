// The constructors of the scene kinds and the surface lists restored after a lost
// DirectDraw display; each is filled in as its scene or list is built.
#include <new>

#include "game/app/scenemanager.h"
#include "game/app/scenes/mapmenu.h"
#include "game/app/scenes/options.h"
#include "game/app/scenes/stageselect.h"
#include "game/app/scenes/title.h"
#include "game/app/scenes/worldmap.h"
#include "game/app/stageplayscene.h"

namespace {
template <class Scene>
cScene* Make() {
  return new (std::nothrow) Scene();
}
}  // namespace

SceneFactory SceneFactories[SCENE_KINDS] = {Make<cTitleScene>, Make<cWorldMapScene>, Make<cWorldMapMenuScene>,
                                            Make<cStageSelectScene>, MakeStagePlayScene, Make<cOptionScene>};

SurfaceRestorer SurfaceRestorers[RESTORE_LISTS] = {};
