#include "editor/core/projectload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/bmpfile.h"
#include "common/files.h"
#include "common/safewrite.h"
#include "common/safewrite_journal.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/stageload.h"
#include "editor/core/stagesave.h"
#include "model/database_set.h"
#include "model/editconfig.h"
#include "model/palette_common.h"
#include "model/palette_defaults.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

using testing_support::InTempFolder;
using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// A project folder with empty data\ and default\ folders; paths are project
// paths under its root.
struct cProjectFolder {
  TempDir dir;
  cProjectFolder() {
    for (const char* f : {"data\\stg4", "data\\work", "data\\database", "default\\stg4", "default\\database"})
      MakeFolder(Path(f).c_str());
  }
  const char* Root() const { return dir.Path().c_str(); }
  std::string Path(const char* rel) const { return JoinPath(Root(), rel); }
  std::string Read(const char* rel) const { return ReadFile(HostPath(Path(rel).c_str())); }
  void Write(const char* rel, const std::string& bytes) const { WriteFile(HostPath(Path(rel).c_str()), bytes); }
  bool Exists(const char* rel) const { return PathExists(Path(rel).c_str()) != 0; }
};

int LoadFolder(const cProjectFolder& prj, cProjectData& d) {
  cProjectServices services;
  return LoadProject(d, services, prj.Root());
}

// Records the calls into the editor's own parts, with the paths they are given.
class cRecorder : public cProjectServices {
 public:
  std::vector<std::string> calls;
  int bPalettesLoad = 1;
  void LoadDatabases(const char* root) override { calls.push_back(std::string("databases ") + root); }
  int LoadCommonPalette(const char* p) override {
    calls.push_back(std::string("palette load ") + fs::path(HostPath(p)).parent_path().filename().string());
    return 0;
  }
  void InitCommonPalette() override { calls.push_back("palette init"); }
  int SaveCommonPalette(const char*) override {
    calls.push_back("palette save");
    return 1;
  }
  int LoadColourPalettes(const char* a, const char* b) override {
    calls.push_back(std::string("colours ") + a + " " + b);
    return bPalettesLoad;
  }
  void SetTransparentColor24(int b, int g, int r) override {
    calls.push_back("transparent " + std::to_string(b) + "," + std::to_string(g) + "," + std::to_string(r));
  }
  int LoadSharedBitmaps(const char* root, const char* stage, const char* world) override {
    calls.push_back(std::string("bitmaps ") + root + " [" + stage + "] [" + world + "]");
    return 1;
  }
  int LoadCharaBitmaps(const char* root) override {
    calls.push_back(std::string("chara bitmaps ") + root);
    return 1;
  }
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

// A stage file with a name and one block, as the stage writer makes it.
void SaveStageFile(const std::string& path, const char* lpName) {
  cEdStage st;
  st.m_strName.Set(lpName);
  st.m_vBlocks[st.CellIndex(4, 3)].m_sGraphic = 9;
  ASSERT_TRUE(st.Save(path.c_str()));
}

}  // namespace

TEST(ProjectLoad, ProjectFromBuiltInDefaultsIsWrittenAndLoadsEqual) {
  ReportCapture report;
  cProjectFolder prj;
  cProjectData first;
  ASSERT_EQ(LoadFolder(prj, first), 1);
  for (const char* f : kDataFiles) EXPECT_TRUE(prj.Exists(f)) << f;
  EXPECT_TRUE(prj.Exists("data\\CommonPalette.cplt4"));
  EXPECT_TRUE(prj.Exists("data\\database\\Bgm.dat"));
  EXPECT_TRUE(prj.Exists("data\\database\\AnimeSet.dat"));
  EXPECT_EQ(first.vCommonVarNames.Size(), COMMON_VARIABLES);
  EXPECT_EQ(prj.Read("data\\GValInfo.dat").size(), 8u + 256u * 12u);  // 256 empty names

  // A second load reads the files just written and changes nothing on disk.
  std::string before;
  for (const char* f : kDataFiles) before += prj.Read(f);
  cProjectData second;
  ASSERT_EQ(LoadFolder(prj, second), 1);
  std::string after;
  for (const char* f : kDataFiles) after += prj.Read(f);
  EXPECT_TRUE(before == after);
  TempDir scratch;
  cProjectData fresh;  // built-in defaults, with the 256 empty names of a new project
  fresh.vCommonVarNames.resize(COMMON_VARIABLES);
  EXPECT_TRUE(Bytes(second, scratch) == Bytes(first, scratch));
  EXPECT_TRUE(Bytes(second, scratch) == Bytes(fresh, scratch));
}

