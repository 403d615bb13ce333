// The block characters of the live character list, which the contact rules ask for
// several times a step for every character.
#pragma once

#include <vector>

#include "game/play/scene/stagescene.h"

// The block characters of CharaList, in list order (the scene keeps them as characters
// join and leave). Whether each takes part now (present, alive) is for the caller to check.
inline const std::vector<cChara*>& BlockCharas(const cStageScene& scene) { return scene.Live().BlockCharas(); }
