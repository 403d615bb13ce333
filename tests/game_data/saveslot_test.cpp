/*
 * Saves story slots and the challenge file into the fixture's folder, reads them back, and checks
 * what a failed save or a damaged file leaves behind. A save writes the record and, for a slot,
 * also marks its entry in the shared SaveSlots list. A load then applies the lives rule that
 * SystemData holds for the mode, so the tests set those switches before loading. The last tests
 * read the slot files into a list and draw a page of it, compared through the recorder's calls.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/seam/null/recorder.h"
#include "tests/game_data/story_fixture.h"

namespace saves_test {
namespace {

// Slots count from 0 while the file names count from 1, so slot 4 is Story05.dat. The result is a
// copy, as the path buffer ends with the call.
std::string SlotFile(int nSlot) {
  char path[MAX_PATH];
  GetSaveSlotPath(path, nSlot);
  return path;
}

using SaveSlotFiles = SavesTest;

TEST_F(SaveSlotFiles, SlotPathsCarryTheNumberPlusOne) {
  EXPECT_EQ(SlotFile(0), "user_data\\story\\Story01.dat");
  EXPECT_EQ(SlotFile(8), "user_data\\story\\Story09.dat");
  EXPECT_EQ(SlotFile(98), "user_data\\story\\Story99.dat");
}

TEST_F(SaveSlotFiles, SaveMarksTheSlotAndLoadSlotReadsItBack) {
  cStoryData s;
  s.m_nScore = 77;
  s.m_nLife = 4;
  s.m_strStage.Set("Forest.");
  ASSERT_TRUE(s.Save(4));
  EXPECT_TRUE(PathExists("user_data\\story\\Story05.dat"));
  EXPECT_EQ(SaveSlots[4].m_bUsed, 1);
  EXPECT_EQ(SaveSlots[4].m_Stamp.wMinute, TestClock().wMinute);
  EXPECT_EQ(s.m_SaveTime.wYear, TestClock().wYear);

  // With the switch at 0 the saved 4 lives come back as they were. The same file read again with
  // the switch at 1 gives INFINITE_LIVES, so the rule acts at the load and the file keeps the real
  // count.
  SystemData.m_vnInfiniteLives.At(MODE_STORY) = 0;
  cStoryData r;
  ASSERT_TRUE(r.LoadSlot(4));
  EXPECT_EQ(r.m_nScore, 77);
  EXPECT_EQ(r.m_nLife, 4);
  EXPECT_EQ(r.m_strStage, cString("Forest."));
  // The story mode's lives rule follows a load.
  SystemData.m_vnInfiniteLives.At(MODE_STORY) = 1;
  ASSERT_TRUE(r.LoadSlot(4));
  EXPECT_EQ(r.m_nLife, INFINITE_LIVES);
}

TEST_F(SaveSlotFiles, MissingOrDamagedSlotLoadsNothing) {
  cStoryData s;
  s.m_nScore = 5;
  ASSERT_TRUE(s.Save(5));
  const std::string whole = ReadFile(m_dir.File("user_data/story/Story06.dat"));
  WriteFile(m_dir.File("user_data/story/Story06.dat"), whole.substr(0, whole.size() / 2));

  cStoryData live;
  live.m_nScore = 123;
  live.m_nLife = INFINITE_LIVES;  // the lives rule must not run either
  SystemData.m_vnInfiniteLives.At(MODE_STORY) = 0;
  const std::string before = Fingerprint(live);
  EXPECT_EQ(live.LoadSlot(7), 0);  // no file
  EXPECT_EQ(Fingerprint(live), before);
  EXPECT_EQ(live.LoadSlot(5), 0);  // cut in half
  EXPECT_EQ(Fingerprint(live), before);
}

#ifndef _WIN32
// When a save takes the hold of its folder, its new file becomes a link to a full disk.
int FullDiskOnceHeld(const char* lpStep, const char* lpPath) {
  // The path ends in "/hold"; dropping those 5 characters leaves the folder in which the new file
  // will be made. The link's name is fixed, so this works for slot 0 alone. Returning 0 lets the
  // lock step go on, and the failure comes later from writing to /dev/full.
  const std::string hold = lpPath;
  if (std::string(lpStep) == "lock" && hold.size() > 5 && hold.compare(hold.size() - 5, 5, "/hold") == 0) {
    std::error_code ec;
    std::filesystem::create_symlink("/dev/full", hold.substr(0, hold.size() - 5) + "/Story01.dat", ec);
  }
  return 0;
}
#else
// The table has no full-disk case here; this stands in so that the test body still compiles.
int FullDiskOnceHeld(const char*, const char*) { return 0; }
#endif

// The write goes beside the slot file: whatever stops it, the old file and its list
// entry stay, and the failure is told.
TEST_F(SaveSlotFiles, FailedSaveKeepsThePreviousSlot) {
  struct Case {
    const char* what;
    bool bDiskFull;  // else no folder of the save's own can be made
  } cases[] = {
      {"the new file cannot be made", false},
#ifndef _WIN32
      {"the disk is full", true},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cStoryData s;
    s.m_nScore = 1;
    // Minute 10 marks the save that works and minute 20 the one that fails, so a stamp tells which
    // of them set it.
    TestClock().wMinute = 10;
    ASSERT_TRUE(s.Save(0));
    const std::string saved = ReadFile(m_dir.File("user_data/story/Story01.dat"));
    const std::string slot = m_dir.File("user_data/story/Story01.dat");
    if (!c.bDiskFull) testing_support::BlockSavesOf(slot);
    // The new file, once the save has made its folder, writes to a full disk.
    const FileStepFault old = SetFileStepFault(c.bDiskFull ? FullDiskOnceHeld : nullptr);

    s.m_nScore = 2;
    TestClock().wMinute = 20;
    EXPECT_EQ(s.Save(0), 0);
    // The hook is taken out before the checks, since the load and the second save below go through
    // the same file steps.
    SetFileStepFault(old);
    EXPECT_EQ(ReadFile(m_dir.File("user_data/story/Story01.dat")), saved);
    EXPECT_EQ(SaveSlots[0].m_Stamp.wMinute, 10);
    // The record's own save time must also stay at the last save that worked, though the clock
    // already stood at 20.
    EXPECT_EQ(s.m_SaveTime.wMinute, 10);
    EXPECT_TRUE(m_report.HasLineContaining("story slot 1 could not be saved"));
    cStoryData r;
    ASSERT_TRUE(r.LoadSlot(0));
    EXPECT_EQ(r.m_nScore, 1);

    testing_support::UnblockSavesOf(slot);
    // The failed save must not stand in the way of the next one: the same record now goes through
    // and takes the new stamp.
    EXPECT_TRUE(s.Save(0));
    EXPECT_EQ(SaveSlots[0].m_Stamp.wMinute, 20);
  }
}

TEST_F(SaveSlotFiles, ChallengeFileWithItsLivesRule) {
  cStoryData live;
  live.m_nWorld = 3;
  EXPECT_EQ(live.LoadChallenge(), 0);
  EXPECT_EQ(live.m_nWorld, 3);

  cStoryData s;
  s.m_nWorld = 6;
  s.m_nLife = INFINITE_LIVES;
  ASSERT_TRUE(s.Save("user_data\\challenge\\Challenge.dat"));
  // The file holds INFINITE_LIVES, but entry 1 has the switch off, so the load replaces it with
  // that entry's 8 lives. Entry 1 is the one entry with a 0 switch and the one with 8, so a rule
  // read from another mode would show.
  SystemData.m_vnLives.assign({5, 8, 2, 99});
  SystemData.m_vnInfiniteLives.assign({1, 0, 1, 1});
  EXPECT_EQ(live.LoadChallenge(), 1);
  EXPECT_EQ(live.m_nWorld, 6);
  EXPECT_EQ(live.m_nLife, 8);

  // A damaged challenge file: refused like a damaged slot.
  const std::string whole = ReadFile(m_dir.File("user_data/challenge/Challenge.dat"));
  live.m_nWorld = 2;
  const std::string before = Fingerprint(live);
  // One file is a single byte short, the other keeps 8 bytes and then claims a huge number.
  // Neither may change the live record, even in part.
  for (const std::string& bad : {whole.substr(0, whole.size() - 1), whole.substr(0, 8) + I32(1 << 30)}) {
    WriteFile(m_dir.File("user_data/challenge/Challenge.dat"), bad);
    EXPECT_EQ(live.LoadChallenge(), 0);
    EXPECT_EQ(Fingerprint(live), before);
  }
}

TEST_F(SaveSlotFiles, ListShowsTheSlotsThatReadWhole) {
  cStoryData s;
  TestClock() = {2032, 7, 1, 14, 9, 30, 0, 0};
  ASSERT_TRUE(s.Save(4));
  TestClock().wDay = 15;
  ASSERT_TRUE(s.Save(6));
  const std::string whole = ReadFile(m_dir.File("user_data/story/Story07.dat"));
  WriteFile(m_dir.File("user_data/story/Story07.dat"), whole.substr(0, 40));  // damaged
  WriteFile(m_dir.File("user_data/story/Story09.dat"), "");                 // empty

  cSaveSlotList list(SAVE_SLOTS);
  for (cSaveSlot& e : list) e.m_bUsed = 1;  // stale entries
  cStoryData live;
  live.m_nScore = 9;
  const std::string before = Fingerprint(live);
  LoadSaveSlotList(list);
  // Slot 4 alone reads whole: slot 6 is cut to 40 bytes, slot 8 is empty and the others have no
  // file. Their stale marks must be cleared.
  for (int i = 0; i < SAVE_SLOTS; ++i) EXPECT_EQ(list[i].m_bUsed, i == 4 ? 1 : 0) << "slot " << i;
  EXPECT_EQ(list[4].m_Stamp.wYear, 2032);
  // The clock stands at day 15 by now, so day 14 can come only from the saved file.
  EXPECT_EQ(list[4].m_Stamp.wDay, 14);
  EXPECT_EQ(Fingerprint(live), before);
}

TEST_F(SaveSlotFiles, PageOfTheListThroughTheRecorder) {
  nullplatform::ResetRecorder();
  DDSURFACEDATA* back = nullplatform::MakeSurface(640, 480, "work");
  cSaveSlotList list(SAVE_SLOTS);
  list[96].m_bUsed = 1;
  // The third number is the day of the week, so this is 9 April, 13:05.
  list[96].m_Stamp = {2031, 4, 3, 9, 13, 5, 0, 0};
  DrawSaveSlotList(back, 152, 160, list, 95, 10);
  // Rows are 16 high. Slot 95 is the first, labelled 96 at y 160 with its line at 175; the used
  // slot 96 follows at y 176 and also shows its stamp. Ten rows make the window 160 high, though
  // the list ends after four.
  const std::vector<std::string> want = {
      "DrawFontWindow(1,work,152,160,320,160,)",
      "DDFillRect(work,152,175,320,1,240)",
      "FontDraw(1,work,168,160,96)",
      "DDFillRect(work,152,191,320,1,240)",
      "FontDraw(1,work,168,176,97)",
      "FontDrawF(1,work,216,176,2031/04/09 13:05\n)",
      "DDFillRect(work,152,207,320,1,240)",
      "FontDraw(1,work,168,192,98)",
      "DDFillRect(work,152,223,320,1,240)",
      "FontDraw(1,work,168,208,99)",
      // The line under the first row past the list comes before its stop.
      "DDFillRect(work,152,239,320,1,240)",
  };
  EXPECT_EQ(nullplatform::Recorder().vCalls, want);

  nullplatform::ResetRecorder();
  // A list without entries gets its window, 16 high for the one row asked, and not even a line.
  const cSaveSlotList empty;
  DrawSaveSlotList(back, 0, 0, empty, 0, 1);
  EXPECT_EQ(nullplatform::Recorder().vCalls, std::vector<std::string>{"DrawFontWindow(1,work,0,0,320,16,)"});
}

}  // namespace
}  // namespace saves_test