TEST(ProjectLoad, MissingFileFallsBackToDefaultThenToBuiltIns) {
  ReportCapture report;
  cProjectFolder prj;
  cEdSystem custom;
  custom.m_strTitle.Set("既定のゲーム");
  ASSERT_EQ(custom.Save(prj.Path("default\\System.dat").c_str()), 1);
  cEdWorldMap map;
  map.SetSize(50, 20);
  ASSERT_EQ(map.Save(prj.Path("default\\WorldMap.dat").c_str()), 1);
  cVarNameList names(10);
  names[3].m_strName.Set("鍵");
  ASSERT_EQ(SaveVarNameList(names, prj.Path("default\\GValInfo.dat").c_str()), 1);

  cProjectData d;
  ASSERT_EQ(LoadFolder(prj, d), 1);
  EXPECT_STREQ(d.System.m_strTitle.GetStr(), "既定のゲーム");
  EXPECT_TRUE(prj.Read("data\\System.dat") == prj.Read("default\\System.dat"));
  EXPECT_EQ(d.WorldMap.m_nWidth, 50);
  EXPECT_TRUE(prj.Read("data\\WorldMap.dat") == prj.Read("default\\WorldMap.dat"));
  ASSERT_EQ(d.vCommonVarNames.Size(), 10);
  EXPECT_STREQ(d.vCommonVarNames[3].m_strName.GetStr(), "鍵");
  EXPECT_TRUE(prj.Read("data\\GValInfo.dat") == prj.Read("default\\GValInfo.dat"));
  // A missing file is replaced silently.
  EXPECT_FALSE(report.HasLineContaining("is used in its place"));

  // Now data\ has its own System.dat: a changed default is not read.
  custom.m_strTitle.Set("changed");
  ASSERT_EQ(custom.Save(prj.Path("default\\System.dat").c_str()), 1);
  cProjectData again;
  ASSERT_EQ(LoadFolder(prj, again), 1);
  EXPECT_STREQ(again.System.m_strTitle.GetStr(), "既定のゲーム");

  // Neither file: built-in defaults, written under data\.
  RemoveFile(prj.Path("data\\System.dat").c_str());
  RemoveFile(prj.Path("default\\System.dat").c_str());
  cProjectData built;
  built.System.m_strTitle.Set("old");
  ASSERT_EQ(LoadFolder(prj, built), 1);
  EXPECT_STREQ(built.System.m_strTitle.GetStr(), "");
  cEdSystem fresh;
  TempDir scratch;
  fresh.Save(scratch.File("s").c_str());
  EXPECT_TRUE(prj.Read("data\\System.dat") == ReadFile(scratch.File("s")));
}

TEST(ProjectLoad, FailedWritesAreReportedAndDamagedFilesKept) {
  ReportCapture report;
  cProjectFolder prj;
  prj.Write("data\\System.dat", std::string("\x1f\x02\0\0\x05", 5));  // damaged
  RemoveFolder(prj.Path("data\\stg4").c_str());
  cProjectData d;
  ASSERT_EQ(LoadFolder(prj, d), 1);
  EXPECT_EQ(prj.Read("data\\System.dat.damaged"), std::string("\x1f\x02\0\0\x05", 5));
  EXPECT_EQ(d.System.m_nFont, 60);
  cEdSystem check;
  EXPECT_EQ(check.Load(prj.Path("data\\System.dat").c_str()), 1);
  EXPECT_TRUE(report.HasLineContaining("System.dat is kept as"));
  // One line names the fallback taken.
  EXPECT_TRUE(report.HasLineContaining("System.dat is damaged; the built-in default is used in its place"));

  // Without a data\ folder nothing can be written, and each failure is reported.
  cProjectFolder bare;
  RemoveFolder(bare.Path("data").c_str());
  cProjectData e;
  ASSERT_EQ(LoadFolder(bare, e), 1);
  for (const char* name : {"GValInfo.dat could not be written", "System.dat could not be written",
                           "CommonPalette.cplt4 could not be written", "PrjOption.dat could not be written",
                           "WorldMap.dat could not be written"})
    EXPECT_TRUE(report.HasLineContaining(name)) << name;
}

// Every data file of the load takes the same fallback from a damaged file.
TEST(ProjectLoad, EachDamagedDataFileIsKeptAndItsTwinTaken) {
  const char* const files[] = {"GValInfo.dat", "System.dat", "CommonPalette.cplt4", "PrjOption.dat", "WorldMap.dat"};
  for (const char* name : files) {
    ReportCapture report;
    cProjectFolder prj;
    const std::string data = std::string("data\\") + name, twin = std::string("default\\") + name;
    // The files a first load writes from the built-ins serve as the twins.
    cProjectData first;
    ASSERT_EQ(LoadFolder(prj, first), 1);
    WriteFile(HostPath(prj.Path(twin.c_str()).c_str()), prj.Read(data.c_str()));
    const std::string damaged = prj.Read(data.c_str()).substr(0, 6);
    prj.Write(data.c_str(), damaged);
    cProjectData d;
    ASSERT_EQ(LoadFolder(prj, d), 1);
    EXPECT_EQ(prj.Read((data + ".damaged").c_str()), damaged) << name;
    EXPECT_TRUE(prj.Read(data.c_str()) == prj.Read(twin.c_str())) << name;
    EXPECT_TRUE(report.HasLineContaining(data + " is damaged; ")) << name;
    EXPECT_TRUE(report.HasLineContaining(twin + " is used in its place")) << name;
  }
}

