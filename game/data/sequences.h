// Frame sequences built once at start-up from the Anime and Effect databases,
// one per element at the same index, for the frame-sequence player.
#pragma once

#include "common/animsequence.h"

// Closes the sequence of every element but 0: the player returns it as the
// value and the users stop the animation there.
enum { ANIMSEQ_END = -4 };

extern cAnimSeqList AnimeSequenceTable;
extern cAnimSeqList EffectSequenceTable;

// A frame's time in tenths of a second gives 6 frames a tenth. Element 0
// loops and is locked throughout; other animations lock from the first frame
// that runs a command on; other effects never lock.
void BuildAnimeSequenceTable(cAnimSeqList& table);
void BuildEffectSequenceTable(cAnimSeqList& table);
