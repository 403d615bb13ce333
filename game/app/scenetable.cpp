// The constructors of the scene kinds and the surface lists restored after a lost
// DirectDraw display; each is filled in as its scene or list is built.
#include "game/app/scenemanager.h"

SceneFactory SceneFactories[SCENE_KINDS] = {};

SurfaceRestorer SurfaceRestorers[RESTORE_LISTS] = {};
