/*
 * Checks how the system settings are read from files of every age, and how they are written back.
 * One table lists the plain fields in file order with the versions that store them; it drives both
 * the builder of hand-made files and the check of the loaded record, so a row must match the real
 * layout. Each stored field carries a number derived from its row, which shows when a value lands
 * in the wrong member. The lists that follow the fields change length with the version, and
 * separate tests trace where new slots go. Others cover a round trip, music numbers, odd list
 * lengths and damaged files.
 */
#include "model/system_record.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "tests/model/system_fixture.h"
#include "tests/support/test_support.h"

using namespace fixture;
using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

const int kDefault = INT_MIN;  // the field keeps the value of a new record

// Registered plain fields of the system data, in file order, with the first
// version that stores each and the value an older file leaves.
struct Gate {
  // Shown when a check fails, and also compared as text to leave out the one field that is checked
  // apart.
  const char* lpName;
  // The first storing version; 0 means that every version tested here stores the field.
  int nFrom;
  int nUntil;  // first version that no longer stores it
  // Bytes in the file, 4 or 1. It also decides which marker the field gets.
  int nWidth;
  int nUpgrade;
  // Empty for a field that files of some versions hold but the record has no member for. Such a
  // field is still written and counted.
  std::function<int(cEdSystem&)> get;
};

// Makes a reader for one member. The cast lets byte and int members be compared as the same type.
#define F(m) [](cEdSystem& s) { return static_cast<int>(s.m); }
// The row order is the order of the bytes in the file, and a row's index makes its marker. A row
// put in the middle shifts the markers behind it, including the 1034 written out in the gate test.
const std::vector<Gate>& Gates() {
  static const std::vector<Gate> g = {
      {"Clear1Up", 185, 9999, 4, 1, F(m_bClear1Up)},
      {"ScorePer1Up", 0, 9999, 4, kDefault, F(m_nScorePer1Up)},
      {"HideObjects", 0, 9999, 4, kDefault, F(m_bHideObjectsOnPause)},
      {"SymbolText", 0, 9999, 4, kDefault, F(m_bSymbolText)},
      {"Font", 205, 9999, 4, 60, F(m_nFont)},
      {"EvenSpacing", 170, 9999, 4, 0, F(m_bEvenSpacing)},
      {"TestFlows", 113, 9999, 4, 0, F(m_bTestFlowsAlways)},
      {"ReplayKeys", 184, 9999, 4, 1, F(m_bReplayKeys)},
      {"TitlePicture", 157, 9999, 4, 0, F(m_bTitlePicture)},
      {"StoryShareLives", 0, 9999, 4, kDefault, F(m_bStoryShareLives)},
      {"StoryDeathToMap", 191, 9999, 4, 0, F(m_bStoryDeathToMap)},
      {"StoryMapLives", 191, 9999, 4, 0, F(m_bStoryMapLives)},
      {"ChallengeWorlds", 0, 9999, 4, kDefault, F(m_nChallengeWorlds)},
      {"ChallengeAll", 0, 9999, 4, kDefault, F(m_bChallengeAllWorlds)},
      {"StoryHigh", 167, 9999, 4, 1, F(m_bStoryHighScore)},
      {"StoryTotal", 167, 9999, 4, 1, F(m_bStoryTotalScore)},
      {"StoryReset", 188, 9999, 4, 1, F(m_bStoryResetCommon)},
      {"StoryRetry", 224, 9999, 4, 0, F(m_bStoryClearedRetry)},
      {"ChallengeHigh", 167, 9999, 4, 1, F(m_bChallengeHighScore)},
      {"ChallengeTotal", 167, 9999, 4, 1, F(m_bChallengeTotalScore)},
      {"ChallengeReset", 188, 9999, 4, 1, F(m_bChallengeResetCommon)},
      {"ChallengeRetry", 224, 9999, 4, 0, F(m_bChallengeClearedRetry)},
      {"FreeReset", 188, 9999, 4, 1, F(m_bFreeResetCommon)},
      {"TestReset", 192, 9999, 4, 1, F(m_bTestResetCommon)},
      {"BitmapFormat", 187, 9999, 4, 0, F(m_nBitmapFormat)},
      {"TransR", 187, 9999, 1, 0, F(m_byTransR)},
      {"TransG", 187, 9999, 1, 177, F(m_byTransG)},
      {"TransB", 187, 9999, 1, 0, F(m_byTransB)},
      {"CompatAutoScroll", 214, 9999, 4, 1, F(m_bCompatAutoScroll)},
      {"retired", 221, 260, 4, kDefault, nullptr},
      {"CompatGiantFlyer", 261, 9999, 4, 1, F(m_bCompatGiantFlyer)},
      {"DeathEffect", 272, 9999, 4, 0, F(m_bDeathEffectByCommand)},
      {"InvincibleEffect", 287, 9999, 4, 1, F(m_bInvincibleEffect)},
      {"InvincibleSpeed", 515, 9999, 4, 16, F(m_nInvincibleSpeed)},
      {"ColourAnimation", 289, 9999, 4, kDefault, F(m_bColourAnimation)},  // checked apart
      {"CompatFlowCheck", 525, 9999, 4, 1, F(m_bCompatFlowCheck)},
  };
  return g;
}
#undef F

