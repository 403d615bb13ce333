// The generated sample project as the editor's model and the game's start-up
// find it: every file in place, readable and in the formats the players take.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/bmpfile.h"
#include "common/files.h"
#include "common/paths.h"
#include "model/database_set.h"
#include "model/palette_common.h"
#include "editor/controls/pure/namelist.h"
#include "editor/core/currentstage.h"
#include "editor/core/projectload.h"
#include "model/behaviour_flow.h"
#include "model/behaviour_vocab.h"
#include "model/editconfig.h"
#include "model/stage_document.h"
#include "model/stage_files.h"
#include "tests/support/test_support.h"
#include "tools/samplegen/lib/colours.h"
#include "tools/samplegen/lib/generate.h"
#include "tools/samplegen/lib/oggenc.h"
#include "tools/samplegen/lib/sheetrects.h"

using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// Reads a little-endian number: bytes 22 56 00 00 (hex) give 0x5622, 22050. Each char goes through
// uint8_t first, as a signed char of 0x80 or more would spread its sign over the higher bytes. The
// caller makes sure that at + 3 is inside the string.
uint32_t FieldU32(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 | static_cast<uint8_t>(s[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}
// The big-endian counterpart, for MIDI chunk lengths: 00 00 00 06 gives 6.
uint32_t BE32(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 | static_cast<uint8_t>(s[at + 1]) << 16 |
         static_cast<uint8_t>(s[at + 2]) << 8 | static_cast<uint8_t>(s[at + 3]);
}

// Relative path (with '/') to bytes, for every file under a folder.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  // The keys are relative to the root, so snapshots of two different folders can be compared name
  // by name. The map holds whole file contents, so equality means the same names and the same
  // bytes.
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = ReadFile(e.path().string());
  return files;
}

// The sample is generated once and shared by the tests of this suite, so a test must leave the
// folder as it found it. One that needs another output or a changed source makes its own TempDir.
class SampleProject : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new TempDir;
    s_root = s_dir->File("sample");
    std::string error;
    // The result is only kept here. SetUp asserts it before each test, so a failed generation
    // shows the generator's own message instead of a row of missing files.
    s_made = GenerateSampleProject(KORVANE_DATA_DIR, s_root, &error);
    s_error = error;
  }
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(s_made) << s_error; }

  // A project path of the generated folder as this host opens it.
  static std::string At(const std::string& projectPath) { return s_root + "/" + HostPath(projectPath.c_str()); }
  static bool Exists(const std::string& projectPath) { return fs::is_regular_file(At(projectPath)); }

  static TempDir* s_dir;
  static std::string s_root;
  static int s_made;
  static std::string s_error;
};
TempDir* SampleProject::s_dir = nullptr;
std::string SampleProject::s_root;
int SampleProject::s_made = 0;
std::string SampleProject::s_error;

// What the whole-folder load found, for the tests that look at the records.
struct cLoaded {
  cProjectData data;
  cProjectServices services;
  int ok = 0;
  std::vector<std::string> report;
};

// Besides filling the returned records, the load fills the global Database and the common palette,
// which the tests read afterwards; they call this first for that reason. The capture ends with
// this function, so report holds the lines of this load and none from later stage loads.
std::unique_ptr<cLoaded> LoadWhole(const std::string& root) {
  auto l = std::make_unique<cLoaded>();
  ReportCapture rc;
  l->ok = LoadProject(l->data, l->services, root.c_str());
  l->report = rc.Lines();
  return l;
}

TEST_F(SampleProject, LoadsWholeThroughTheModelWithoutAReportOrAFallback) {
  // Taken before the load, since a loader that repaired or replaced a file would otherwise be
  // compared with its own result.
  const std::map<std::string, std::string> before = Snapshot(s_root);
  std::unique_ptr<cLoaded> l = LoadWhole(s_root);
  EXPECT_EQ(l->ok, 1);
  // The streamed part is evaluated only when the expectation fails, so front() is not reached on
  // an empty list.
  EXPECT_TRUE(l->report.empty()) << l->report.front();
  // Nothing was rewritten, moved aside or added: every file was taken as it stood.
  EXPECT_EQ(Snapshot(s_root), before);
  EXPECT_FALSE(l->data.System.m_strTitle.IsEmpty());
  EXPECT_EQ(Database.m_vSound.Size(), 8);
}

