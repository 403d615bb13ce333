// Key conditions against the runs of player 1's input: a sequence of key patterns, each
// to be held for a time, with some slack between them.
#pragma once

#include <vector>

#include "model/behaviour_vocab.h"

class cCharaBase;
class cEdKeyCond;
class cInput;
class cRunningFlow;

// Per key entry (10 directions, then 9 buttons) a run and the frames left in it.
struct KEYCURSOR {
  int nPos[KEY_STATES];
  int nRemaining[KEY_STATES];
};

// Holds for a flow without key conditions; otherwise by the flow's hold-repeat switch the
// sequence now, or only the first time it matches after not matching.
bool CheckKeyConditions(cRunningFlow& flow, cCharaBase& chara);
// The newest run of each key only, without facing or time limits.
bool KeyConditionHoldsNow(const cInput& input, const cEdKeyCond& key);
// lpChara's facing turns "→" into its front; null reads the keys as they are.
bool MatchKeySequence(const std::vector<const cEdKeyCond*>& keys, int nSlack, const cCharaBase* lpChara);
// The length the match consumed goes to *lpConsumed.
bool MatchKeyCondition(const cInput& input, const cEdKeyCond& key, const KEYCURSOR& cur, const cCharaBase* lpChara,
                       int* lpConsumed);
void StartKeyCursor(const cInput& input, KEYCURSOR& cur);
// n < 0 steps back in time, n > 0 forward.
void StepKeyHistory(const cInput& input, KEYCURSOR& cur, int n);