// Entry 1 of a short palette is the project's template, on the editor's own load.
TEST(ProjectLoad, TheProjectOptionsAreTheTemplatesOfShortPalettes) {
  ReportCapture report;
  cProjectFolder prj;
  {
    // A new project: the built-in options' templates, placed (picture 1).
    cProjectData d;
    ASSERT_EQ(LoadFolder(prj, d), 1);
    const cEdCommonPalette& pal = GetCommonPalette();
    ASSERT_EQ(pal.m_vBlocks.Size(), 2);
    EXPECT_TRUE(pal.m_vBlocks[1] == d.PrjOption.m_DefBlock);
    EXPECT_EQ(pal.m_vBlocks[1].m_sGraphic, 1);
    EXPECT_EQ(pal.m_vCharas[1].m_sGraphic, 1);
    EXPECT_EQ(pal.m_vItems[1].m_sGraphic, 1);
  }
  EXPECT_EQ(GetNewPaletteData().lpDefBlock, nullptr);  // gone with the data it pointed into

  // Options of the project's own, and a common palette stored with one entry a kind.
  cEdPrjOption opt;
  opt.m_DefBlock.m_strName.Set("ひな型ブロック");
  opt.m_DefChara.m_strName.Set("ひな型キャラ");
  opt.m_DefItem.m_strName.Set("ひな型アイテム");
  opt.m_nSrcNewBlock = opt.m_nSrcNewChara = opt.m_nSrcNewItem = LINK_COMMON;
  opt.m_bbNewBlock.SetAll(1);
  opt.m_bbNewChara.SetAll(1);
  opt.m_bbNewItem.SetAll(1);
  ASSERT_EQ(opt.Save(prj.Path("data\\PrjOption.dat").c_str()), 1);
  cEdCommonPalette stored;
  stored.Init();  // one entry of each kind
  {
    // Written without templates, so the file keeps one entry a kind.
    FILE* fp = OpenSaveFile(prj.Path("data\\CommonPalette.cplt4").c_str());
    ASSERT_NE(fp, nullptr);
    ASSERT_TRUE(stored.cFieldRecord::Write(fp) && WriteRecordVector(fp, stored.m_vBlocks) &&
                WriteRecordVector(fp, stored.m_vCharas) && WriteRecordVector(fp, stored.m_vItems));
    ASSERT_EQ(CloseDataFile(fp), 1);
  }
  cProjectData d;
  ASSERT_EQ(LoadFolder(prj, d), 1);
  const cEdCommonPalette& pal = GetCommonPalette();
  ASSERT_EQ(pal.m_vCharas.Size(), 2);
  EXPECT_STREQ(pal.m_vBlocks[1].m_strName.GetStr(), "ひな型ブロック");
  EXPECT_STREQ(pal.m_vCharas[1].m_strName.GetStr(), "ひな型キャラ");
  EXPECT_STREQ(pal.m_vItems[1].m_strName.GetStr(), "ひな型アイテム");
  EXPECT_EQ(pal.m_vBlocks[1].m_cInheritSrc, LINK_NONE);  // common entries never link

  // A new stage: entry 1 is the template, linked to common entry 1 as new data is.
  cEdStage st;
  st.Adjust();
  ASSERT_EQ(st.m_vPalCharas.Size(), 2);
  EXPECT_STREQ(st.m_vPalCharas[1].m_strName.GetStr(), "ひな型キャラ");
  EXPECT_EQ(st.m_vPalCharas[1].m_cInheritSrc, LINK_COMMON);
  EXPECT_EQ(st.m_vPalCharas[1].m_sInheritIdx, 1);
  EXPECT_EQ(st.m_vPalBlocks[1].m_cInheritSrc, LINK_COMMON);
  EXPECT_EQ(st.m_vPalItems[1].m_cInheritSrc, LINK_COMMON);
  EXPECT_TRUE(st.m_vPalItems[1].m_bbInherit == opt.m_bbNewItem);
}

// The twin is used in place of a newer build's file, which stays where it is (see
// EachDataFileOfANewerBuildIsNotWrittenOver).
TEST(ProjectLoad, ANewerDataFileIsLeftInPlaceAndItsTwinTaken) {
  ReportCapture report;
  cProjectFolder prj;
  cEdSystem twin;
  twin.m_strTitle.Set("twin");
  ASSERT_EQ(twin.Save(prj.Path("default\\System.dat").c_str()), 1);
  std::string newer = ReadFile(HostPath(prj.Path("default\\System.dat").c_str()));
  newer[0] = '\x20';  // version 544
  prj.Write("data\\System.dat", newer);
  cProjectData d;
  ASSERT_EQ(LoadFolder(prj, d), 1);
  EXPECT_STREQ(d.System.m_strTitle.GetStr(), "twin");
  EXPECT_EQ(prj.Read("data\\System.dat"), newer);
  EXPECT_FALSE(prj.Exists("data\\System.dat.damaged"));
  EXPECT_TRUE(report.HasLineContaining("has data version 544, newer than 543"));
}