TEST_F(SampleProject, EveryStageLoadsWithItsHero) {
  std::unique_ptr<cLoaded> l = LoadWhole(s_root);
  ASSERT_EQ(l->ok, 1);
  cCommonPaletteScope palette(GetCommonPalette());
  int stages = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(At("data\\stg4"))) {
    std::string name = e.path().filename().string();
    // rfind with position 0 is a prefix test. It leaves out the Default template, which places no
    // player and would fail the FindPlayer check below.
    if (name.rfind("c", 0) != 0) continue;
    SCOPED_TRACE(name);
    ++stages;
    EXPECT_EQ(e.path().extension(), "." + std::string(StageFileExtension().GetStr()));
    ReportCapture rc;
    cEdStage st;
    ASSERT_EQ(st.Load(e.path().string().c_str()), 1);
    EXPECT_TRUE(rc.Lines().empty());
    int x = -1, y = -1;
    EXPECT_TRUE(st.FindPlayer(&x, &y));
    EXPECT_GE(st.m_nMusic, 1) << "music 0 would stop the tune";
    for (const cEdStageBack& b : st.m_vBacks) EXPECT_TRUE(Exists(b.m_strImage.GetStr())) << b.m_strImage.GetStr();
  }
  // The count keeps the loop from passing on an empty folder. The four are c01-1, c01-2, c02-1 and
  // c03-1: three worlds, the first with two stages.
  EXPECT_EQ(stages, 4);
}

// A new stage is made from the template: its stage palette's first character is the hero,
// a player, so what a new user draws with it can be test-played.
TEST_F(SampleProject, TheNewStageTemplateOffersThePlayerFirst) {
  std::unique_ptr<cLoaded> l = LoadWhole(s_root);
  ASSERT_EQ(l->ok, 1);
  cCommonPaletteScope palette(GetCommonPalette());
  cEdStage st;
  ASSERT_EQ(st.Load(At("data\\stg4\\Default." + std::string(StageFileExtension().GetStr())).c_str()), 1);
  // Fatal, because element 1 is read next. The first character offered is element 1, not element
  // 0.
  ASSERT_GE(st.m_vPalCharas.Size(), 2);
  const cEdChara& first = std::as_const(st.m_vPalCharas)[1];
  EXPECT_TRUE(IsPlacedPlayer(first)) << "graphic " << first.m_sGraphic << ", control " << int(first.m_cControl);
  // The whole palette is counted, so a second player further down fails too, not just a wrong
  // first entry.
  int players = 0;
  for (const cEdChara& c : std::as_const(st.m_vPalCharas)) players += IsPlacedPlayer(c) ? 1 : 0;
  EXPECT_EQ(players, 1);
  // Having a player in the palette and having one placed are separate things: the palette offers
  // one while the stage itself is still empty of players.
  EXPECT_FALSE(st.FindPlayer(nullptr, nullptr)) << "the template places nothing";
}

TEST_F(SampleProject, WorldEventsAndStageSelectFindTheirNumberedStageFiles) {
  std::unique_ptr<cLoaded> l = LoadWhole(s_root);
  ASSERT_EQ(l->ok, 1);
  const cEdWorldMap& world = l->data.WorldMap;
  ASSERT_GE(world.m_vEvents.Size(), 3);
  int lastGameClear = -1;
  for (const cEdWorldEvent& ev : world.m_vEvents)
    for (const cEdWorldEventEntry& e : ev.m_vEntries) {
      SCOPED_TRACE(e.m_strStage.GetStr());
      cString found;
      EXPECT_TRUE(FindNumberedFile(found, At(e.m_strStage.GetStr()).c_str(), STAGE_EXTENSION));
      EXPECT_GE(e.m_nWorld, 1);
      // Each world after the first waits for the one before it.
      EXPECT_EQ(e.m_nNeedWorld, e.m_nWorld - 1);
      if (e.m_nWorld == 3) lastGameClear = e.m_nGameClear;
    }
  EXPECT_NE(lastGameClear, 0) << "the last world ends the game";
  const int worlds = l->data.System.m_nChallengeWorlds;
  EXPECT_EQ(worlds, 3);
  // The loop runs one past the last world to pin the count from both sides: c01-1 to c03-1 must be
  // found, and c04-1 must not. A fourth world's file without a raised m_nChallengeWorlds would
  // fail here.
  for (int n = 1; n <= worlds + 1; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "data\\stg4\\c%02d-1.stg4", n);
    cString found;
    EXPECT_EQ(FindNumberedFile(found, At(name).c_str(), STAGE_EXTENSION), n <= worlds ? 1 : 0) << name;
  }
  // The series of world 1 goes on to its second stage.
  cString found;
  EXPECT_TRUE(FindNumberedFile(found, At("data\\stg4\\c01-2.stg4").c_str(), STAGE_EXTENSION));
}

