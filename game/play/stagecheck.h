// A checksum of the live stage for tests and headless runs: the objects, their flags,
// the scene's variables, lists and counters, and the random state. Two runs that play
// alike give the same sums frame by frame.
#pragma once

#include <cstdint>

class cStageScene;

uint64_t StageChecksum(const cStageScene& scene);