TEST(ProjectLoad, DefaultStageIsCopiedOnlyWhenDataHasNone) {
  ReportCapture report;
  cProjectFolder prj;
  prj.Write("default\\stg4\\Default.stg4_540", "old");
  prj.Write("default\\stg4\\Default.stg4_543", "new");
  prj.Write("default\\stg4\\Default.stg4_9999", "not three digits");
  cProjectData d;
  ASSERT_EQ(LoadFolder(prj, d), 1);
  EXPECT_EQ(prj.Read("data\\stg4\\Default.stg4_543"), "new");
  EXPECT_FALSE(prj.Exists("data\\stg4\\Default.stg4_540"));

  cProjectFolder other;
  other.Write("data\\stg4\\Default.stg4_100", "mine");
  other.Write("default\\stg4\\Default.stg4_543", "new");
  ASSERT_EQ(LoadFolder(other, d), 1);
  EXPECT_FALSE(other.Exists("data\\stg4\\Default.stg4_543"));
}

TEST(ProjectLoad, FixedOrderAndStopsOnPaletteFailure) {
  ReportCapture report;
  cProjectFolder prj;
  cProjectData d;
  d.WorldMap.m_strBackImage.Set("bmp\\Far.bmp");
  d.WorldMap.Save(prj.Path("data\\WorldMap.dat").c_str());
  GetCurrentStage().Init();
  GetCurrentStage().m_vBacks[0].m_strImage.Set("bmp\\back\\yama.bmp");
  SetStageFile("left over", 1);
  cRecorder rec;
  ASSERT_EQ(LoadProject(d, rec, prj.Root()), 1);
  const std::string root = prj.Root();
  std::vector<std::string> want = {"databases " + root,
                                   "palette load data",
                                   "palette load default",
                                   "palette init",
                                   "palette save",
                                   "colours " + prj.Path("bmp\\plt\\Palette.bmp") + " " + prj.Path("bmp\\plt\\Palette2.bmp"),
                                   "transparent 0,0,0",
                                   "bitmaps " + root + " [" + prj.Path("bmp\\back\\yama.bmp") + "] [" +
                                       prj.Path("bmp\\Far.bmp") + "]",
                                   "chara bitmaps " + root};
  EXPECT_EQ(rec.calls, want);
  EXPECT_TRUE(prj.Exists("data\\GValInfo.dat"));
  // No stage is open after the load.
  EXPECT_EQ(GetStageState().bStageLoaded, 0);
  EXPECT_TRUE(GetStageState().strStagePath.IsEmpty());

  SetStageFile("left over", 1);
  cRecorder failing;
  failing.bPalettesLoad = 0;
  EXPECT_EQ(LoadProject(d, failing, prj.Root()), 0);
  EXPECT_EQ(failing.calls.back().substr(0, 7), "colours");
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), "left over");
  GetCurrentStage().Init();
  SetNoStage();
}

class StartStage : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"data\\stg4", "data\\work"}) ASSERT_TRUE(MakeFolder(f));
    SaveStageFile("data\\stg4\\a.stg4_543", "a");
    const std::string bytes = ReadFile(HostPath("data\\stg4\\a.stg4_543"));
    // Cut in its layers, with no copy in the work folder to restore it from.
    WriteFile(HostPath("data\\stg4\\bad.stg4_543"), bytes.substr(0, bytes.size() / 2));
    // Cut at its end, with the copy an interrupted save left behind.
    WriteFile(HostPath("data\\stg4\\cut.stg4_543"), bytes.substr(0, bytes.size() - 4));
    ASSERT_TRUE(MakeFolder("data\\work\\stg4"));
    SaveStageFile("data\\work\\stg4\\cut.stg4_543.copy", "saved before");
  }
  void TearDown() override {
    GetCurrentStage().Init();
    SetNoStage();
  }
  InTempFolder m_dir;
  ReportCapture m_rc;
};

TEST_F(StartStage, LoadedOrAnEmpty32By32Stage) {
  const struct {
    const char* lpPath;
    int nResult;
    const char* lpName;  // of the current stage afterwards; null: a new stage
  } cases[] = {
      {"data\\stg4\\a.stg4_543", 1, "a"},
      {".\\data\\stg4\\cut.stg4_543", 1, "saved before"},
      {"data\\stg4\\bad.stg4_543", 0, nullptr},
      {"data\\stg4\\gone.stg4_543", 0, nullptr},
      {"", 0, "before"},  // no stage remembered: nothing is read or reset
  };
  for (const auto& c : cases) {
    cEdStage& st = GetCurrentStage();
    st.Init();
    st.SetSize(40, 40, 0, 0);
    st.m_strName.Set("before");
    SetStageFile("left over", 1);
    cRecorder rec;
    EXPECT_EQ(LoadStartStage(rec, c.lpPath), c.nResult) << c.lpPath;
    EXPECT_EQ(rec.calls, std::vector<std::string>{"undo"}) << c.lpPath;
    const STAGESTATE& s = GetStageState();
    EXPECT_EQ(s.bStageLoaded, c.nResult) << c.lpPath;
    EXPECT_STREQ(s.strStagePath.GetStr(), c.nResult ? c.lpPath : "") << c.lpPath;
    if (c.lpName) {
      EXPECT_STREQ(st.m_strName.GetStr(), c.lpName) << c.lpPath;
      EXPECT_EQ(st.m_nWidth, c.nResult ? 20 : 40) << c.lpPath;
      EXPECT_EQ(st.m_vBlocks[st.CellIndex(4, 3)].m_sGraphic, c.nResult ? 9 : 0) << c.lpPath;
    } else {
      // Nothing of a damaged file and nothing of the stage before: a new stage of 32 x 32.
      cEdStage fresh;
      fresh.SetSize(32, 32, 0, 0);
      TempDir scratch;
      ASSERT_TRUE(fresh.Save(scratch.File("fresh").c_str()));
      ASSERT_TRUE(st.Save(scratch.File("now").c_str()));
      EXPECT_TRUE(ReadFile(scratch.File("now")) == ReadFile(scratch.File("fresh"))) << c.lpPath;
    }
  }
}

