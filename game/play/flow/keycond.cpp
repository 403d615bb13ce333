/*
 * Decides whether player 1's recent input satisfies a flow's key patterns. The input is kept per
 * key as runs of frames in one state, newest first, and a KEYCURSOR marks one moment in all of
 * them. MatchKeySequence starts the cursor at the present and moves it back pattern by pattern,
 * while MatchKeyCondition tests one pattern there. CheckKeyConditions turns the result into a
 * start or a refusal for the flow.
 */
#include "game/play/flow/keycond.h"

#include <algorithm>

#include "game/play/input/input.h"
#include "game/play/objects/charabase.h"
#include "model/behaviour_flow.h"

namespace {

enum { KEY_OFF = 0, KEY_PRESSED = 1, KEY_RELEASED = 2 };
enum { RULE_ALL = 0, RULE_ANY = 1, RULE_ONE = 2 };

const INPUTRUN* Runs(const cInput& input, int nEntry) {
  return nEntry < DIR_WINDOWS ? input.m_DirRuns[nEntry].Runs : input.m_ButtonRuns[nEntry - DIR_WINDOWS].Runs;
}

int KeyState(const cEdKeyCond& key, int i) { return i < key.m_vKeys.Size() ? static_cast<int>(key.m_vKeys[i]) : 0; }

// "→" is the front: for a character facing left the left and right entries change places.
int Mirror(int nEntry) {
  switch (nEntry) {
    case 1: return 2;
    case 2: return 1;
    case 5: return 7;
    case 7: return 5;
    case 6: return 8;
    case 8: return 6;
    default: return nEntry;
  }
}

// A pattern that names no key has no matches and no misses: it holds under RULE_ALL and fails
// under the other two.
bool RuleHolds(int nRule, int nMatches, int nMisses) {
  switch (nRule) {
    case RULE_ALL: return nMisses == 0;
    case RULE_ANY: return nMatches >= 1;
    case RULE_ONE: return nMatches == 1;
    default: return false;
  }
}

}  // namespace

void StartKeyCursor(const cInput& input, KEYCURSOR& cur) {
  for (int e = 0; e < KEY_STATES; ++e) {
    cur.nPos[e] = 0;
    cur.nRemaining[e] = Runs(input, e)[0].nFrames;
  }
}

void StepKeyHistory(const cInput& input, KEYCURSOR& cur, int n) {
  for (int e = 0; e < KEY_STATES; ++e) {
    const INPUTRUN* runs = Runs(input, e);
    int& p = cur.nPos[e];
    int& r = cur.nRemaining[e];
    // With runs of 5 and 8 frames, newest first, going back 7 from 5 gives -2, then 6 left in the
    // second run. Going forward 7 from there gives 13, then 13 - 8 = 5 in the newest again.
    if (n < 0) {
      r += n;
      while (r < 0 && p < INPUT_RUNS - 1) r += runs[++p].nFrames;
      if (r == 0 && p < INPUT_RUNS - 1) r = runs[++p].nFrames;
    } else if (n > 0) {
      r += n;
      while (r > runs[p].nFrames && p > 0) r -= runs[p--].nFrames;
    }
  }
}

bool MatchKeyCondition(const cInput& input, const cEdKeyCond& key, const KEYCURSOR& cur, const cCharaBase* lpChara,
                       int* lpConsumed) {
  const bool bMirror = key.m_bFacingRelative && lpChara && lpChara->m_nFacing != 1;
  int nMatches = 0, nMisses = 0, nConsumed = 0;
  for (int i = 0; i < KEY_STATES; ++i) {
    const int st = KeyState(key, i);
    if (st != KEY_PRESSED && st != KEY_RELEASED) continue;
    const int e = bMirror && i < DIR_WINDOWS ? Mirror(i) : i;
    const INPUTRUN& run = Runs(input, e)[cur.nPos[e]];
    const int r = cur.nRemaining[e];
    bool bMatch;
    // Without m_bNoUpperBound the frames left in the run must lie within both limits: 10 to 20
    // accepts 15 but not 25. With it any length above 0 will do and neither limit is read.
    if (st == KEY_PRESSED)
      bMatch = run.nState && (key.m_bNoUpperBound ? r > 0 : r >= key.m_sPressMin && r <= key.m_sPressMax);
    else
      bMatch = !run.nState && r > 0;
    if (!bMatch) {
      ++nMisses;
      continue;
    }
    // Keys held for 4 and 9 frames consume 4 under RULE_ALL, the time they were down together, and
    // 9 under RULE_ANY.
    if (key.m_cKeyRule == RULE_ALL)
      nConsumed = nMatches == 0 ? r : std::min(nConsumed, r);
    else if (key.m_cKeyRule == RULE_ANY)
      nConsumed = std::max(nConsumed, r);
    else
      nConsumed = r;
    ++nMatches;
  }
  *lpConsumed = nConsumed;
  return RuleHolds(key.m_cKeyRule, nMatches, nMisses);
}

