/*
 * Draws numbers from a per-thread state; an unseeded thread starts at 1, giving 41 first.
 */
#include "game/play/scene/random.h"

namespace {
thread_local uint32_t RandomSeed = 1;
}

void SeedRandom(uint32_t nSeed) { RandomSeed = nSeed; }

int NextRandom() {
  RandomSeed = RandomSeed * 214013u + 2531011u;
  return static_cast<int>((RandomSeed >> 16) & 0x7FFF);
}

uint32_t RandomState() { return RandomSeed; }