// The remembered stage was removed or renamed by the user: the start says so, opens an empty
// stage and never makes the file again from a copy an earlier save left (wherever it lies).
TEST_F(StartStage, AMissingStageIsToldAndNeverRebuiltFromACopy) {
  SaveStageFile("data\\work\\stg4\\gone.stg4_543.copy", "stale");
  SaveStageFile("data\\work\\gone.stg4_543", "stale");
  const std::string copy = ReadFile(HostPath("data\\work\\stg4\\gone.stg4_543.copy"));
  cProjectServices services;
  EXPECT_EQ(LoadStartStage(services, "data\\stg4\\gone.stg4_543"), 0);
  EXPECT_FALSE(PathExists("data\\stg4\\gone.stg4_543"));
  EXPECT_EQ(ReadFile(HostPath("data\\work\\stg4\\gone.stg4_543.copy")), copy);
  EXPECT_EQ(ReadFile(HostPath("data\\work\\gone.stg4_543")), copy);
  EXPECT_EQ(m_rc.Boxes(), std::vector<std::string>{"エラー|ステージファイル data\\stg4\\gone.stg4_543 が見つかりません！"});
  EXPECT_EQ(GetStageState().bStageLoaded, 0);
  EXPECT_TRUE(GetStageState().strStagePath.IsEmpty());
}