// From the last condition back to the first: each earlier pattern must have been held
// just before the later one began, within nSlack frames.
bool MatchKeySequence(const std::vector<const cEdKeyCond*>& keys, int nSlack, const cCharaBase* lpChara) {
  if (keys.empty()) return true;
  const cInput& input = Input.At(0);
  KEYCURSOR cur;
  StartKeyCursor(input, cur);
  const int n = static_cast<int>(keys.size());
  int nConsumed = 0;
  for (int i = n - 1; i >= 0; --i) {
    bool bOk = MatchKeyCondition(input, *keys[i], cur, lpChara, &nConsumed);
    if (!bOk && i < n - 1 && nSlack > 0) {
      int k = 0;
      while (!bOk && k < nSlack) {
        StepKeyHistory(input, cur, -1);
        ++k;
        bOk = MatchKeyCondition(input, *keys[i], cur, lpChara, &nConsumed);
      }
      if (!bOk) {
        // All the steps back have failed and k equals nSlack, so k + 1 forward ends one frame
        // nearer the present than the first try, letting the two patterns overlap by a frame.
        StepKeyHistory(input, cur, k + 1);
        bOk = MatchKeyCondition(input, *keys[i], cur, lpChara, &nConsumed);
      }
    }
    if (!bOk) return false;
    if (i > 0) StepKeyHistory(input, cur, -nConsumed);
  }
  return true;
}

bool KeyConditionHoldsNow(const cInput& input, const cEdKeyCond& key) {
  int nMatches = 0, nMisses = 0;
  for (int i = 0; i < KEY_STATES; ++i) {
    const int st = KeyState(key, i);
    if (st != KEY_PRESSED && st != KEY_RELEASED) continue;
    const bool bPressed = Runs(input, i)[0].nState != 0;
    if (bPressed == (st == KEY_PRESSED)) {
      ++nMatches;
      if (key.m_cKeyRule == RULE_ANY) break;
    } else {
      ++nMisses;
    }
  }
  return RuleHolds(key.m_cKeyRule, nMatches, nMisses);
}

bool CheckKeyConditions(cRunningFlow& flow, cCharaBase& chara) {
  if (flow.m_vKeyConds.empty()) return true;
  const cEdFlow& d = *flow.m_lpFlow;
  const bool bMatch = MatchKeySequence(flow.m_vKeyConds, d.m_cKeyLeniency, &chara);
  if (d.m_bHoldRepeat) return bMatch;
  if (!bMatch) {
    // Only a failed match rearms the flow, so keys that stay down give one start.
    flow.m_bKeyHeld = 0;
    return false;
  }
  if (flow.m_bKeyHeld) {
    // Still held from the last start: the flow's group stays blocked until the next update.
    const int g = flow.Group();
    if (flow.Trigger() == TRIGGER_ALWAYS && g != 0) {
      // Marking the release together with the busy flag makes the block temporary:
      // ReleasePendingGroups clears both.
      chara.m_bbBusy.At(g) = 1;
      chara.m_bbReleased.At(g) = 1;
      chara.m_bReleasePending = 1;
    }
    return false;
  }
  flow.m_bKeyHeld = 1;
  return true;
}