// The range is half open: the retired field, with 221 and 260, is stored by 221 to 259 and no
// longer by 260.
bool GateStores(const Gate& g, int v) { return v >= g.nFrom && v < g.nUntil; }
// One-byte fields need a marker that fits in a byte: row 25 gets 35, while the four-byte row 4
// gets 1004.
int Marker(int i, const Gate& g) { return g.nWidth == 1 ? 10 + i : 1000 + i; }

std::string MenuItem(int bEnable, const std::string& text) { return Block(1, I32(bEnable), 1, Str(text)); }

// Numbered texts make it visible which stored term ended up in which slot.
std::string OldTerm(int i) { return "t" + std::to_string(i); }

// Lengths that the lists had in files of version v.
int StockCount(int v) { return v < 168 ? 22 : v < 201 ? 23 : v < 210 ? 24 : 25; }
// Each step is a version that added terms: 21, then three more at 169, two at 181 and two at 193,
// which gives 28.
int TermCount(int v) { return v < 169 ? 21 : v < 181 ? 24 : v < 193 ? 26 : 28; }

// A System.dat of version v written by hand, every field carrying a marker.
std::string SystemFile(int v) {
  // The fields are gathered first because their count stands in front of them and is known only
  // after the loop.
  std::string fields;
  int n = 0;
  for (size_t i = 0; i < Gates().size(); ++i) {
    const Gate& g = Gates()[i];
    if (!GateStores(g, v)) continue;
    ++n;
    fields += g.nWidth == 1 ? U8(static_cast<uint8_t>(Marker(int(i), g))) : I32(Marker(int(i), g));
  }
  std::string s = I32(v) + Block(n, fields, 1, Str("Title"));
  s += I32(StockCount(v));
  for (int i = 0; i < StockCount(v); ++i) s += U8(static_cast<uint8_t>(100 + i));
  // The value 2 tells a stored flag from the 0 that files before 501 end up with.
  if (v > 500) s += I32(25) + std::string(25, '\x02');
  s += I32(5);
  for (int i = 0; i < 5; ++i)
    s += v >= 204 ? Block(4, I32(1) + I32(0) + I32(7) + I32(0), 1, Str("item")) : Block(3, I32(1) + I32(0) + I32(7), 1, Str("item"));
  s += I32(4) + I32(3) + I32(3) + I32(3) + I32(9);
  if (v > 190) s += I32(4) + I32(1) + I32(1) + I32(1) + I32(1);
  if (v > 185) {
    s += I32(4);
    for (int i = 0; i < 4; ++i) s += Block(1, I32(1), 0, "") + I32(5) + std::string(5, '\x01');
  }
  s += I32(TermCount(v));
  for (int i = 0; i < TermCount(v); ++i) s += Str(OldTerm(i));
  s += I32(17);
  // One named slot among empty ones proves that reading is still in step after the lists of
  // varying length in front of it.
  for (int i = 0; i < 17; ++i) s += Str(i == 3 ? "error.wav" : "");
  s += I32(4) + I32(1) + I32(0) + I32(0) + I32(0);
  if (v > 201) s += I32(4) + std::string(4, '\0');
  s += I32(7);
  for (int i = 0; i < 7; ++i) s += MenuItem(0, "title");
  // The "auto" entry exists from 169 on and takes the second place, so in older files "back"
  // follows "save" directly.
  s += I32(v < 169 ? 3 : 4);
  s += MenuItem(0, "save") + (v < 169 ? "" : MenuItem(0, "auto")) + MenuItem(0, "back") + MenuItem(0, "to title");
  s += I32(6);
  for (int i = 0; i < 6; ++i) s += MenuItem(0, "option");
  int nIni = v < 286 ? 5 : 6;
  s += I32(nIni);
  // Entry 2 gets the default 7, too large on purpose, so the cap applied to older files can be
  // seen.
  for (int i = 0; i < nIni; ++i) s += Block(2, I32(0) + I32(i == 2 ? 7 : 3), 2, Str("key" + std::to_string(i)) + Str("text"));
  return s;
}

}  // namespace

