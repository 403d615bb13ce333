/*
 * Checks how a project folder is loaded: which file each document comes from, what is written
 * back, and the order of the calls into the other subsystems. The tests on files run
 * LoadProjectFolder with the model's own services in a temporary folder and then compare bytes on
 * disk. The tests on order pass a cRecorder instead, which logs each call and returns chosen
 * results. A load fills the cProjectData it is given and also creates missing files under data\,
 * so a second load in the same folder starts from what the first one left.
 */
#include "model/project_load.h"
#include "model/stage_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/model/system_fixture.h"
#include "tests/support/test_support.h"

using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// A project folder with empty data\ and default\ folders.
struct cProjectFolder {
  TempDir dir;
  cProjectFolder() {
    for (const char* f : {"data", "data\\stg4", "data\\database", "default", "default\\stg4", "default\\database"})
      fs::create_directories(Path(f).GetStr());
  }
  // Takes paths in the project's own spelling with backslashes; ProjectFilePath puts them under
  // the temporary folder and into the host's form.
  cString Path(const char* rel) const { return ProjectFilePath(dir.Path().c_str(), rel); }
  std::string Read(const char* rel) const { return ReadFile(Path(rel).GetStr()); }
  void Write(const char* rel, const std::string& bytes) const { WriteFile(Path(rel).GetStr(), bytes); }
  bool Exists(const char* rel) const { return fs::exists(Path(rel).GetStr()); }
};

// The services object lives for one call, so nothing it holds passes from one load to the next;
// the results stay in d.
int LoadFolder(const std::string& folder, cProjectData& d) {
  cModelProjectServices services;
  return LoadProjectFolder(folder.c_str(), d, services);
}

// Records the order of the calls into the other subsystems.
class cRecorder : public cProjectServices {
 public:
  std::vector<std::string> calls;
  // Result handed back by LoadColourPalettes; 0 makes the load stop there.
  int bPalettesLoad = 1;
  int bStageLoads = 1;
  void LoadDatabases() override { calls.push_back("databases"); }
  int LoadCommonPalette(const char* p) override {
    // Logs the name of the parent folder only, data or default, because the full path holds a
    // temporary folder that differs from run to run.
    calls.push_back(std::string("palette load ") + fs::path(p).parent_path().filename().string());
    // Failing each time drives the loader through its whole fallback: data, default, then built-in
    // palette and save.
    return 0;
  }
  void InitCommonPalette() override { calls.push_back("palette init"); }
  int SaveCommonPalette(const char*) override {
    calls.push_back("palette save");
    return 1;
  }
  int LoadColourPalettes() override {
    calls.push_back("colours");
    return bPalettesLoad;
  }
  void SetTransparentColor24(int b, int g, int r) override {
    calls.push_back("transparent " + std::to_string(b) + "," + std::to_string(g) + "," + std::to_string(r));
  }
  // Not logged itself; the path shows up as the stage part of the bitmaps entry.
  cString StageBackPath() override { return cString("bmp\\Back.bmp"); }
  int LoadSharedBitmaps(const char* stage, const char* world) override {
    calls.push_back(std::string("bitmaps ") + stage + " [" + world + "]");
    return 1;
  }
  int LoadCharaBitmaps() override {
    calls.push_back("chara bitmaps");
    return 1;
  }
  // An empty path leaves a trailing space, which is why the expected entries read "state 0 ".
  void SetStageState(int b, const char* p) override { calls.push_back("state " + std::to_string(b) + " " + p); }
  void RecoverStageFile(const char* p) override { calls.push_back(std::string("recover ") + p); }
  int LoadStage(const char* p) override {
    calls.push_back(std::string("stage ") + p);
    return bStageLoads;
  }
  void ResetStage() override { calls.push_back("reset"); }
  void AllocUndoHistory() override { calls.push_back("undo"); }
};

// Each document saved on its own, for comparing two loads.
std::string Bytes(cProjectData& d, const TempDir& dir) {
  std::string out;
  SaveVarNameList(d.vCommonVarNames, dir.File("a").c_str());
  out += ReadFile(dir.File("a"));
  d.System.Save(dir.File("a").c_str());
  out += ReadFile(dir.File("a"));
  d.PrjOption.Save(dir.File("a").c_str());
  out += ReadFile(dir.File("a"));
  d.WorldMap.Save(dir.File("a").c_str());
  return out + ReadFile(dir.File("a"));
}

