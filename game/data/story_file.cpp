// The story record's file form: the registered fields, the save time, then the
// stock mask, stock, best scores, challenge worlds, cleared flags and common variables.
#include <cstdint>

#include "common/localtime.h"
#include "common/report.h"
#include "common/safewrite.h"
#include "game/data/globals.h"
#include "game/data/saveslot.h"
#include "game/data/story.h"
#include "game/data/story_lists.h"
#include "model/project_paths.h"

namespace {
// The least a stock entry takes: its two record counts, then a chara record's two
// counts, cell position, held item and three list counts.
const int kStockEntryMinBytes = 8 + 28;
// Any record: its field and string counts.
const int kRecordMinBytes = 8;

int ReadSaveTime(FILE* fp, SYSTEMTIME& t) {
  unsigned char b[16];
  if (!ReadData(fp, b, sizeof b)) {
    ReportDataError("file ends inside the save time of a story record");
    return 0;
  }
  WORD* w[8] = {&t.wYear, &t.wMonth, &t.wDayOfWeek, &t.wDay, &t.wHour, &t.wMinute, &t.wSecond, &t.wMilliseconds};
  for (int i = 0; i < 8; ++i) *w[i] = static_cast<WORD>(b[2 * i] | b[2 * i + 1] << 8);
  return 1;
}

int WriteSaveTime(FILE* fp, const SYSTEMTIME& t) {
  const WORD w[8] = {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
  unsigned char b[16];
  for (int i = 0; i < 8; ++i) {
    b[2 * i] = static_cast<unsigned char>(w[i]);
    b[2 * i + 1] = static_cast<unsigned char>(w[i] >> 8);
  }
  return WriteData(fp, b, sizeof b);
}

template <class V>
void GrowTo(V& v, int n) {
  if (v.Size() < n) v.resize(static_cast<size_t>(n));
}
}  // namespace

int cStoryData::Read(FILE* fp) {
  cStoryData tmp(*this);
  if (!tmp.ReadBody(fp)) return 0;
  *this = tmp;
  return 1;
}

int cStoryData::ReadBody(FILE* fp) {
  const unsigned v = static_cast<unsigned>(DataReadVersion(fp));
  if (!cFieldRecord::Read(fp)) return 0;
  // The key names ranking files and the next stage of a series.
  if (m_strStage.Size() >= MAX_PATH) {
    ReportDataError("stage key of %u bytes in a story record does not fit a path",
                    static_cast<unsigned>(m_strStage.Size()));
    return 0;
  }
  if (!ReadSaveTime(fp, m_SaveTime)) return 0;
  if (v >= STORY_STOCK_MASK_VERSION && !ReadInt32List(fp, m_anStockMask, "stock mask")) return 0;
  if (!ReadCappedRecords(fp, m_Stock, kStockEntryMinBytes, STOCK_ENTRIES_MAX, "stock entry") ||
      !ReadCappedRecords(fp, m_BestScores, kRecordMinBytes, INT32_MAX, "best score") ||
      !ReadCappedRecords(fp, m_Worlds, kRecordMinBytes, CHALLENGE_WORLDS_MAX, "challenge world") ||
      !ReadInt32List(fp, m_anCleared, "cleared flag list") || !ReadInt32List(fp, m_anCommonVar, "common variable list"))
    return 0;
  if (v < DATA_VERSION) UpgradeFrom(v);
  EnsureSizes();
  Normalize();
  return 1;
}

void cStoryData::UpgradeFrom(unsigned v) {
  if (v < STORY_BGM_LOOP_VERSION) m_bBgmLoop = 1;
  if (v < STORY_AUTO_SAVE_VERSION) m_bAutoSave = 0;
  if (v < STORY_SUM_HP_SP_VERSION) m_nSumRestHP = m_nSumRestSP = 0;
  if (v < STORY_MAP_STEP_BACK_VERSION) m_bMapStepBack = 0;
  if (v < STORY_MAP_BACK_VERSION) m_nMapBackX = m_nMapBackY = 0;
  if (v < STORY_MAP_DIR_VERSION) m_nMapDir = 0;
  if (v < STORY_STOCK_MASK_VERSION) m_anStockMask.assign(STOCK_GROUPS, 1);
}

// What the game indexes without a size check of its own: a short list from a file
// must not send it down the checked-container failure path.
void cStoryData::EnsureSizes() {
  GrowTo(m_anStockMask, STOCK_GROUPS);
  GrowTo(m_anCleared, STAGE_NUMBERS);
  GrowTo(m_anCommonVar, COMMON_VARS);
  GrowTo(m_Stock, 1);
}

int cStoryData::Write(FILE* fp) {
  Normalize();
  return cFieldRecord::Write(fp) && WriteSaveTime(fp, m_SaveTime) && WriteInt32List(fp, m_anStockMask) &&
         WriteRecordVector(fp, m_Stock) && WriteRecordVector(fp, m_BestScores) && WriteRecordVector(fp, m_Worlds) &&
         WriteInt32List(fp, m_anCleared) && WriteInt32List(fp, m_anCommonVar);
}

int cStoryData::Save(int nSlot) {
  char path[MAX_PATH];
  GetSaveSlotPath(path, nSlot);
  const SYSTEMTIME before = m_SaveTime;
  GetLocalTimeNow(&m_SaveTime);
  if (!SaveSafely(*this, path)) {
    m_SaveTime = before;
    ReportF("story slot %d could not be saved to %s; the previous file is kept", nSlot + 1, path);
    return 0;
  }
  SaveSlots.At(nSlot).SetStamp(*this);
  return 1;
}

int cStoryData::LoadSlot(int nSlot) {
  char path[MAX_PATH];
  GetSaveSlotPath(path, nSlot);
  if (!LoadRecordSafely(*this, path)) return 0;
  ApplyLivesRule(MODE_STORY);
  return 1;
}

int cStoryData::LoadChallenge() {
  if (!LoadRecordSafely(*this, ProjectPaths[PP_USER_CHALLENGE_DATA])) return 0;
  ApplyLivesRule(MODE_CHALLENGE);
  return 1;
}
