// Character and screen effects. Each record of the CharaEffect and ScrEffect databases
// describes one value that moves from a start to an end over the effect's run time, or a
// plain timer. Every record is prepared once at start-up, forward and reversed; a runner
// copies the prepared entry of the effect it starts and is stepped once per drawn frame.
// What the value does to the picture is the drawing code's.
#pragma once

#include <cstdint>

#include "common/checked.h"

enum { EFFECT_PARAM_COUNT = 5 };

// The kind and p1..p5 of the record an entry was prepared from; in the reversed list
// with start and end exchanged.
struct EFFECTRECORD {
  int32_t nKind = 0;
  int32_t nParam[EFFECT_PARAM_COUNT] = {};
};

struct EFFECTTIMELINE {
  int32_t nStart = 0, nEnd = 0;  // character effects; a screen effect's handler passes its own
  double dValue = 0;
  double dStep = 0;  // per drawn frame
  // For the drawing code. Character effects use the first two; the screen effect
  // "移動" keeps its start X and Y in the last two.
  int32_t nCounter[4] = {};
  // p1 <= 0: there is no run time to spread the change over, so the first step ends
  // the effect at its end value.
  int32_t bInstant = 0;
};

class cEffectEntry {
 public:
  int16_t m_sEffect = 0;
  EFFECTRECORD m_Rec;
  EFFECTTIMELINE m_Line;
};

// The prepared entries, one per database record and direction.
class cCharaEffectRunner : public cEffectEntry {
 public:
  void Init(int nIndex, int nDirection);
};
class cScrEffectRunner : public cEffectEntry {
 public:
  void Init(int nIndex, int nDirection);
};

// Entry nEffect of the CharaEffect (ScrEffect) database; bReversed exchanges start and end
// in the entry's own copy of the record. The lists of entries are game data's
// (game/data/effecttables.h).
void PrepareCharaEffect(cCharaEffectRunner& entry, int nEffect, int bReversed);
void PrepareScreenEffect(cScrEffectRunner& entry, int nEffect, int bReversed);

// Execution types: "通常実行", "反転実行", "往復実行".
enum { EFFECT_FORWARD = 0, EFFECT_REVERSED = 1, EFFECT_BOTH_WAYS = 2 };
enum { EFFECT_OF_CHARA = 0, EFFECT_OF_SCREEN = 1 };

class cEffectRunner {
 public:
  explicit cEffectRunner(int nOwner = EFFECT_OF_CHARA) : m_nOwner(nOwner) {}

  // Replaces whatever runs; effect 0 is no effect.
  void Start(int nEffect, int nExecType, int bLoop);
  // From the start of the current direction again; a two-way effect turns first.
  void Restart();
  // One drawn frame of a character effect: 1 once it has ended.
  int Step();
  // One drawn frame of a screen effect, with the start, end and step its handler passes;
  // the value is compared with the end as an int.
  int Step(int nStart, int nEnd, double dStep);
  void Stop();
  // The record's kind; 0 while no effect runs.
  int Kind() const { return m_sEffect ? m_Rec.nKind : 0; }

  int16_t m_sEffect = 0;
  EFFECTRECORD m_Rec;
  int32_t m_nExecType = 0;
  int32_t m_bLoop = 0;
  int32_t m_nDirection = 0;  // 1 while the reversed entry runs
  int32_t m_nFrame = 0;      // for the drawing code
  EFFECTTIMELINE m_Line;

 private:
  bool CopyEntry(int nEffect);
  int PastEnd();

  int32_t m_nOwner;
};