TEST(SystemData, NewRecordHoldsBuiltInLists) {
  cEdSystem s;
  // The lists stand in the order in which they follow the plain fields in the file, which the "L"
  // numbers in the failure text count.
  const int sizes[] = {s.m_bbStock.Size(),    s.m_bbResetOnDeath.Size(), s.m_vStatusItems.Size(),
                       s.m_vnLives.Size(),    s.m_vnInfiniteLives.Size(), s.m_vRankings.Size(),
                       s.m_vstrTerms.Size(),  s.m_vstrSounds.Size(),      s.m_vnMusic.Size(),
                       s.m_bbMusicLoop.Size(), s.m_vTitleMenu.Size(),     s.m_vMapMenu.Size(),
                       s.m_vOptionMenu.Size(), s.m_vIniOptions.Size()};
  const int want[] = {25, 25, 5, 4, 4, 4, 28, 17, 4, 4, 7, 4, 6, 6};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(sizes[i], want[i]) << "list L" << i + 1;
  EXPECT_STREQ(s.m_vstrTerms[16].GetStr(), "保存先が不明です！一度は「セーブ」して下さい！");
  // 23 full-width characters at two bytes each.
  EXPECT_EQ(s.m_vstrTerms[16].Size(), 46u);
  EXPECT_EQ(s.m_vstrTerms[11], s.m_vstrTerms[13]);
  EXPECT_EQ(s.m_vstrTerms[11], s.m_vstrTerms[18]);
  EXPECT_EQ(s.m_bbStock[9], 0);
  EXPECT_EQ(s.m_bbStock[18], 0);
  EXPECT_EQ(s.m_bbStock[16], 1);
  EXPECT_EQ(s.m_bbResetOnDeath[11] + s.m_bbResetOnDeath[12], 2);
  EXPECT_EQ(s.m_vnLives[3], 99);
  EXPECT_EQ(s.m_vRankings[3].m_bRanking, 0);
  EXPECT_EQ(s.m_vRankings[0].m_bbColumn[4], 1);
  EXPECT_EQ(s.m_vIniOptions[5].m_bTextValue, 1);
  EXPECT_STREQ(s.m_vIniOptions[3].m_strKey.GetStr(), "VSync");
  EXPECT_EQ(s.m_nFont, 60);
  // The 36 rows of the gate table less the retired one.
  EXPECT_EQ(s.FieldCount(), 35);
  EXPECT_EQ(s.StringCount(), 1);
}

