#include "game/data/saveslot.h"

#include <cstdio>

#include "common/numberformat.h"
#include "common/report.h"
#include "game/data/story.h"
#include "model/project_paths.h"

cSaveSlot::cSaveSlot() { UseLayout(DATA_VERSION); }

void cSaveSlot::DefineFields(int) {
  ClearFields();
  AddField(&m_bUsed);
}

void cSaveSlot::SetStamp(const cStoryData& story) {
  m_bUsed = 1;
  m_Stamp = story.m_SaveTime;
}

void GetSaveSlotPath(char* lpBuffer, int nSlot) {
  cString number;
  FormatNumber(&number, nSlot + 1, 2, 1, 0);
  FormatBounded(lpBuffer, MAX_PATH, "%s%s.dat", ProjectPaths[PP_USER_STORY_STEM], number.GetStr());
}

void LoadSaveSlotList(cSaveSlotList& list) {
  cStoryData blank;
  blank.Init();
  for (int i = 0; i < list.Size(); ++i) {
    char path[MAX_PATH];
    GetSaveSlotPath(path, i);
    cStoryData story(blank);
    // Read as the slot's own load reads it, so that a slot that could not be read is not
    // saved over as unused.
    if (LoadRecordSafely(story, path))
      list[i].SetStamp(story);
    else
      list[i].m_bUsed = 0;
  }
}