const char* const kDataFiles[] = {"data\\GValInfo.dat", "data\\System.dat", "data\\PrjOption.dat", "data\\WorldMap.dat"};

}  // namespace

TEST(ProjectLoad, ProjectFromBuiltInDefaultsIsWrittenAndLoadsEqual) {
  ReportCapture report;
  cProjectFolder prj;
  cProjectData first;
  ASSERT_EQ(LoadFolder(prj.dir.Path(), first), 1);
  for (const char* f : kDataFiles) EXPECT_TRUE(prj.Exists(f)) << f;
  EXPECT_TRUE(prj.Exists("data\\CommonPalette.cplt4"));
  EXPECT_TRUE(prj.Exists("data\\database\\Bgm.dat"));
  EXPECT_TRUE(prj.Exists("data\\database\\AnimeSet.dat"));
  EXPECT_EQ(first.vCommonVarNames.Size(), COMMON_VARIABLES);
  // 8 bytes and 12 for each of the 256 empty names, 3080 in all.
  EXPECT_EQ(prj.Read("data\\GValInfo.dat").size(), 8u + 256u * 12u);  // 256 empty names

  // A second load reads the files just written and changes nothing on disk.
  std::string before;
  for (const char* f : kDataFiles) before += prj.Read(f);
  cProjectData second;
  ASSERT_EQ(LoadFolder(prj.dir.Path(), second), 1);
  std::string after;
  for (const char* f : kDataFiles) after += prj.Read(f);
  EXPECT_TRUE(before == after);
  TempDir scratch;
  cProjectData fresh;  // built-in defaults, with the 256 empty names of a new project
  fresh.vCommonVarNames.resize(COMMON_VARIABLES);
  // The first check shows that reading back loses nothing; the second compares with defaults that
  // never went through a file, so an error made alike in both loads is still caught.
  EXPECT_TRUE(Bytes(second, scratch) == Bytes(first, scratch));
  EXPECT_TRUE(Bytes(second, scratch) == Bytes(fresh, scratch));
}

TEST(ProjectLoad, MissingFileFallsBackToDefaultThenToBuiltIns) {
  ReportCapture report;
  cProjectFolder prj;
  cEdSystem custom;
  custom.m_strTitle.Set("既定のゲーム");
  ASSERT_EQ(custom.Save(prj.Path("default\\System.dat").GetStr()), 1);
  cEdWorldMap map;
  map.SetSize(50, 20);
  ASSERT_EQ(map.Save(prj.Path("default\\WorldMap.dat").GetStr()), 1);
  // Ten names, not the 256 of a new project, so the size alone tells that the default file was
  // read.
  cVarNameList names(10);
  names[3].m_strName.Set("鍵");
  ASSERT_EQ(SaveVarNameList(names, prj.Path("default\\GValInfo.dat").GetStr()), 1);

  cProjectData d;
  ASSERT_EQ(LoadFolder(prj.dir.Path(), d), 1);
  EXPECT_STREQ(d.System.m_strTitle.GetStr(), "既定のゲーム");
  EXPECT_TRUE(prj.Read("data\\System.dat") == prj.Read("default\\System.dat"));
  EXPECT_EQ(d.WorldMap.m_nWidth, 50);
  EXPECT_TRUE(prj.Read("data\\WorldMap.dat") == prj.Read("default\\WorldMap.dat"));
  ASSERT_EQ(d.vCommonVarNames.Size(), 10);
  EXPECT_STREQ(d.vCommonVarNames[3].m_strName.GetStr(), "鍵");
  EXPECT_TRUE(prj.Read("data\\GValInfo.dat") == prj.Read("default\\GValInfo.dat"));

  // Now data\ has its own System.dat: a changed default is not read.
  custom.m_strTitle.Set("changed");
  ASSERT_EQ(custom.Save(prj.Path("default\\System.dat").GetStr()), 1);
  cProjectData again;
  // The load above wrote data\System.dat, so that file now wins over the default and the old title
  // is expected.
  ASSERT_EQ(LoadFolder(prj.dir.Path(), again), 1);
  EXPECT_STREQ(again.System.m_strTitle.GetStr(), "既定のゲーム");

  // Neither file: built-in defaults, written under data\.
  fs::remove(prj.Path("data\\System.dat").GetStr());
  fs::remove(prj.Path("default\\System.dat").GetStr());
  cProjectData built;
  // A title set beforehand shows that the built-in defaults replace what the caller's record held
  // and do not just leave it as it was.
  built.System.m_strTitle.Set("old");
  ASSERT_EQ(LoadFolder(prj.dir.Path(), built), 1);
  EXPECT_STREQ(built.System.m_strTitle.GetStr(), "");
  cEdSystem fresh;
  TempDir scratch;
  fresh.Save(scratch.File("s").c_str());
  EXPECT_TRUE(prj.Read("data\\System.dat") == ReadFile(scratch.File("s")));
}