TEST(SystemData, CurrentFileRoundTripsByteForByte) {
  ReportCapture report;
  TempDir dir;
  cEdSystem a;
  // The changes cover a late field, a byte field, a text and entries inside several lists. Each
  // differs from a new record, so a value that was not read would be noticed.
  a.m_strTitle.Set("ゲーム");
  a.m_bCompatFlowCheck = 0;
  a.m_nInvincibleSpeed = 7;
  a.m_byTransG = 200;
  a.m_vstrSounds[5].Set("save.wav");
  a.m_vOptionMenu[2].m_bEnable = 0;
  a.m_vRankings[1].m_bbColumn[2] = 0;
  ASSERT_EQ(a.Save(dir.File("System.dat").c_str()), 1);

  cEdSystem b;
  ASSERT_EQ(b.Load(dir.File("System.dat").c_str()), 1);
  EXPECT_EQ(b.m_bCompatFlowCheck, 0);
  EXPECT_EQ(b.m_nInvincibleSpeed, 7);
  EXPECT_EQ(b.m_byTransG, 200);
  EXPECT_STREQ(b.m_strTitle.GetStr(), "ゲーム");
  EXPECT_STREQ(b.m_vstrSounds[5].GetStr(), "save.wav");
  EXPECT_EQ(b.m_vOptionMenu[2].m_bEnable, 0);
  EXPECT_EQ(b.m_vRankings[1].m_bbColumn[2], 0);
  ASSERT_EQ(b.Save(dir.File("again.dat").c_str()), 1);
  // Comparing the two files also covers the fields not checked one by one. As a plain truth check
  // it prints no binary data when it fails.
  EXPECT_TRUE(ReadFile(dir.File("System.dat")) == ReadFile(dir.File("again.dat")));
}

// Every version threshold: the fields an older file holds keep their stored
// value, the others take the upgrade value or the new record's value.
TEST(SystemData, EveryVersionGateAndUpgrade) {
  ReportCapture report;
  TempDir dir;
  // Each threshold appears with the version just before it, so a gate that is off by one fails on
  // one side. Version 100 lies below all of them.
  const int versions[] = {100, 112, 113, 156, 157, 166, 167, 168, 169, 170, 180, 181, 183, 184, 185, 186,
                          187, 188, 190, 191, 192, 193, 200, 201, 202, 203, 204, 205, 209, 210, 213, 214,
                          220, 221, 223, 224, 230, 259, 260, 261, 271, 272, 285, 286, 287, 288, 289, 500,
                          501, 514, 515, 524, 525, 542, 543};
  for (int v : versions) {
    SCOPED_TRACE("version " + std::to_string(v));
    WriteFile(dir.File("System.dat"), SystemFile(v));
    // The untouched record supplies the expected value for fields that an older file leaves alone.
    cEdSystem fresh, s;
    ASSERT_EQ(s.Load(dir.File("System.dat").c_str()), 1);
    for (size_t i = 0; i < Gates().size(); ++i) {
      const Gate& g = Gates()[i];
      if (!g.get || std::string(g.lpName) == "ColourAnimation") continue;
      // A stored field must return its marker; otherwise the table names either the new record's
      // value or a fixed one. Font, in row 4, gives 60 for version 204 and 1004 for version 205.
      int want = GateStores(g, v) ? Marker(int(i), g) : g.nUpgrade == kDefault ? g.get(fresh) : g.nUpgrade;
      EXPECT_EQ(g.get(s), want) << g.lpName;
    }
    // 1034 is the marker of row 34. From 187 to 288 the file stores the bitmap format, with the
    // marker 1024, and the result is 0; before 187 the format itself falls back to 0 and the
    // result is 1.
    int colour = v >= 289 ? 1034 : v < 187 ? 1 : 0;  // 1 only with 8-bit bitmaps
    EXPECT_EQ(s.m_bColourAnimation, colour);
    EXPECT_STREQ(s.m_strTitle.GetStr(), "Title");
    // The files store 0 here from 204 on, so the 1 for older ones can only come from the upgrade.
    EXPECT_EQ(s.m_vStatusItems[0].m_bNumber, v < 204 ? 1 : 0);
    EXPECT_EQ(s.m_vnInfiniteLives[0], v < 191 ? 0 : 1);
    EXPECT_EQ(s.m_vnInfiniteLives[3], 1);
    EXPECT_EQ(s.m_bbResetOnDeath[11], v < 501 ? 0 : 2);
    EXPECT_EQ(s.m_bbMusicLoop[0], v < 202 ? 1 : 0);
    EXPECT_STREQ(s.m_vIniOptions[0].m_strKey.GetStr(), v < 286 ? "Direct3D" : "key0");
    EXPECT_STREQ(s.m_vstrSounds[3].GetStr(), "error.wav");
  }
}

