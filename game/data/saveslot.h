// The story save slots as the save and load screens list them: whether each slot's
// file exists and reads, and when it was saved.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "common/wintypes.h"
#include "model/record.h"

struct DDSURFACEDATA;
class cStoryData;

enum { SAVE_SLOTS = 99, SAVE_SLOT_ROW_HEIGHT = 16, SAVE_SLOT_LIST_WIDTH = 320 };

// Never written to a file; the in-use flag is its one registered field.
class cSaveSlot : public cFieldRecord {
 public:
  int32_t m_bUsed = 0;
  SYSTEMTIME m_Stamp = {};

  cSaveSlot();
  void DefineFields(int nVersion) override;
  void SetStamp(const cStoryData& story);
  // The save time, or nothing for a slot not in use.
  void DrawStamp(DDSURFACEDATA* lpSD, int x, int y) const;
};

typedef cCheckedVector<cSaveSlot, CLOSE_POST> cSaveSlotList;

// "user_data\story\StoryNN.dat" of slot nSlot (file number nSlot + 1) into a
// buffer of MAX_PATH bytes.
void GetSaveSlotPath(char* lpBuffer, int nSlot);
// Every entry from its file; a file that does not open or read whole leaves its
// slot not in use. The live story data is not touched.
void LoadSaveSlotList(cSaveSlotList& list);
// A page of nRows rows from slot nFirst, in a box 320 dots wide.
void DrawSaveSlotList(DDSURFACEDATA* lpSD, int x, int y, const cSaveSlotList& list, int nFirst, int nRows);