// A shared project's editor configuration names the stage to open at the start. A path out
// of the project (up, to a drive, a root or a share), or a file of the project that is not a
// stage, is never opened, restored or written over, whatever data\work\ holds: a line says
// why and an empty stage opens. Each copy below passes as a whole stage of an old version.
TEST(ProjectLoad, TheStartNeverWritesWhereASharedProjectsConfigurationPoints) {
  InTempFolder dir;
  ReportCapture rc;
  using testing_support::I32;
  const std::string oldStage = I32(150) + "@echo off\r\necho run\r\n";
  const std::string theirs = I32(300) + "another project's System.dat";
  const std::string outside = (std::filesystem::current_path() / "abs.stg4_543").string();
  const struct {
    const char* lpWhat;
    std::string strRemembered;
    std::string strTarget;  // the file it names, from the current folder ("" none)
    std::string strCopy;    // what data\work\ holds of that name, in the project
  } cases[] = {
      {"up out of the project", "..\\x.bat", "x.bat", "prj/data/work/x.bat"},
      {"up with '/'", "data/stg4/../../../x.bat", "x.bat", "prj/data/work/x.bat"},
      {"another project's file", "..\\other\\data\\System.dat", "other/data/System.dat",
       "prj/data/work/System.dat"},
      {"a file of the project that is no stage", "data\\System.dat", "prj/data/System.dat",
       "prj/data/work/System.dat"},
      {"a stage name up out of the project", "..\\x.stg4_543", "x.stg4_543", "prj/data/work/x.stg4_543"},
      {"an absolute path", outside, "abs.stg4_543", "prj/data/work/abs.stg4_543"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    std::filesystem::remove_all("prj");
    std::filesystem::remove_all("other");
    for (const char* f : {"prj/e_data", "prj/data/stg4", "prj/data/work/stg4", "other/data"})
      std::filesystem::create_directories(f);
    std::filesystem::remove(c.strTarget);
    const bool bTargetThere = c.strTarget.find("System.dat") != std::string::npos;
    if (bTargetThere) WriteFile(c.strTarget, theirs);
    WriteFile(c.strCopy, oldStage);
    {
      cEdEditConfig shared;
      shared.m_strLastStage.Set(c.strRemembered.c_str());
      ASSERT_TRUE(shared.Save("prj\\e_data\\EditConfig.dat"));
    }
    cEdEditConfig cfg;
    ASSERT_EQ(LoadEditConfig(cfg, "prj\\e_data\\EditConfig.dat"), 1);
    ASSERT_STREQ(cfg.m_strLastStage.GetStr(), c.strRemembered.c_str());
    const size_t boxes = rc.Boxes().size();
    cProjectServices services;
    EXPECT_EQ(LoadStartStage(services, cfg.m_strLastStage.GetStr(), "prj"), 0);
    EXPECT_EQ(GetStageState().bStageLoaded, 0);
    EXPECT_EQ(std::filesystem::exists(c.strTarget), bTargetThere);
    if (bTargetThere) {
      EXPECT_EQ(ReadFile(c.strTarget), theirs);
    }
    EXPECT_EQ(ReadFile(c.strCopy), oldStage);
    EXPECT_EQ(rc.Boxes().size(), boxes);
    EXPECT_TRUE(rc.HasLineContaining("remembered stage \"" + std::string(c.strRemembered) + "\" is refused"));
  }
  GetCurrentStage().Init();
  SetNoStage();
}

// A damaged start stage is read beside the current stage, which it never
// reaches: a failed read there leaves the current stage as it was.
TEST_F(StartStage, ADamagedStartStageNeverReachesTheCurrentStage) {
  int nReads = 0;
  static int* s_lpReads;
  s_lpReads = &nReads;
  static cEdStage* s_lpCurrent;
  s_lpCurrent = &GetCurrentStage();
  // The read sees a stage of its own, never the current one.
  STAGEREADROUTINE old = SetStageReadRoutine([](cEdStage& stage, const char* lpPath) {
    ++*s_lpReads;
    EXPECT_NE(&stage, s_lpCurrent);
    return stage.Load(lpPath);
  });
  GetCurrentStage().m_strName.Set("before");
  cRecorder rec;
  EXPECT_EQ(LoadStartStage(rec, "data\\stg4\\bad.stg4_543"), 0);
  SetStageReadRoutine(old);
  EXPECT_EQ(nReads, 1);
}

// The whole load of a project folder that is not the current folder: every
// file comes from that folder, and the current folder is neither changed nor
// written to.
TEST(ProjectLoad, AProjectFolderElsewhereIsReadWholeFromThere) {
  ReportCapture report;
  InTempFolder here;
  // The current folder holds a project of its own that must not be read.
  for (const char* f : {"data\\stg4", "data\\database", "default"}) ASSERT_TRUE(MakeFolder(f));
  cEdSystem system;
  system.m_strTitle.Set("here");
  ASSERT_TRUE(system.Save("data\\System.dat"));
  cCheckedVector<cEdSound> sounds(1);
  sounds[0].m_strName.Set("here");
  ASSERT_TRUE(SaveRecordVector("data\\database\\Sound.dat", sounds));
  SaveStageFile("data\\stg4\\s.stg4_543", "here");
  auto listing = [] {
    std::vector<std::string> v;
    for (auto& e : fs::recursive_directory_iterator(fs::current_path())) v.push_back(e.path().string());
    std::sort(v.begin(), v.end());
    return v;
  };
  const std::vector<std::string> hereFiles = listing();

  cProjectFolder prj;
  system.m_strTitle.Set("there");
  ASSERT_TRUE(system.Save(prj.Path("default\\System.dat").c_str()));
  sounds[0].m_strName.Set("there");
  ASSERT_TRUE(SaveRecordVector(prj.Path("data\\database\\Sound.dat").c_str(), sounds));
  cVarNameList names(4);
  names[1].m_strName.Set("there");
  ASSERT_TRUE(SaveVarNameList(names, prj.Path("data\\GValInfo.dat").c_str()));
  cEdPrjOption option;
  option.m_strGamePath.Set("there.exe");
  ASSERT_TRUE(option.Save(prj.Path("data\\PrjOption.dat").c_str()));
  cEdWorldMap map;
  map.SetSize(44, 12);
  map.m_strBackImage.Set("bmp\\Far.bmp");
  ASSERT_TRUE(map.Save(prj.Path("data\\WorldMap.dat").c_str()));
  cEdCommonPalette& common = GetCommonPalette();
  common.Init();
  common.m_vBlocks.resize(2);
  common.m_vBlocks[1].m_strName.Set("there");
  ASSERT_TRUE(common.Save(prj.Path("data\\CommonPalette.cplt4").c_str()));
  common.Init();
  prj.Write("default\\stg4\\Default.stg4_543", "default stage");
  SaveStageFile(prj.Path("data\\stg4\\s.stg4_543"), "there");

  const fs::path cwd = fs::current_path();
  cProjectData d;
  cProjectServices model;
  ASSERT_EQ(LoadProject(d, model, prj.Root()), 1);
  ASSERT_EQ(LoadStartStage(model, "data\\stg4\\s.stg4_543", prj.Root()), 1);
  EXPECT_EQ(fs::current_path(), cwd);

  EXPECT_STREQ(d.System.m_strTitle.GetStr(), "there");
  ASSERT_EQ(Database.m_vSound.Size(), 1);
  EXPECT_STREQ(Database.m_vSound[0].m_strName.GetStr(), "there");
  ASSERT_EQ(d.vCommonVarNames.Size(), 4);
  EXPECT_STREQ(d.vCommonVarNames[1].m_strName.GetStr(), "there");
  EXPECT_STREQ(d.PrjOption.m_strGamePath.GetStr(), "there.exe");
  EXPECT_EQ(d.WorldMap.m_nWidth, 44);
  ASSERT_EQ(common.m_vBlocks.Size(), 2);
  EXPECT_STREQ(common.m_vBlocks[1].m_strName.GetStr(), "there");
  EXPECT_STREQ(GetCurrentStage().m_strName.GetStr(), "there");
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), "data\\stg4\\s.stg4_543");
  // What fell back was written there too.
  EXPECT_TRUE(prj.Read("data\\System.dat") == prj.Read("default\\System.dat"));
  EXPECT_EQ(prj.Read("data\\stg4\\Default.stg4_543"), "default stage");
  EXPECT_TRUE(prj.Exists("data\\database\\Bgm.dat"));

  // The editor's parts are given paths under the project folder.
  cRecorder rec;
  cProjectData again;
  ASSERT_EQ(LoadProject(again, rec, prj.Root()), 1);
  EXPECT_EQ(rec.calls[5], "colours " + prj.Path("bmp\\plt\\Palette.bmp") + " " + prj.Path("bmp\\plt\\Palette2.bmp"));
  EXPECT_EQ(rec.calls[7], std::string("bitmaps ") + prj.Root() + " [] [" + prj.Path("bmp\\Far.bmp") + "]");

  EXPECT_EQ(listing(), hereFiles);
  GetCurrentStage().Init();
  SetNoStage();
  common.Init();
  Database.Init();
}