TEST(SystemData, OldFileListsGainTheirSlotsInOrder) {
  ReportCapture report;
  TempDir dir;
  // Version 167 lies just before the first list change, so all the insertions run one after
  // another on the same file.
  WriteFile(dir.File("System.dat"), SystemFile(168 - 1));
  cEdSystem s;
  ASSERT_EQ(s.Load(dir.File("System.dat").c_str()), 1);

  // Stock: slot 16 (value 1), then 14 and 9 (value 0) were inserted.
  std::vector<int> stock;
  for (int x : s.m_bbStock) stock.push_back(x);
  std::vector<int> want;
  // Later insertions push earlier ones back. The slot put in at 16 moves to 17 and then 18, and
  // the one put in at 14 moves to 15, so the new values end at 9, 15 and 18. Doing the steps in
  // another order would give another list.
  for (int i = 0; i < 9; ++i) want.push_back(100 + i);
  want.push_back(0);
  for (int i = 9; i < 14; ++i) want.push_back(100 + i);
  want.push_back(0);
  want.push_back(114);
  want.push_back(115);
  want.push_back(1);
  for (int i = 16; i < 22; ++i) want.push_back(100 + i);
  EXPECT_EQ(stock, want);

  std::vector<std::string> terms;
  for (auto& t : s.m_vstrTerms) terms.push_back(t.GetStr());
  std::vector<std::string> wantTerms;
  // The 21 stored terms keep their order around seven new ones, which end at slots 8 and 9, 14 to
  // 16, and 22 and 23. The message in slot 16 is where a new record has it too.
  for (int i = 0; i < 8; ++i) wantTerms.push_back(OldTerm(i));
  wantTerms.push_back(cString("残りHP").GetStr());
  wantTerms.push_back(cString("残りSP").GetStr());
  for (int i = 8; i < 12; ++i) wantTerms.push_back(OldTerm(i));
  wantTerms.push_back(cString("オートセーブＯＮ").GetStr());
  wantTerms.push_back(cString("オートセーブＯＦＦ").GetStr());
  wantTerms.push_back(cString("保存先が不明です！一度は「セーブ」して下さい！").GetStr());
  for (int i = 12; i < 17; ++i) wantTerms.push_back(OldTerm(i));
  wantTerms.push_back(cString("リトライ").GetStr());
  wantTerms.push_back(cString("マップへ戻る").GetStr());
  for (int i = 17; i < 21; ++i) wantTerms.push_back(OldTerm(i));
  EXPECT_EQ(terms, wantTerms);

  ASSERT_EQ(s.m_vMapMenu.Size(), 4);
  EXPECT_STREQ(s.m_vMapMenu[1].m_strText.GetStr(), "オートセーブ");
  // The file stores every menu entry as 0, so the 1 shows that this entry was added.
  EXPECT_EQ(s.m_vMapMenu[1].m_bEnable, 1);
  EXPECT_STREQ(s.m_vMapMenu[2].m_strText.GetStr(), "back");

  // Old key list of five: "Direct3D" in front, VSync (now slot 3) capped at 2.
  ASSERT_EQ(s.m_vIniOptions.Size(), 6);
  EXPECT_STREQ(s.m_vIniOptions[0].m_strKey.GetStr(), "Direct3D");
  EXPECT_EQ(s.m_vIniOptions[0].m_nDefault, 1);
  EXPECT_EQ(s.m_vIniOptions[0].m_bTextValue, 0);
  // The added entry carries "text", the second string that the fixture gives its stored entries.
  EXPECT_STREQ(s.m_vIniOptions[0].m_strDefault.GetStr(), "text");
  EXPECT_STREQ(s.m_vIniOptions[3].m_strKey.GetStr(), "key2");
  // The stored 7 is cut to 2. The entry was third in the file and moved to slot 3 when "Direct3D"
  // went in front.
  EXPECT_EQ(s.m_vIniOptions[3].m_nDefault, 2);
  EXPECT_STREQ(s.m_vIniOptions[5].m_strKey.GetStr(), "key4");
  // Rankings were not in the file; their columns 3 and 4 are cleared.
  EXPECT_EQ(s.m_vRankings[0].m_bbColumn[2], 1);
  EXPECT_EQ(s.m_vRankings[0].m_bbColumn[3], 0);
  EXPECT_EQ(s.m_vRankings[0].m_bbColumn[4], 0);
}