TEST_F(SampleProject, EveryNamedFileExists) {
  std::unique_ptr<cLoaded> l = LoadWhole(s_root);
  ASSERT_EQ(l->ok, 1);
  // Names from the system settings, the database, the sheet tables and the world map are gathered
  // into one list first and then checked alike. A file named twice is simply checked twice.
  std::vector<std::string> named;
  for (const cString& s : l->data.System.m_vstrSounds) named.push_back(s.GetStr());
  // Counts the entries before blanks are skipped, so a system sound with an empty name still
  // counts here.
  EXPECT_EQ(named.size(), 17u);
  for (const cEdBmpCharaExc& e : Database.m_vBmpCharaExc) named.push_back(e.m_strFile.GetStr());
  for (const cEdSwordType& e : Database.m_vSwordType) {
    named.push_back(e.m_strLeftBmp.GetStr());
    named.push_back(e.m_strRightBmp.GetStr());
  }
  for (const cEdEffect& e : Database.m_vEffect) named.push_back(e.m_strFile.GetStr());
  for (const cEdPicture& e : Database.m_vPicture) named.push_back(e.m_strFile.GetStr());
  for (const cEdSound& e : Database.m_vSound) named.push_back(e.m_strFile.GetStr());
  for (const cEdBgm& e : Database.m_vBgm) named.push_back(e.m_strFile.GetStr());
  // The title slot's two names, the world map's picture and the surface table's fixed images.
  for (const char* f : {"bgm\\Title.ogg", "bgm\\Title.mid", SHEET_WORLD_BACK, "bmp\\hbt\\hbt00.dat"}) named.push_back(f);
  for (const SHEETDEF& d : SheetDefs()) named.push_back(d.lpPath);
  for (const SHEETDEF& d : EditorSheetDefs()) named.push_back(d.lpPath);
  named.push_back(l->data.WorldMap.m_strBackImage.GetStr());
  int files = 0;
  for (const std::string& n : named) {
    // Entry 0 of the pictures, sounds, effects and character bitmaps stands for none.
    if (n.empty()) continue;
    ++files;
    EXPECT_TRUE(Exists(n)) << n;
  }
  // Blank names are skipped above, so without a lower limit a database of empty names would pass.
  // Repeated names count each time.
  EXPECT_GT(files, 60);
}

// The music numbers of a flow list's music commands, the flows of item commands too.
void CollectMusic(const cCheckedVector<cEdFlow>& flows, std::vector<int>* lpOut);
// Item commands number their kinds differently from character commands, so an item's kind is
// converted before it is compared with CMD_PLAY_BGM. The nested flows are searched whatever the
// kind is, since a music command can sit below any other command. Numbers are appended and lpOut
// is not cleared, which lets a caller gather from several sources. A music command without
// parameters adds nothing.
void CollectMusic(const cCheckedVector<cEdCommand>& commands, std::vector<int>* lpOut) {
  for (const cEdCommand& c : commands) {
    const int kind = c.m_cNumbering == CMD_NUMBERING_ITEM ? ItemKindToChara(c.m_cKind) : c.m_cKind;
    if (kind == CMD_PLAY_BGM && c.m_vParams.Size() > 0) lpOut->push_back(c.m_vParams[0]);
    CollectMusic(c.m_vFlows, lpOut);
  }
}
// The other half of the recursion: flows hold commands and commands hold flows. It ends at a
// command whose flow list is empty.
void CollectMusic(const cCheckedVector<cEdFlow>& flows, std::vector<int>* lpOut) {
  for (const cEdFlow& f : flows) CollectMusic(f.m_vCommands, lpOut);
}
// Characters hold flows while items hold commands directly, so the two loops enter the recursion
// at different overloads. Being a template, it takes palette lists and placed lists alike.
template <class Charas, class Items>
void CollectMusic(const Charas& charas, const Items& items, std::vector<int>* lpOut) {
  for (const cEdChara& c : charas) CollectMusic(c.m_vFlows, lpOut);
  for (const cEdItem& i : items) CollectMusic(i.m_vCommands, lpOut);
}

