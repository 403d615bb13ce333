// Stand-ins for the replay log's channels: one entry a frame.
#include "tests/game_stage/standins/standins.h"

#include "game/data/replaylog.h"

void cReplayLog::Record(uint16_t wDirs, uint16_t wButtons) {
  m_vDirValues.push_back(wDirs);
  m_vDirRuns.push_back(1);
  m_vButtonValues.push_back(wButtons);
  m_vButtonRuns.push_back(1);
}
// One position serves both channels because Record adds to them in pairs. Past the last entry it
// returns 1 and leaves both outputs unwritten.
int cReplayLog::Play(uint16_t* lpDirs, uint16_t* lpButtons) {
  if (m_nDirPos >= m_vDirValues.Size()) return 1;
  *lpDirs = m_vDirValues[static_cast<size_t>(m_nDirPos)];
  *lpButtons = m_vButtonValues[static_cast<size_t>(m_nDirPos)];
  ++m_nDirPos;
  return 0;
}
