// A checksum of the live stage for tests and headless runs: the objects with their
// flags and flow counters, the stage and common variables, the scene's lists and
// counters, score and lives, and the random state. Two runs that play alike give the
// same sums frame by frame.
#pragma once

#include <cstdint>

class cStageScene;

uint64_t StageChecksum(const cStageScene& scene);