// Every music list shows element 0 as "なし": the tunes are elements 1 and up, so that
// the system settings can choose them, and every music number of the sample names one.
TEST_F(SampleProject, MusicListsOfferTheTunesAndEveryMusicNumberNamesOne) {
  std::unique_ptr<cLoaded> l = LoadWhole(s_root);
  ASSERT_EQ(l->ok, 1);
  const cCheckedVector<cEdBgm>& bgm = Database.m_vBgm;
  ASSERT_EQ(bgm.Size(), 3);
  EXPECT_TRUE(bgm[0].m_strFile.IsEmpty()) << "element 0 stands for none";
  EXPECT_STREQ(bgm[1].m_strFile.GetStr(), "bgm\\Title.ogg");
  EXPECT_STREQ(bgm[2].m_strFile.GetStr(), "bgm\\Stage.mid");
  // The system settings' music list, built as its page builds it.
  cNameList names;
  MakeNameList(&names, bgm, "なし", 0, 3, 0);
  ASSERT_EQ(names.Size(), 3);
  EXPECT_STREQ(names[0].GetStr(), "なし");
  for (int k = 1; k < 3; ++k) {
    EXPECT_FALSE(bgm[k].m_strName.IsEmpty());
    // For k = 1 the expected text is "001 " followed by the tune's name. The fixed "00" is enough
    // because k stays a single digit here.
    EXPECT_EQ(std::string(names[k].GetStr()), "00" + std::to_string(k) + " " + bgm[k].m_strName.GetStr());
  }
  const cIntList& scenes = l->data.System.m_vnMusic;
  ASSERT_EQ(scenes.Size(), 4);
  EXPECT_STREQ(bgm[scenes[0]].m_strFile.GetStr(), "bgm\\Title.ogg") << "the title music";

  // The four scene numbers come first, then those found in the common palette, then for each stage
  // its own tune and the commands in its palette and among its placed objects.
  std::vector<int> numbers(scenes.begin(), scenes.end());
  cCommonPaletteScope palette(GetCommonPalette());
  CollectMusic(GetCommonPalette().m_vCharas, GetCommonPalette().m_vItems, &numbers);
  int stages = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(At("data\\stg4"))) {
    if (e.path().filename().string().rfind("c", 0) != 0) continue;  // Default plays nothing
    cEdStage st;
    ASSERT_EQ(st.Load(e.path().string().c_str()), 1) << e.path();
    numbers.push_back(st.m_nMusic);
    CollectMusic(st.m_vPalCharas, st.m_vPalItems, &numbers);
    // Palette entries and placed objects are separate lists with flows of their own, so searching
    // one would miss numbers found just in the other.
    CollectMusic(st.m_vCharas, st.m_vItems, &numbers);
    ++stages;
  }
  EXPECT_EQ(stages, 4);
  EXPECT_GT(numbers.size(), 4u + 4u + 1u) << "scenes, stages and at least one command";
  for (int n : numbers) {
    // With three elements the valid numbers are 1 and 2; 0 is the "none" entry.
    EXPECT_GE(n, 1);
    EXPECT_LT(n, bgm.Size());
  }
}

