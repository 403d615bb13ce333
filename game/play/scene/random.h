// The one random sequence of play. A replay reproduces an attempt only when every
// build draws exactly this sequence from the stored seed, so it is never the host's rand().
#pragma once

#include <cstdint>

// Each thread keeps its own state, as the stage seeds and draws on the game thread.
void SeedRandom(uint32_t nSeed);
// 0..32767: bits 16 to 30 of the state after state = state x 214013 + 2531011.
int NextRandom();
uint32_t RandomState();
