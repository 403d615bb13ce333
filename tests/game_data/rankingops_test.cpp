#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/safewrite.h"
#include "game/data/option.h"
#include "game/data/ranking.h"
#include "game/data/saveslot.h"
#include "game/data/story.h"
#include "game/seam/null/recorder.h"
#include "tests/game_data/story_fixture.h"

namespace saves_test {
namespace {

using nullplatform::CallsStartingWith;
using nullplatform::MakeSurface;
using nullplatform::Recorder;
using nullplatform::ResetRecorder;

std::string Scores(const cRankTable& t) {
  std::string s;
  for (const cRankEntry& e : t.m_vEntries)
    if (e.m_bUsed) s += std::string(e.m_strName.GetStr()) + "=" + std::to_string(e.m_nScore) + " ";
  return s + "(" + std::to_string(t.m_vEntries.Size()) + ")";
}

cRankTable TableOf(int bHigherFirst, const std::vector<int>& scores) {
  cRankTable t;
  t.m_bHigherFirst = bHigherFirst;
  for (size_t i = 0; i < scores.size(); ++i) {
    t.m_vEntries[i].m_bUsed = 1;
    t.m_vEntries[i].m_nScore = scores[i];
    t.m_vEntries[i].m_strName.Set(std::string(1, static_cast<char>('a' + i)).c_str());
  }
  return t;
}

TEST(Ranking, PlaceAndInsertion) {
  std::vector<int> full = {500, 300, 300, 200};
  for (int i = 0; i < 16; ++i) full.push_back(190 - i);
  struct Case {
    const char* what;
    int higher;
    std::vector<int> scores;
    int score, place;
    std::string after;  // the first five places after Insert("n", score)
  } cases[] = {
      {"equal values rank after the earlier ones", 1, full, 300, 3, "a=500 b=300 c=300 n=300 d=200 "},
      {"lower than all: the first empty place", 1, {50, 40, 30}, 10, 3, "a=50 b=40 c=30 n=10 "},
      {"clear time ranks lower first", 0, {9000, 10000}, 9500, 1, "a=9000 n=9500 b=10000 "},
      {"equal time after the earlier one", 0, {9000, 10000}, 9000, 1, "a=9000 n=9000 b=10000 "},
      {"an empty table", 0, {}, 7, 0, "n=7 "},
      {"a full table not beaten", 1, full, 175, -1, "a=500 b=300 c=300 d=200 e=190 "},
  };
  for (const Case& c : cases) {
    cRankTable t = TableOf(c.higher, c.scores);
    EXPECT_EQ(t.FindPosition(c.score), c.place) << c.what;
    t.Insert("n", c.score);
    ASSERT_EQ(t.m_vEntries.Size(), RANK_PLACES) << c.what;
    const std::string all = Scores(t);
    size_t cut = 0;
    for (int n = 0; n < 5 && cut != std::string::npos; ++n) cut = all.find(' ', cut + 1);
    EXPECT_EQ(all.substr(0, cut == std::string::npos ? all.find('(') : cut + 1), c.after) << c.what;
  }
  // The twentieth place drops out; the table holds 20.
  cRankTable t = TableOf(1, full);
  t.Insert("n", 300);
  EXPECT_EQ(t.m_vEntries.At(19).m_nScore, 176);
  EXPECT_NE(Scores(t).find("s=176 (20)"), std::string::npos) << Scores(t);
  t.Insert("", 1000);
  EXPECT_EQ(t.m_vEntries.At(0).m_strName.GetStr(), std::string());
  EXPECT_EQ(t.m_vEntries.At(0).m_bUsed, 1);
}

TEST(Ranking, FormatTime) {
  const struct {
    int value;
    const char* text;
  } cases[] = {
      {9500, "01:35.00"},     {0, "00:00.00"},           {5, "00:00.05"},
      {600000, "100:00.00"},  {-9500, "-01:-35.00"},     {-5, "00:00.-05"},
      {INT_MAX, "357913:56.47"}, {INT_MIN, "-357913:-56.-48"},
  };
  for (const auto& c : cases) {
    cString out;
    EXPECT_STREQ(FormatTime(&out, c.value), c.text) << c.value;
  }
}

TEST(Ranking, PathsByModeAndStageKey) {
  const std::string longKey(300, 'k');
  // The story folder is 16 bytes and "rkg" 3: a 240-byte key fills 259.
  const std::string fits(240, 'f'), tooLong(241, 'f');
  const struct {
    int mode;
    std::string key;
    bool ok;
    std::string path;
  } cases[] = {
      {0, "Forest.", true, "user_data\\story\\Forest.rkg"},
      {1, "Forest.", true, "user_data\\challenge\\Forest.rkg"},
      {2, "stage\\Cave.", true, "user_data\\free\\Cave.rkg"},
      {2, "Stage01-1.stg4", true, "user_data\\free\\Stage01-1.stg4rkg"},
      // A name from someone's project file, ini file or command line never leaves the folder.
      {0, "stg4/../../../../Out.", true, "user_data\\story\\Out.rkg"},
      {0, "stg4\\..\\../Out.", true, "user_data\\story\\Out.rkg"},
      {0, "C:\\other\\Out.", true, "user_data\\story\\Out.rkg"},
      {0, "//server/share/Out.", true, "user_data\\story\\Out.rkg"},
      {0, "C:Out.", false, ""},
      {0, "Out.stg4:stream.", false, ""},
      {0, "data/COM1.", false, ""},
      {3, "Forest.", false, ""},
      {-1, "Forest.", false, ""},
      {0, fits, true, "user_data\\story\\" + fits + "rkg"},
      {0, tooLong, false, ""},
      {0, longKey, false, ""},
  };
  for (const auto& c : cases) {
    cString out("stale");
    EXPECT_EQ(MakeRankingPath(&out, c.mode, c.key.c_str()), c.ok) << c.mode << " " << c.key.size();
    EXPECT_EQ(out.GetStr(), c.path) << c.mode << " " << c.key.size();
  }
  // The story data's key of the first stage of a series.
  cStoryData story;
  story.SetStageFile("Forest-1.stg4_543");
  cString out;
  ASSERT_TRUE(MakeRankingPath(&out, 0, story.m_strStage.GetStr()));
  EXPECT_STREQ(out.GetStr(), "user_data\\story\\Forest.rkg");
}

using RankingFiles = SavesTest;

// A shared project's world map (or System.ini's free stage, or the command line) names a
// stage with "/../": the stage is only read from there, and its ranking stays in the
// project's own folder.
TEST_F(RankingFiles, AStageNamedOutsideTheProjectRanksInsideIt) {
  cStoryData story;
  story.SetStageFile("data/stg4/../../../../../../Outside-1.stg4_543");
  cRankFile f;
  f.m_vTables[0].Insert("aaa", 1200);
  ASSERT_EQ(SaveRanking(f, 0, story.m_strStage.GetStr()), 1);
  EXPECT_TRUE(IsFile("user_data\\story\\Outside.rkg"));
  cRankFile r;
  ASSERT_EQ(LoadRanking(r, 0, story.m_strStage.GetStr()), 1);
  EXPECT_EQ(Scores(r.m_vTables[0]), "aaa=1200 (20)");
}

TEST_F(RankingFiles, SavedLoadedAndNoneForReplays) {
  cRankFile f;
  f.m_vTables[0].Insert("aaa", 1200);
  f.m_vTables[2].Insert("bb", 9500);
  ASSERT_EQ(SaveRanking(f, 0, "Forest."), 1);
  EXPECT_TRUE(PathExists("user_data\\story\\Forest.rkg"));
  cRankFile r;
  ASSERT_EQ(LoadRanking(r, 0, "Forest."), 1);
  EXPECT_EQ(Scores(r.m_vTables[0]), "aaa=1200 (20)");
  EXPECT_EQ(Scores(r.m_vTables[2]), "bb=9500 (20)");
  // Another mode's file does not exist: empty tables.
  EXPECT_EQ(LoadRanking(r, 1, "Forest."), 0);
  EXPECT_EQ(Scores(r.m_vTables[0]), "(20)");
  // Mode 3 has no file: nothing written, the tables reset on load.
  r = f;
  EXPECT_EQ(SaveRanking(f, 3, "Forest."), 0);
  EXPECT_EQ(LoadRanking(r, 3, "Forest."), 0);
  EXPECT_EQ(Scores(r.m_vTables[0]), "(20)");
  // A damaged file gives five empty tables.
  WriteFile(m_dir.File("user_data/story/Cave.rkg"), ReadFile(m_dir.File("user_data/story/Forest.rkg")).substr(0, 40));
  r = f;
  EXPECT_EQ(LoadRanking(r, 0, "Cave."), 0);
  ASSERT_EQ(r.m_vTables.Size(), RANK_TABLES);
  for (const cRankTable& t : r.m_vTables) EXPECT_EQ(Scores(t), "(20)");
  EXPECT_EQ(r.m_vTables[2].m_bHigherFirst, 0);
}

namespace {
// Another program (a backup or sync tool) holds the ranking file for a moment.
int HoldForestRanking(const char* lpStep, const char* lpHostPath) {
  return std::string(lpStep) == "read" && std::string(lpHostPath).find("Forest.rkg") != std::string::npos;
}
}  // namespace

// A ranking file that could not be read when the stage began is not written over by the
// empty tables the load fell back to: the next score saved keeps the earlier ones.
TEST_F(RankingFiles, ARankingHeldAtTheLoadIsNotWrittenOverByEmptyTables) {
  cRankFile f;
  f.m_vTables[0].Insert("aaa", 1200);
  f.m_vTables[0].Insert("bbb", 900);
  ASSERT_EQ(SaveRanking(f, 0, "Forest."), 1);
  const std::string before = ReadFile(m_dir.File("user_data/story/Forest.rkg"));
  cRankFile r;
  const FileStepFault old = SetFileStepFault(HoldForestRanking);
  LoadRanking(r, 0, "Forest.");
  SetFileStepFault(old);
  // The stage is cleared with a new score; the other program has let go.
  r.m_vTables[0].Insert("ccc", 500);
  SaveRanking(r, 0, "Forest.");
  cRankFile after;
  ASSERT_EQ(LoadRanking(after, 0, "Forest."), 1);
  EXPECT_NE(Scores(after.m_vTables[0]).find("aaa=1200"), std::string::npos)
      << "the earlier scores are gone: " << Scores(after.m_vTables[0]);
}

namespace {
// The file a case holds: every read of it fails, as while another program has it open.
std::string g_held;
int HoldOneFile(const char* lpStep, const char* lpHostPath) {
  const std::string p = lpHostPath;
  return std::string(lpStep) == "read" && p.size() >= g_held.size() &&
         p.compare(p.size() - g_held.size(), g_held.size(), g_held) == 0;
}
}  // namespace

// The game's own files, each read as the game reads it and then saved: one that could not be
// read is not written over until it is read; a damaged one is kept aside before it is.
TEST_F(RankingFiles, AFileNotReadIsNotSavedOverAndADamagedOneIsKeptAside) {
  cRankFile rank;
  cOption option;
  cStoryData story;
  story.Init();
  char slot[MAX_PATH];
  GetSaveSlotPath(slot, 0);
  const char* challenge = ProjectPaths[PP_USER_CHALLENGE_DATA];
  struct Kind {
    const char* lpName;
    std::string strPath;
    std::function<void()> load;
    std::function<int()> save;
  };
  const std::vector<Kind> kinds = {
      {"ranking", "user_data\\story\\Forest.rkg", [&] { LoadRanking(rank, 0, "Forest."); },
       [&] { return SaveRanking(rank, 0, "Forest."); }},
      {"story slot", slot, [&] { LoadSaveSlotList(SaveSlots); }, [&] { return story.Save(0); }},
      {"challenge data", challenge, [&] { story.LoadChallenge(); }, [&] { return SaveAndReport(story, challenge); }},
      {"options", "user_data\\Option.dat", [&] { LoadOptionFile(option, "user_data\\Option.dat"); },
       [&] { return SaveOptionFile(option, "user_data\\Option.dat"); }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.lpName);
    const std::string host = HostPath(k.strPath.c_str());
    ASSERT_EQ(k.save(), 1);
    const std::string good = ReadFile(host);
    g_held = host;
    const FileStepFault old = SetFileStepFault(HoldOneFile);
    k.load();
    SetFileStepFault(old);
    EXPECT_EQ(k.save(), 0) << "saved over a file that was not read";
    EXPECT_EQ(ReadFile(host), good);
    EXPECT_FALSE(PathExists((k.strPath + ".damaged").c_str())) << "a file only held is not damaged";
    EXPECT_TRUE(m_report.HasLineContaining((k.strPath + " could not be written: it could not be read").c_str()));
    // Read once it is let go, it is saved as any other.
    k.load();
    EXPECT_EQ(k.save(), 1);
    // Damaged, it is kept aside before the save takes its place.
    const std::string cut = good.substr(0, 12);
    WriteFile(host, cut);
    k.load();
    EXPECT_EQ(k.save(), 1);
    EXPECT_EQ(ReadFile(HostPath((k.strPath + ".damaged").c_str())), cut);
    EXPECT_NE(ReadFile(host), cut);
  }
}

class RankingDraw : public SavesTest {
 protected:
  void SetUp() override {
    SavesTest::SetUp();
    ResetRecorder();
    m_back = MakeSurface(640, 480, "back");
  }
  DDSURFACEDATA* m_back = nullptr;
};

TEST_F(RankingDraw, TableRowsColumnsSwitchTextAndMarker) {
  cRankFile f;
  f.m_vTables[0].Insert("aaa", 12345);
  f.m_vTables[0].Insert("bb", 7);
  f.m_vTables[2].Insert("cc", 9500);
  // Story mode with two genres switched on shows the switch text.
  SystemData.m_vRankings.At(0).m_bRanking = 1;
  SystemData.m_vRankings.At(0).m_bbColumn = {1, 0, 1, 0, 0};
  DrawRanking(f, m_back, 100, 50, 0, 1, 0);
  const std::vector<std::string> want = {
      "FontDrawWindow(1,back,101,51,270,350)",
      "FontDrawF(1,back,100,50,ランキング    スコア)",
      "FontDrawF(1,back,116,66,1)",
      "FontDrawF(1,back,164,66,aaa)",
      "FontDrawF(1,back,244,66,12345)",  // (5 - 5 + 9) * 16
      "FontDrawF(1,back,116,82,2)",
      "FontDrawF(1,back,164,82,bb)",
      "FontDrawF(1,back,308,82,7)",  // (5 - 1 + 9) * 16
      "FontDrawF(1,back,132,386,Vキーでジャンルの切り替え)",  // 13 characters centred on 236
      "DDBltFast(back,100,82,16,16,table49,16,48,1)",
  };
  EXPECT_EQ(Recorder().vCalls, want);

  ResetRecorder();
  m_back = MakeSurface(640, 480, "back");
  SystemData.m_vRankings.At(0).m_bbColumn = {0, 0, 1, 0, 0};
  DrawRanking(f, m_back, 0, 0, 2, -1, 0);
  EXPECT_EQ(Recorder().vCalls, (std::vector<std::string>{"FontDrawWindow(1,back,1,1,270,350)",
                                                         "FontDrawF(1,back,0,0,ランキング    クリア時間)",
                                                         "FontDrawF(1,back,16,16,1)", "FontDrawF(1,back,64,16,cc)",
                                                         "FontDrawF(1,back,144,16,01:35.00)"}));
}

TEST_F(RankingDraw, StageResultShowsTheGenresOfStageAndMode) {
  cIntList stage = {1, 1, 1, 0, 0};
  SystemData.m_vRankings.At(2).m_bbColumn = {1, 0, 1, 1, 1};
  const int values[RANK_TABLES] = {12345, 80, 9500, 3, 4};
  const int places[RANK_TABLES] = {0, -1, 4, -1, -1};
  DrawStageResult(m_back, 336, 224, places, values, stage, 2, 0);
  // Label width: "クリア時間" is 5 columns; value width: 8 for the clear time.
  EXPECT_EQ(Recorder().vCalls, (std::vector<std::string>{
                                 "FontDrawWindow(1,back,336,224,256,32)",
                                 "FontDrawF(1,back,352,224,スコア)",
                                 "FontDrawF(1,back,448,224,12345)",
                                 "FontDrawF(1,back,352,240,クリア時間)",
                                 "FontDrawF(1,back,448,240,01:35.00)",
                                 "DDBltFast(back,336,224,16,16,table49,16,48,1)",
                                 "DDBltFast(back,336,240,16,16,table49,16,48,1)",
                             }));
  // Test play follows the stage alone.
  ResetRecorder();
  m_back = MakeSurface(640, 480, "back");
  const int none[RANK_TABLES] = {-1, -1, -1, -1, -1};
  DrawStageResult(m_back, 0, 0, none, values, stage, 3, 1);
  EXPECT_EQ(CallsStartingWith("FontDrawWindow"), std::vector<std::string>{"FontDrawWindow(1,back,0,0,256,48)"});
  EXPECT_EQ(CallsStartingWith("FontDrawF").size(), 6u);
  EXPECT_TRUE(CallsStartingWith("DDBltFast").empty());
  // Nothing shown: nothing drawn.
  ResetRecorder();
  cIntList off = {0, 0, 0, 0, 0};
  DrawStageResult(nullptr, 0, 0, places, values, off, 2, 0);
  EXPECT_TRUE(Recorder().vCalls.empty());
}

}  // namespace
}  // namespace saves_test