// A new user's editor opens on the first stage with its palettes shown, and its test play
// looks for the game in the project folder itself.
TEST_F(SampleProject, EditorStartsOnTheFirstStageWithItsPalettes) {
  cEdEditConfig cfg;
  ASSERT_EQ(LoadEditConfig(cfg, At("e_data\\EditConfig.dat").c_str()), 1);
  EXPECT_EQ(std::string(cfg.m_strLastStage.GetStr()), "data\\stg4\\c01-1." + std::string(StageFileExtension().GetStr()));
  // Relies on the window slots from WND_COMMON_BLOCKS to WND_STAGE_ITEMS being consecutive
  // numbers.
  for (int slot = WND_COMMON_BLOCKS; slot <= WND_STAGE_ITEMS; ++slot) EXPECT_EQ(cfg.m_WndPos[slot].m_bOpen, 1) << slot;

  std::unique_ptr<cLoaded> l = LoadWhole(s_root);
  ASSERT_EQ(l->ok, 1);
  // Uses the name saved in the editor configuration rather than a fixed one, so the saved value is
  // shown to be loadable and not just spelled as expected.
  EXPECT_EQ(LoadStartStage(l->services, cfg.m_strLastStage.GetStr(), s_root.c_str()), 1);
  EXPECT_TRUE(GetStageState().bStageLoaded);
  int x = -1, y = -1;
  EXPECT_TRUE(GetCurrentStage().FindPlayer(&x, &y));
  // The current stage and its state are shared by the whole process, so they are emptied again;
  // otherwise a later test would begin with this stage loaded.
  SetNoStage();
  GetCurrentStage().Init();
  EXPECT_EQ(l->data.PrjOption.m_bAutoGamePath, 1);
  EXPECT_TRUE(l->data.PrjOption.m_strGamePath.IsEmpty());
}

TEST_F(SampleProject, BitmapsAre8BitWithTheProjectColourTable) {
  const std::string palette = ReadFile(At(SHEET_PALETTE));
  ASSERT_GE(palette.size(), 54u + 1024u);
  // A bitmap starts with a 14-byte file header and a 40-byte info header, so the colour table
  // begins at 54. Its 256 entries of 4 bytes take 1024, which puts the pixels at 1078, the offset
  // expected below. Colours are compared by the first 3 bytes of an entry, leaving out the
  // reserved fourth.
  const std::string table = palette.substr(54, 1024);
  // Entry 0's colour is the transparent colour and no other entry has it.
  for (int i = 1; i < 256; ++i) EXPECT_NE(table.substr(4 * i, 3), table.substr(0, 3)) << "entry " << i;
  int count = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(At("bmp"))) {
    if (e.path().extension() != ".bmp") continue;
    ++count;
    // The sheet tables use project paths, so the name is rebuilt in that form: "a/b.bmp" under bmp
    // becomes "bmp\a\b.bmp" before FindSheet looks it up.
    std::string rel = "bmp\\" + fs::relative(e.path(), At("bmp")).generic_string();
    for (char& c : rel)
      if (c == '/') c = '\\';
    SCOPED_TRACE(rel);
    std::string bytes = ReadFile(e.path().string());
    BMPFILEINFO info;
    ASSERT_EQ(ParseBmp(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), &info), BMP_OK);
    EXPECT_EQ(info.nBits, 8);
    EXPECT_EQ(info.dwOffset, 1078u);
    EXPECT_EQ(bytes.substr(54, 1024), table);
    const SHEETDEF& d = FindSheet(rel);
    EXPECT_EQ(info.nWidth, d.nWidth);
    EXPECT_EQ(info.nHeight, d.nHeight);
  }
  // Each file was matched against its sheet's size above; the total also catches a sheet that was
  // not written or a stray bitmap.
  EXPECT_EQ(count, static_cast<int>(SheetDefs().size() + EmptySheetDefs().size()));
  // The palette image: its top-left pixel is entry 0, the 16 x 16 block from row 8 every entry.
  BMPFILEINFO info;
  ASSERT_EQ(ParseBmp(reinterpret_cast<const BYTE*>(palette.data()), palette.size(), &info), BMP_OK);
  // The rows are copied with a pitch of exactly the width, so px has no row padding and a pixel is
  // at y * nWidth + x.
  std::vector<BYTE> px(static_cast<size_t>(info.nWidth) * info.nHeight);
  CopyBmpRows(reinterpret_cast<const BYTE*>(palette.data()), info, px.data(), info.nWidth);
  EXPECT_EQ(px[0], 0);
  // Entry k is in row 8 + k / 16 and column k % 16: entry 37 is at row 10, column 5.
  for (int k = 0; k < 256; ++k) EXPECT_EQ(px[(8 + k / 16) * info.nWidth + k % 16], k);
}