// The editor's load holds the database files against the game while it reads them: while
// another program holds them past the wait, it neither finishes a stopped save nor writes a
// fallback, and reads the set that save stands for; once the files are let go, that set is
// saved over them, as they still hold what it read, and the save it read from is finished.
TEST(ProjectLoad, TheDatabasesAreReadWhileTheirFilesAreHeld) {
  ReportCapture report;
  cProjectFolder prj;
  cCheckedVector<cEdSound> three(3), five(5);
  ASSERT_TRUE(SaveRecordVector(prj.Path("data\\database\\Sound.dat").c_str(), three));
  // A save of Sound.dat stands: its folder holds its mark, the new file and its record.
  ASSERT_TRUE(MakeNewFolder(prj.Path("data\\database\\Commit.saving").c_str()));
  ASSERT_TRUE(WriteWholeFile(prj.Path("data\\database\\Commit.saving\\begun").c_str(), ""));
  ASSERT_TRUE(SaveRecordVector(prj.Path("data\\database\\Commit.saving\\Sound.dat").c_str(), five));
  ASSERT_EQ(WriteJournal(prj.Path("data\\database\\Commit.saving").c_str(), "record", {JOURNALSTEP{"Sound.dat"}}), 1);
  {
    // The game here never lets go: the editor's own wait, made short, runs out.
    const int wait = SetDatabaseLockWait(200);
    cFileLock game;
    ASSERT_EQ(game.Take(DatabaseLockPath(prj.Root()).c_str()), cFileLock::TAKEN);
    cProjectData d;
    ASSERT_EQ(LoadFolder(prj, d), 1);
    SetDatabaseLockWait(wait);
    EXPECT_EQ(Database.m_vSound.Size(), 5) << "not read from the new file of the save that stands";
    EXPECT_TRUE(prj.Exists("data\\database\\Commit.saving\\record"));
    EXPECT_FALSE(prj.Exists("data\\database\\Bgm.dat"));
    EXPECT_TRUE(report.HasLineContaining("held by another program"));
  }
  // Read without the hold, the set is saved once the files are let go, as they still hold
  // what it read: the save it read from is finished first.
  EXPECT_EQ(Database.SaveAll(prj.Root()), DATABASE_SAVED);
  EXPECT_FALSE(prj.Exists("data\\database\\Commit.saving"));
  cProjectData d;
  ASSERT_EQ(LoadFolder(prj, d), 1);
  EXPECT_EQ(Database.m_vSound.Size(), 5);
  EXPECT_FALSE(prj.Exists("data\\database\\Commit.saving"));
  EXPECT_TRUE(prj.Exists("data\\database\\Bgm.dat"));
  Database.Init();
}

namespace {
// Another program (a backup or sync tool) holds data\CommonPalette.cplt4 for a moment:
// it cannot be read, nor moved aside, as Windows refuses both while the file is open.
int HoldCommonPalette(const char* lpStep, const char* lpHostPath) {
  const std::string p = lpHostPath;
  const std::string data = HostPath("data\\CommonPalette.cplt4");
  if (std::string(lpStep) == "read" && p.size() >= data.size() && p.compare(p.size() - data.size(), data.size(), data) == 0 &&
      p.find("default") == std::string::npos)
    return 1;
  if (std::string(lpStep) == "move" && p.find("CommonPalette.cplt4.damaged") != std::string::npos) return 1;
  return 0;
}
}  // namespace