TEST(ProjectLoad, FailedWritesAreReportedAndDamagedFilesKept) {
  ReportCapture report;
  cProjectFolder prj;
  // The length is given because the text holds zero bytes, and the string would otherwise end at
  // the first of them.
  prj.Write("data\\System.dat", std::string("\x1f\x02\0\0\x05", 5));  // damaged
  fs::remove_all(prj.Path("data\\stg4").GetStr());
  cProjectData d;
  ASSERT_EQ(LoadFolder(prj.dir.Path(), d), 1);
  // The damaged bytes move to a second name before data\System.dat is written anew, so the user's
  // file is not lost.
  EXPECT_EQ(prj.Read("data\\System.dat.damaged"), std::string("\x1f\x02\0\0\x05", 5));
  EXPECT_EQ(d.System.m_nFont, 60);
  cEdSystem check;
  // The file now under the normal name must load without error, which the five bytes could not.
  EXPECT_EQ(check.Load(prj.Path("data\\System.dat").GetStr()), 1);
  EXPECT_TRUE(report.HasLineContaining("System.dat is kept as"));

  // Without a data\ folder nothing can be written, and each failure is reported.
  cProjectFolder bare;
  fs::remove_all(bare.Path("data").GetStr());
  cProjectData e;
  // Failed writes do not fail the load: the documents are in memory, and the reports tell the
  // user.
  ASSERT_EQ(LoadFolder(bare.dir.Path(), e), 1);
  for (const char* name : {"GValInfo.dat could not be written", "System.dat could not be written",
                           "PrjOption.dat could not be written", "WorldMap.dat could not be written"})
    EXPECT_TRUE(report.HasLineContaining(name)) << name;
}

TEST(ProjectLoad, DefaultStageIsCopiedOnlyWhenDataHasNone) {
  ReportCapture report;
  cProjectFolder prj;
  prj.Write("default\\stg4\\Default.stg4_540", "old");
  prj.Write("default\\stg4\\Default.stg4_543", "new");
  // A four-digit number does not count, or 9999 would win over 543.
  prj.Write("default\\stg4\\Default.stg4_9999", "not three digits");
  cProjectData d;
  ASSERT_EQ(LoadFolder(prj.dir.Path(), d), 1);
  EXPECT_EQ(prj.Read("data\\stg4\\Default.stg4_543"), "new");
  // Only the highest number is copied, not each default stage found.
  EXPECT_FALSE(prj.Exists("data\\stg4\\Default.stg4_540"));

  cProjectFolder other;
  // A lower number than the default's is enough: a stage the project already has is kept, and no
  // newer one is put beside it.
  other.Write("data\\stg4\\Default.stg4_100", "mine");
  other.Write("default\\stg4\\Default.stg4_543", "new");
  ASSERT_EQ(LoadFolder(other.dir.Path(), d), 1);
  EXPECT_FALSE(other.Exists("data\\stg4\\Default.stg4_543"));
}