TEST_F(SampleProject, HalfBlendTableMatchesThePalette) {
  const std::string t = ReadFile(At("bmp\\hbt\\hbt00.dat"));
  // One byte for each pair of 256 by 256 colour indices, found at one index * 256 + the other. For
  // a = 3 the loop looks at bytes 3, 768 and 771.
  ASSERT_EQ(t.size(), 65536u);
  const std::string pal = ReadFile(At(SHEET_PALETTE)).substr(54, 1024);
  for (int a = 0; a < 256; ++a) {
    EXPECT_EQ(static_cast<uint8_t>(t[a]), a);        // over index 0
    EXPECT_EQ(static_cast<uint8_t>(t[a * 256]), a);  // index 0 laid over
    // A colour over itself keeps its colour.
    int self = static_cast<uint8_t>(t[a * 256 + a]);
    // The colours are compared, not the indices, because two entries may hold the same colour and
    // either would do. For a = 0 the two checks above already fix byte 0 to 0.
    if (a) {
      EXPECT_EQ(pal.substr(4 * self, 3), pal.substr(4 * a, 3)) << a;
    }
  }
}

TEST_F(SampleProject, SoundsArePcm22050Hz8BitMono) {
  int count = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(At("wave"))) {
    SCOPED_TRACE(e.path().filename().string());
    ++count;
    std::string w = ReadFile(e.path().string());
    ASSERT_GE(w.size(), 44u);
    EXPECT_EQ(w.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own 8 bytes, the tag and the size field.
    EXPECT_EQ(FieldU32(w, 4), w.size() - 8);
    EXPECT_EQ(w.substr(8, 4), "WAVE");
    // Walk the chunks: fmt first, then data filling the rest of the file.
    size_t at = 12;
    bool fmt = false, data = false;
    while (at + 8 <= w.size()) {
      std::string id = w.substr(at, 4);
      uint32_t size = FieldU32(w, at + 4);
      // Fatal, so that a bad size can't send the walk past the end of the file.
      ASSERT_LE(at + 8 + size, w.size());
      // The fields follow the 8-byte chunk header: format tag at 8, channels at 10, sample rate at
      // 12, bits per sample at 22. The one-byte checks look at the low byte of a 16-bit field.
      if (id == "fmt ") {
        fmt = true;
        EXPECT_EQ(size, 16u);
        EXPECT_EQ(w[at + 8], 1);    // PCM
        EXPECT_EQ(w[at + 10], 1);   // mono
        EXPECT_EQ(FieldU32(w, at + 12), 22050u);
        EXPECT_EQ(w[at + 22], 8);   // bits
      } else if (id == "data") {
        // The data chunk counts only after fmt has been seen, and only with more than 100 bytes,
        // so an all but empty sound fails.
        data = fmt && size > 100;
      }
      // Chunks are padded to an even length and the pad byte is not part of the size: a size of
      // 101 moves on by 8 + 101 + 1 = 110.
      at += 8 + size + (size & 1);
    }
    EXPECT_TRUE(fmt);
    EXPECT_TRUE(data);
  }
  // The 17 system sounds and 7 from the database, whose list has 8 entries with entry 0 standing
  // for none.
  EXPECT_EQ(count, 17 + 7);
}

TEST_F(SampleProject, MidiFilesAreWellFormed) {
  for (const char* f : {"bgm\\Title.mid", "bgm\\Stage.mid"}) {
    SCOPED_TRACE(f);
    std::string m = ReadFile(At(f));
    ASSERT_GE(m.size(), 14u);
    ASSERT_EQ(m.substr(0, 4), "MThd");
    EXPECT_EQ(BE32(m, 4), 6u);
    // Both are 16-bit big-endian fields, at 8 and 10, so these are their low bytes. The 6-byte
    // header body after its 8-byte chunk head puts the first track at 14.
    int format = static_cast<uint8_t>(m[9]), tracks = static_cast<uint8_t>(m[11]);
    EXPECT_EQ(format, 1);
    size_t at = 14;
    int found = 0;
    while (at < m.size()) {
      ASSERT_EQ(m.substr(at, 4), "MTrk");
      uint32_t size = BE32(m, at + 4);
      ASSERT_LE(at + 8 + size, m.size());
      // The length is given because the bytes end in a zero, at which a plain C string would stop
      // after two.
      EXPECT_EQ(m.substr(at + 8 + size - 3, 3), std::string("\xFF\x2F\x00", 3)) << "end of track";
      at += 8 + size;
      ++found;
    }
    // The walk must meet exactly as many tracks as the header announces, and it ends cleanly only
    // when the chunks fill the file.
    EXPECT_EQ(found, tracks);
    EXPECT_GE(found, 2);
  }
}

