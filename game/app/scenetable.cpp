// The constructors of the scene kinds and the surface lists restored after a lost
// DirectDraw display; each is filled in as its scene or list is built.
#include "game/app/scenemanager.h"
#include "game/app/stageplayscene.h"

SceneFactory SceneFactories[SCENE_KINDS] = {nullptr, nullptr, nullptr, nullptr, MakeStagePlayScene, nullptr};

SurfaceRestorer SurfaceRestorers[RESTORE_LISTS] = {};
