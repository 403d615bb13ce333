/*
 * Checks the data globals as the program makes them, the sound list built by FillSoundDef, and the
 * order in which DestroyObjectList frees its objects. These are plain tests without a fixture, so
 * nothing here resets a global first. The starting-state test therefore relies on earlier tests in
 * the same process having put back what they changed. The other two tests work on local objects.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <vector>

#include "tests/game_data/story_fixture.h"

namespace saves_test {
namespace {

TEST(DataGlobals, MadeInTheirStartingState) {
  ASSERT_EQ(SaveSlots.Size(), SAVE_SLOTS);
  for (const cSaveSlot& s : SaveSlots) EXPECT_EQ(s.m_bUsed, 0);
  EXPECT_EQ(StoryData.m_nSlot, -1);
  EXPECT_EQ(StoryData.m_strName, cString("aaa"));
  EXPECT_EQ(StoryData.m_anCleared.Size(), STAGE_NUMBERS);
  EXPECT_EQ(StageStartStory.m_anCommonVar.Size(), COMMON_VARS);
  EXPECT_EQ(PrevStageStartStory.m_Stock.Size(), 1);
  EXPECT_EQ(OptionData.m_nVolume, 7);
  EXPECT_EQ(OptionData.m_bBgm, 1);
  EXPECT_EQ(CommonPaletteData.m_vBlocks.Size(), 1);
  EXPECT_EQ(CommonPaletteData.m_vCharas.Size(), 1);
  EXPECT_EQ(CommonPaletteData.m_vItems.Size(), 1);
  EXPECT_TRUE(SoundDef.empty());
}

// Numbers the files from 0, so a name in the finished list tells which database element it came
// from.
cDatabaseSet SoundsOf(int n) {
  cDatabaseSet db;
  db.m_vSound.resize(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) db.m_vSound[k].m_strFile.Set(("se\\db" + std::to_string(k) + ".wav").c_str());
  return db;
}

TEST(DataGlobals, SoundListFromSystemSoundsAndTheSoundDatabase) {
  cEdSystem system;
  for (int i = 0; i < SYS_SOUNDS; ++i) system.m_vstrSounds[i].Set(("sys" + std::to_string(i) + ".wav").c_str());
  cCheckedVector<DSSOUNDDEF, CLOSE_POST> list;
  FillSoundDef(list, system, SoundsOf(3));
  // The size is 16 plus the number of database sounds, here 16 + 3. Database element k lands at
  // entry 16 + k, so db1 is entry 17 and db2 is entry 18, while entry 16 goes to sys16 instead of
  // db0.
  ASSERT_EQ(list.Size(), 19);
  for (int i = 0; i < list.Size(); ++i) {
    // Entry 16 is the last system sound: the database's element 0 is never played.
    const std::string want = i <= 16 ? "sys" + std::to_string(i) + ".wav" : "se\\db" + std::to_string(i - 16) + ".wav";
    EXPECT_EQ(std::string(list[i].szName), want) << i;
    EXPECT_EQ(list[i].nCount, 1) << i;
    EXPECT_EQ(list[i].nVolume, 0) << i;
    EXPECT_EQ(list[i].nFlag, 1) << i;
  }
  // A refill replaces what was there. A name too long for the entry names no file: cut to
  // fit, "n...n.wavn.wav" would be "n...n.wav", another sound.
  const std::string longName = std::string(DSSOUND_NAME_SIZE - 1 - 4, 'n') + ".wav" + "n.wav";
  // longName has DSSOUND_NAME_SIZE + 4 characters, and an entry has room for DSSOUND_NAME_SIZE - 1
  // and the terminator. The next line sets the longest name that still fits.
  system.m_vstrSounds[0].Set(longName.c_str());
  system.m_vstrSounds[1].Set(longName.substr(0, DSSOUND_NAME_SIZE - 1).c_str());
  FillSoundDef(list, system, SoundsOf(1));
  ASSERT_EQ(list.Size(), 17);
  EXPECT_EQ(std::string(list[0].szName), "");
  EXPECT_EQ(std::string(list[1].szName), longName.substr(0, DSSOUND_NAME_SIZE - 1));  // the whole room is kept
  EXPECT_EQ(std::string(list[16].szName), "sys16.wav");
  // With an empty database there is no entry 16 either, so sys16 drops out and entries 0 to 15
  // remain.
  FillSoundDef(list, system, SoundsOf(0));
  EXPECT_EQ(list.Size(), 16);
}

// Logs its id on destruction. The destructor is virtual because the list deletes derived objects
// through a Counted pointer.
struct Counted {
  explicit Counted(std::vector<int>* lpLog, int n) : log(lpLog), id(n) {}
  virtual ~Counted() { log->push_back(id); }
  std::vector<int>* log;
  int id;
};
// Its own destructor body runs before the base one, so freed goes up and then the id is logged.
struct Derived : Counted {
  Derived(std::vector<int>* lpLog, int n, int* lpFreed) : Counted(lpLog, n), freed(lpFreed) {}
  ~Derived() override { ++*freed; }
  int* freed;
};

TEST(DataGlobals, DestroyObjectListFrontToBack) {
  std::vector<int> log;
  int freed = 0;
  cCheckedList<std::unique_ptr<Counted>> list;
  list.emplace_back(new Counted(&log, 1));
  list.emplace_back(new Derived(&log, 2, &freed));
  list.emplace_back(new Counted(&log, 3));
  DestroyObjectList(list);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(freed, 1);  // through the object's own destructor
}

}  // namespace
}  // namespace saves_test