TEST_F(SampleProject, OggTuneStartsWithAVorbisHeaderOfTheFixedSerial) {
  std::string o = ReadFile(At("bgm\\Title.ogg"));
  ASSERT_GE(o.size(), 28u + 30u);
  EXPECT_EQ(o.substr(0, 4), "OggS");
  EXPECT_EQ(o[4], 0);      // stream structure version
  EXPECT_EQ(o[5], 2);      // first page of the stream
  EXPECT_EQ(FieldU32(o, 14), static_cast<uint32_t>(OGG_SERIAL));
  const size_t segments = static_cast<uint8_t>(o[26]);
  // An Ogg page header is 27 bytes followed by a segment table whose length is in byte 26; the
  // first packet starts after both. With one segment that is byte 28. In the packet, 7 bytes of
  // type and name and 4 of version come before the channel count at 11.
  const size_t body = 27 + segments;
  EXPECT_EQ(o.substr(body, 7), "\x01vorbis");
  EXPECT_EQ(o[body + 11], 1);                 // channels
  EXPECT_EQ(FieldU32(o, body + 12), 22050u);       // sample rate
}

TEST_F(SampleProject, SecondRunWritesTheSameBytes) {
  TempDir again;
  std::string error;
  ASSERT_EQ(GenerateSampleProject(KORVANE_DATA_DIR, again.File("sample"), &error), 1) << error;
  const std::map<std::string, std::string> a = Snapshot(s_root), b = Snapshot(again.File("sample"));
  // The names of both runs are joined, so a file made by just one of them fails as well. at() is
  // reached only when both counts hold, as it would throw on a missing name.
  std::set<std::string> names;
  for (auto& f : a) names.insert(f.first);
  for (auto& f : b) names.insert(f.first);
  for (const std::string& n : names) EXPECT_TRUE(a.count(n) && b.count(n) && a.at(n) == b.at(n)) << n;
  // Two empty folders would also match, hence the lower limit.
  EXPECT_GT(a.size(), 80u);
}

// The refusal has to come before anything is written: the existing file keeps its contents and no
// data folder appears.
TEST(SampleGenerator, LeavesAFolderItDidNotMakeAlone) {
  TempDir dir;
  WriteFile(dir.File("notes.txt"), "mine");
  std::string error;
  EXPECT_EQ(GenerateSampleProject(KORVANE_DATA_DIR, dir.Path(), &error), 0);
  EXPECT_NE(error.find("not replaced"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(dir.File("notes.txt")), "mine");
  EXPECT_FALSE(fs::exists(dir.File("data")));
}

TEST(SampleGenerator, ASourceFaultNamesItsFileAndLine) {
  TempDir dir;
  // The fault is put into a copy, so the real source data stays intact for the other tests.
  fs::copy(KORVANE_DATA_DIR, dir.File("data"), fs::copy_options::recursive);
  // A stage row one cell short.
  std::string stage = ReadFile(dir.File("data/stages/c01-2.txt"));
  // "grid\n" is 5 characters, so grid + 5 is the start of the first row and the next newline ends
  // it. Erasing the character before that newline makes this row one shorter than the others.
  size_t grid = stage.find("grid\n");
  size_t row = stage.find('\n', grid + 5);
  stage.erase(row - 1, 1);
  WriteFile(dir.File("data/stages/c01-2.txt"), stage);
  std::string error;
  EXPECT_EQ(GenerateSampleProject(dir.File("data"), dir.File("out"), &error), 0);
  // The colon after the name is where the line number follows; the number itself is not compared.
  EXPECT_NE(error.find("c01-2.txt:"), std::string::npos) << error;
  EXPECT_NE(error.find("rows differ in length"), std::string::npos) << error;
}

}  // namespace