// A common palette that could not be read at the start for a moment is not written over by
// the defaults the editor fell back to: a stage save writes the common palette first.
TEST(ProjectLoad, ACommonPaletteHeldAtTheStartIsNotWrittenOverByItsFallback) {
  ReportCapture report;
  InTempFolder here;
  for (const char* f : {"data\\stg4", "data\\work", "data\\database", "default\\stg4", "default\\database"})
    MakeFolder(f);
  cEdCommonPalette& pal = GetCommonPalette();
  pal.Init();
  pal.m_vBlocks.resize(9);
  pal.m_vCharas.resize(7);
  ASSERT_EQ(SaveCommonPaletteFile(), 1);
  const std::string users = ReadFile(HostPath("data\\CommonPalette.cplt4"));
  pal.Init();
  {
    const FileStepFault old = SetFileStepFault(HoldCommonPalette);
    cProjectData d;
    cProjectServices services;
    LoadProject(d, services, "");
    SetFileStepFault(old);
  }
  // The other program lets go; the user saves the stage, which saves the common palette first.
  EXPECT_EQ(SaveCommonPaletteFile(1), 1) << "the stage save stops at an unchanged palette";
  EXPECT_TRUE(report.HasLineContaining("data\\CommonPalette.cplt4 is not written"));
  // Changed, it is a save of its own: refused, the file named in a box, still to be saved.
  GetEditState().bCommonPaletteModified = 1;
  EXPECT_EQ(SaveCommonPaletteFile(1), 0);
  EXPECT_EQ(GetEditState().bCommonPaletteModified, 1);
  ASSERT_FALSE(report.Boxes().empty());
  EXPECT_NE(report.Boxes().back().find("data\\CommonPalette.cplt4"), std::string::npos) << report.Boxes().back();
  GetEditState().bCommonPaletteModified = 0;
  bool bKept = false;
  for (const auto& e : fs::directory_iterator("data"))
    if (e.path().filename().string().rfind("CommonPalette.cplt4.", 0) == 0 && ReadFile(e.path().string()) == users)
      bKept = true;
  EXPECT_TRUE(ReadFile(HostPath("data\\CommonPalette.cplt4")) == users || bKept)
      << "the user's common palette is gone: replaced by the fallback, and kept nowhere";
  pal.Init();
}

namespace {
std::string g_held;
int HoldOneFile(const char* lpStep, const char* lpHostPath) { return std::string(lpStep) == "read" && g_held == lpHostPath; }
}  // namespace

// Each data file another program holds at the start: its twin or the built-ins are used, and
// the file is neither moved aside as damaged nor written over, then or by a later save.
TEST(ProjectLoad, EachDataFileHeldAtTheStartIsNotWrittenOver) {
  const char* const files[] = {"GValInfo.dat", "System.dat", "CommonPalette.cplt4", "PrjOption.dat", "WorldMap.dat"};
  for (const char* name : files) {
    SCOPED_TRACE(name);
    ReportCapture report;
    cProjectFolder prj;
    const std::string data = std::string("data\\") + name, path = prj.Path(data.c_str());
    cProjectData first;
    ASSERT_EQ(LoadFolder(prj, first), 1);
    const std::string before = prj.Read(data.c_str());
    g_held = HostPath(path.c_str());
    const FileStepFault old = SetFileStepFault(HoldOneFile);
    cProjectData d;
    ASSERT_EQ(LoadFolder(prj, d), 1);
    SetFileStepFault(old);
    EXPECT_TRUE(prj.Read(data.c_str()) == before);
    EXPECT_FALSE(prj.Exists((data + ".damaged").c_str())) << "a file only held is not damaged";
    EXPECT_TRUE(report.HasLineContaining(path + " cannot be read now"));
    EXPECT_FALSE(report.HasLineContaining(path + " is damaged"));
    EXPECT_EQ(WriteSafely(path.c_str(), [](const char* f) {
      WriteFile(HostPath(f), "other");
      return 1;
    }), 0);
    EXPECT_TRUE(prj.Read(data.c_str()) == before);
    // Read once it is let go, it is written as any other.
    cProjectData again;
    ASSERT_EQ(LoadFolder(prj, again), 1);
    EXPECT_EQ(WriteSafely(path.c_str(), [](const char* f) {
      WriteFile(HostPath(f), "other");
      return 1;
    }), 1);
  }
  GetCommonPalette().Init();
}

// A data file that a newer build wrote (its head names a later data version) is whole for
// that build: the project load uses the twin or the built-ins, and neither moves the file aside
// as damaged nor writes over it, then or at a save asked for later.
TEST(ProjectLoad, EachDataFileOfANewerBuildIsNotWrittenOver) {
  const char* const files[] = {"GValInfo.dat", "System.dat", "CommonPalette.cplt4", "PrjOption.dat", "WorldMap.dat"};
  const uint32_t versions[] = {DATA_VERSION + 1, 999};
  for (const char* name : files)
    for (uint32_t version : versions) {
      SCOPED_TRACE(std::string(name) + " of version " + std::to_string(version));
      ReportCapture report;
      cProjectFolder prj;
      const std::string data = std::string("data\\") + name, path = prj.Path(data.c_str());
      cProjectData first;
      ASSERT_EQ(LoadFolder(prj, first), 1);
      std::string newer = prj.Read(data.c_str());
      ASSERT_GE(newer.size(), 4u);
      for (int i = 0; i < 4; ++i) newer[static_cast<size_t>(i)] = static_cast<char>(version >> (8 * i));
      prj.Write(data.c_str(), newer);
      cProjectData d;
      ASSERT_EQ(LoadFolder(prj, d), 1);
      EXPECT_TRUE(prj.Read(data.c_str()) == newer) << "the newer build's file was written over";
      EXPECT_FALSE(prj.Exists((data + ".damaged").c_str())) << "a newer build's file is not damaged";
      EXPECT_TRUE(report.HasLineContaining(path + " was written by a newer build"));
      EXPECT_FALSE(report.HasLineContaining(path + " is damaged"));
      EXPECT_EQ(WriteSafely(path.c_str(), [](const char* f) {
        WriteFile(HostPath(f), "other");
        return 1;
      }), 0);
      EXPECT_TRUE(prj.Read(data.c_str()) == newer);
    }
  GetCommonPalette().Init();
}