TEST(SystemData, SceneMusicOutsideTheBgmDatabaseBecomesZero) {
  ReportCapture report;
  TempDir dir;
  // The count source is shared by the whole program, so the former one is kept and put back at the
  // end.
  BgmCountSource old = SetBgmCountSource([] { return 3; });
  cEdSystem a;
  // With three pieces of music the valid numbers are 0 to 2: 3 and -1 become 0, and 2 stays.
  // Saving corrects the record in memory as well, not just the file.
  a.m_vnMusic[0] = 3;
  a.m_vnMusic[1] = -1;
  a.m_vnMusic[2] = 2;
  ASSERT_EQ(a.Save(dir.File("s.dat").c_str()), 1);
  EXPECT_EQ(a.m_vnMusic[0], 0);
  EXPECT_EQ(a.m_vnMusic[1], 0);
  EXPECT_EQ(a.m_vnMusic[2], 2);

  // On reading too: a file written while the database was larger.
  SetBgmCountSource([] { return 10; });
  // 9 is valid while the count is 10, so it reaches the file. Loading with a count of 9 allows 0
  // to 8 and turns it into 0.
  a.m_vnMusic[3] = 9;
  ASSERT_EQ(a.Save(dir.File("s.dat").c_str()), 1);
  SetBgmCountSource([] { return 9; });
  cEdSystem b;
  ASSERT_EQ(b.Load(dir.File("s.dat").c_str()), 1);
  EXPECT_EQ(b.m_vnMusic[3], 0);
  EXPECT_EQ(b.m_vnMusic[2], 2);
  SetBgmCountSource(old);
}

// Lists stored with another length than the record keeps are brought to it.
TEST(SystemData, ListsOfOtherLengthsAreFittedAfterReading) {
  ReportCapture report;
  TempDir dir;
  std::string file = SystemFile(543);
  // Replace the 25 stock flags by 30 and the four scene-music loop flags by 2.
  std::string stock30 = I32(30) + std::string(30, '\x01');
  // The reset-on-death list has the same count of 25, so the first stock value, 100, is part of
  // the search to hit the right list.
  size_t at = file.find(I32(25) + std::string(1, char(100)));
  ASSERT_NE(at, std::string::npos);
  file.replace(at, 4 + 25, stock30);
  // Four zero flags alone could match elsewhere; the title menu's count of 7 behind them fixes the
  // place. The search comes after the first replacement, which made the file five bytes longer.
  size_t loop = file.find(I32(4) + std::string(4, '\0') + I32(7));
  ASSERT_NE(loop, std::string::npos);
  file.replace(loop, 8, I32(2) + std::string(2, '\0'));
  WriteFile(dir.File("System.dat"), file);

  cEdSystem s;
  ASSERT_EQ(s.Load(dir.File("System.dat").c_str()), 1);
  // The longer list is cut from 30 to 25 and the shorter one filled from 2 to 4 with zeros.
  EXPECT_EQ(s.m_bbStock.Size(), 25);
  EXPECT_EQ(s.m_bbMusicLoop.Size(), 4);
  EXPECT_EQ(s.m_bbMusicLoop[3], 0);
}

TEST(SystemData, DamagedFileIsRefusedAndLeavesTheRecord) {
  ReportCapture report;
  TempDir dir;
  std::string file = SystemFile(543);
  const struct {
    const char* lpName;
    std::string bytes;
  } cases[] = {
      {"cut inside the lists", file.substr(0, file.size() - 20)},
      {"absurd stock count", file.substr(0, file.find(I32(25) + std::string(1, char(100)))) + I32(0x7fffffff)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpName);
    WriteFile(dir.File("System.dat"), c.bytes);
    cEdSystem s;
    s.m_strTitle.Set("kept");
    // A failed load must leave the record as it was: the title set before it and the full stock
    // list are both still there.
    EXPECT_EQ(LoadRecordSafely(s, dir.File("System.dat").c_str()), 0);
    EXPECT_STREQ(s.m_strTitle.GetStr(), "kept");
    EXPECT_EQ(s.m_bbStock.Size(), 25);
  }
  EXPECT_TRUE(report.HasLineContaining("damaged data file"));
}
