/*
 * Recording run-length encodes each input channel on its own, and playing walks both back one
 * frame per call. A position picks the run and a frame count says how much of it is used.
 */
#include "game/data/replaylog.h"

namespace {
template <int W, int R>
void Append(cCheckedVector<uint16_t, W>& values, cCheckedVector<int32_t, R>& runs, uint16_t w) {
  if (!values.empty() && values.back() == w && !runs.empty()) {
    ++runs.back();
    return;
  }
  values.push_back(w);
  runs.push_back(1);
}

template <int W, int R>
bool Exhausted(const cCheckedVector<uint16_t, W>& values, const cCheckedVector<int32_t, R>& runs, int32_t nPos) {
  return nPos < 0 || nPos >= values.Size() || nPos >= runs.Size();
}

template <int W, int R>
uint16_t Take(const cCheckedVector<uint16_t, W>& values, const cCheckedVector<int32_t, R>& runs, int32_t& nPos,
              int32_t& nFrame) {
  const uint16_t w = values[nPos];
  // With a run of 2, the first call leaves nFrame at 1; the second sets it back to 0 and moves
  // nPos on, so the following call takes the next value.
  if (++nFrame >= runs[nPos]) {
    nFrame = 0;
    ++nPos;
  }
  return w;
}
}  // namespace

void cReplayLog::Record(uint16_t wDirs, uint16_t wButtons) {
  Append(m_vDirValues, m_vDirRuns, wDirs);
  Append(m_vButtonValues, m_vButtonRuns, wButtons);
}

int cReplayLog::Play(uint16_t* lpDirs, uint16_t* lpButtons) {
  // A log whose lists disagree (never read so, but built by hand) ends where the shorter does.
  if (Exhausted(m_vDirValues, m_vDirRuns, m_nDirPos) || Exhausted(m_vButtonValues, m_vButtonRuns, m_nButtonPos))
    return 1;
  *lpDirs = Take(m_vDirValues, m_vDirRuns, m_nDirPos, m_nDirFrame);
  *lpButtons = Take(m_vButtonValues, m_vButtonRuns, m_nButtonPos, m_nButtonFrame);
  return 0;
}