TEST(ProjectLoad, FixedOrderAndStopsOnPaletteFailure) {
  ReportCapture report;
  cProjectFolder prj;
  cProjectData d;
  d.WorldMap.m_strBackImage.Set("bmp\\Far.bmp");
  d.WorldMap.Save(prj.Path("data\\WorldMap.dat").GetStr());
  cRecorder rec;
  ASSERT_EQ(LoadProject(d, rec, prj.dir.Path().c_str()), 1);
  // The world map's image is expected with the project folder in front, while the stage's path is
  // passed on just as StageBackPath returned it.
  const std::string world = ProjectFilePath(prj.dir.Path().c_str(), "bmp\\Far.bmp").GetStr();
  std::vector<std::string> want = {"databases",     "palette load data", "palette load default",
                                   "palette init",  "palette save",      "colours",
                                   "transparent 0,0,0", "bitmaps bmp\\Back.bmp [" + world + "]",
                                   "chara bitmaps", "state 0 "};
  EXPECT_EQ(rec.calls, want);
  EXPECT_TRUE(prj.Exists("data\\GValInfo.dat"));

  cRecorder failing;
  failing.bPalettesLoad = 0;
  // When the colours fail, the load returns 0 and makes no further call: no bitmaps, no stage
  // state.
  EXPECT_EQ(LoadProject(d, failing, prj.dir.Path().c_str()), 0);
  EXPECT_EQ(failing.calls.back(), "colours");
}

// Recovery comes before the stage is read, since it works on the same path. A failed load resets
// the stage and clears the state, an empty path skips both recovery and loading, and the undo
// history is set up last in each case. Only a stage that was loaded gives 1.
TEST(ProjectLoad, StartStage) {
  const struct {
    const char* lpPath;
    int bLoads;
    int nResult;
    std::vector<std::string> calls;
  } cases[] = {
      {"data\\stg4\\a.stg4_543", 1, 1, {"recover data\\stg4\\a.stg4_543", "stage data\\stg4\\a.stg4_543",
                                        "state 1 data\\stg4\\a.stg4_543", "undo"}},
      {"data\\stg4\\gone.stg4_543", 0, 0, {"recover data\\stg4\\gone.stg4_543", "stage data\\stg4\\gone.stg4_543",
                                           "reset", "state 0 ", "undo"}},
      {"", 1, 0, {"state 0 ", "undo"}},
  };
  for (const auto& c : cases) {
    cRecorder rec;
    rec.bStageLoads = c.bLoads;
    EXPECT_EQ(LoadStartStage(rec, c.lpPath), c.nResult) << c.lpPath;
    EXPECT_EQ(rec.calls, c.calls) << c.lpPath;
  }
}

TEST(ProjectLoad, ProjectFilePathKeepsDoubleByteNames) {
  // "表" is 0x95 0x5C in Shift-JIS: its trail byte is not a separator.
  cString p = ProjectFilePath("root", "bmp\\\x95\x5C.bmp");
#ifdef _WIN32
  EXPECT_STREQ(p.GetStr(), "root\\bmp\\\x95\x5C.bmp");
#else
  // The separators become slashes, but the 0x5C inside the character stays; changing it would
  // split the file name into a folder and a file.
  EXPECT_STREQ(p.GetStr(), "root/bmp/\x95\x5C.bmp");
#endif
  // An empty root and a null one mean the same.
  EXPECT_STREQ(ProjectFilePath("", "data\\").GetStr(), ProjectFilePath(nullptr, "data\\").GetStr());
}

TEST(ProjectLoad, StartStageWithTheModelServices) {
  ReportCapture report;
  cModelProjectServices services;
  // A loaded state and a 40 by 40 stage are set up first, so that the cleared path and the 32 by
  // 32 size below can only come from the failed start.
  services.SetStageState(1, "old");
  GetCurrentStage().SetSize(40, 40, 0, 0);
  EXPECT_EQ(LoadStartStage(services, "nowhere\\gone.stg4_543"), 0);
  EXPECT_EQ(services.m_bStageLoaded, 0);
  EXPECT_TRUE(services.m_strStagePath.IsEmpty());
  EXPECT_EQ(GetCurrentStage().m_nWidth, 32);
  EXPECT_EQ(GetCurrentStage().m_nHeight, 32);
}
