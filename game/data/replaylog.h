// The input of one attempt at a stage as two run-length channels (directions and
// buttons of player 1) with the random seed it started from.
#pragma once

#include <cstdint>
#include <cstdio>

#include "common/checked.h"
#include "model/record.h"

class cReplayLog : public cFieldRecord {
 public:
  int32_t m_nSeed = 0;
  cCheckedVector<uint16_t, CLOSE_POST> m_vDirValues;   // one per run of equal words
  cCheckedVector<uint16_t, CLOSE_POST> m_vButtonValues;
  cCheckedVector<int32_t, CLOSE_POST> m_vDirRuns;      // frames, parallel to the values
  cCheckedVector<int32_t, CLOSE_POST> m_vButtonRuns;
  // Play-back state; never stored.
  int32_t m_nDirPos = 0;
  int32_t m_nDirFrame = 0;
  int32_t m_nButtonPos = 0;
  int32_t m_nButtonFrame = 0;

  cReplayLog();
  // Copies take the play-back state too: a copy equals its source and plays on from the
  // same frame.
  cReplayLog(const cReplayLog& other) = default;
  cReplayLog& operator=(const cReplayLog& other) = default;
  // Nothing recorded: the state of a new log.
  void Reset();

  void DefineFields(int nVersion) override;
  // A log whose run counts differ from its value counts, or with a run shorter
  // than one frame, is damaged; the log is then unchanged.
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;

  bool operator==(const cReplayLog& other) const;

  // One frame of player 1's two input words, directions first.
  void Record(uint16_t wDirs, uint16_t wButtons);
  // The next frame's words; 1 with nothing written once either channel is used up.
  int Play(uint16_t* lpDirs, uint16_t* lpButtons);
  // Play-back from the first frame again.
  void Rewind() { m_nDirPos = m_nDirFrame = m_nButtonPos = m_nButtonFrame = 0; }
};
