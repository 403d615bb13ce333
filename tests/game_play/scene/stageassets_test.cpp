// The stage's own images on the recording back end: shot sheets, the three image groups
// with their definitions, creations, links and log lines, and the release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/scene/stageassets.h"
#include "game/seam/null/surfaces.h"
#include "game/seam/surfaces.h"
#include "model/database_set.h"
#include "tests/support/test_support.h"

namespace {

using nullplatform::CallsStartingWith;

// The recorder, the surface table and the database are globals, so state left by one test would
// show up in the next one's call lists; the fixture clears them on both sides of a test.
class StageAssetsTest : public testing::Test {
 protected:
  void SetUp() override {
    nullplatform::ResetRecorder();
    nullplatform::ResetSurfaces();
    Database.Init();
  }
  // Cleared again after the test because suites that run later in the same program share these
  // globals.
  void TearDown() override {
    nullplatform::ResetRecorder();
    nullplatform::ResetSurfaces();
    Database.Init();
  }

  // Spells the line the recorder writes for one creation. Create("a.bmp", 1, 0, 32) gives
  // "DDCreateSurfaceFromFile(a.bmp,1,32,1,0,0,0,32,0,0)"; the fixed arguments are part of what is
  // checked, so a changed default fails the comparison too.
  static std::string Create(const std::string& file, int nMemory, int bNoTexture, int nMirror) {
    return "DDCreateSurfaceFromFile(" + file + ",1,32," + std::to_string(nMemory) + ",0," + std::to_string(bNoTexture) +
           ",0," + std::to_string(nMirror) + ",0,0)";
  }
  // Flattens a definition to one line so that a failed comparison shows which field differs. The
  // number after "share" is bNoTexture.
  static std::string Def(const DDSURFACEDEF& d) {
    return std::string(d.szPath) + " key" + std::to_string(d.bColorKey) + " mem" + std::to_string(d.nMemory) +
           " share" + std::to_string(d.bNoTexture) + " opt" + std::to_string(d.bOptional) + " mirror" +
           std::to_string(d.nMirrorWidth);
  }
  // Keeps the order of the list, which matters: links and creation order depend on the position of
  // a definition in its group of four or two.
  static std::vector<std::string> Defs(const DDSURFACEDEFVECTOR& v) {
    std::vector<std::string> out;
    for (const DDSURFACEDEF& d : v) out.push_back(Def(d));
    return out;
  }
};

TEST_F(StageAssetsTest, ShotTilesAreSpacedIntoTheMiddleOfTheirCells) {
  // Sheets of 256 by 960 hold 8 columns and 30 rows of 32-pixel cells, which fixes the number of
  // tiles copied below.
  for (int i : {63, 64}) {
    DDTableSurface(i)->nWidth = 256;
    DDTableSurface(i)->nHeight = 960;
  }
  BuildShotSheets();
  EXPECT_EQ(CallsStartingWith("DDFillRect"),
            (std::vector<std::string>{"DDFillRect(table63,0,0,256,960,0)", "DDFillRect(table64,0,0,256,960,0)"}));
  const std::vector<std::string> blits = CallsStartingWith("DDBltFast");
  // Two sheets of 8 x 30 cells make 480 copies. They alternate between the sheets, so cell n of
  // table63 is copy 2n and the same cell of table64 is copy 2n + 1.
  ASSERT_EQ(blits.size(), 480u);
  EXPECT_EQ(blits[0], "DDBltFast(table63,8,8,16,16,table20,0,0,1)");
  EXPECT_EQ(blits[1], "DDBltFast(table64,8,8,16,16,table21,0,0,1)");
  // Row 7, column 3.
  EXPECT_EQ(blits[2 * (7 * 8 + 3)], "DDBltFast(table63,104,232,16,16,table20,48,112,1)");
  // Row 29, column 7: the target is 7 * 32 + 8 = 232 and 29 * 32 + 8 = 936, the source 7 * 16 =
  // 112 and 29 * 16 = 464. The 8 centres a 16-pixel tile in its 32-pixel cell.
  EXPECT_EQ(blits.back(), "DDBltFast(table64,232,936,16,16,table21,112,464,1)");
}

TEST_F(StageAssetsTest, CharacterBitmapsGetFourSurfacesEachLastMadeFirst) {
  // Entry 0 stays unnamed and is skipped by the loader, so three entries give two groups of four.
  Database.m_vBmpCharaExc.Reset(3);
  Database.m_vBmpCharaExc[1].m_strFile.Set("a.bmp");
  Database.m_vBmpCharaExc[2].m_strFile.Set("big.bmp");
  Database.m_vBmpCharaExc[2].m_bGiant = 1;
  // A giant's mirror width is its size times 32, here 64; the ordinary entry keeps 32.
  Database.m_vBmpCharaExc[2].m_nGiantSize = 2;
  for (int nBackEnd : {0, 1}) {
    SCOPED_TRACE(nBackEnd ? "Direct3D" : "DirectDraw");
    // The recorder is cleared for each pass but the surfaces are not, so the second pass starts
    // with the first one's eight surfaces, and the release count after the loop covers that pass
    // alone.
    nullplatform::ResetRecorder();
    nullplatform::Recorder().Display.nBackEnd = nBackEnd;
    LoadCharaBitmaps();
    EXPECT_EQ(Defs(CharaExcSurfaceDefs),
              (std::vector<std::string>{
                  "a.bmp key1 mem0 share0 opt0 mirror0", "a.bmp key1 mem0 share0 opt0 mirror32",
                  "a.bmp key1 mem1 share" + std::to_string(nBackEnd) + " opt0 mirror0",
                  "a.bmp key1 mem1 share" + std::to_string(nBackEnd) + " opt0 mirror32",
                  "big.bmp key1 mem0 share0 opt0 mirror0", "big.bmp key1 mem0 share0 opt0 mirror64",
                  "big.bmp key1 mem1 share" + std::to_string(nBackEnd) + " opt0 mirror0",
                  "big.bmp key1 mem1 share" + std::to_string(nBackEnd) + " opt0 mirror64"}));
    // Within a group the fourth definition is created first and the first one last, while the
    // groups themselves keep the database order.
    EXPECT_EQ(CallsStartingWith("DDCreateSurfaceFromFile"),
              (std::vector<std::string>{Create("a.bmp", 1, nBackEnd, 32), Create("a.bmp", 1, nBackEnd, 0),
                                        Create("a.bmp", 0, 0, 32), Create("a.bmp", 0, 0, 0),
                                        Create("big.bmp", 1, nBackEnd, 64), Create("big.bmp", 1, nBackEnd, 0),
                                        Create("big.bmp", 0, 0, 64), Create("big.bmp", 0, 0, 0)}));
    ASSERT_EQ(DDSurfaceVectorSize(&CharaExcSurfaces), 8);
    // Steps from group to group. The system-memory surfaces 2 and 3 link to the plain surfaces 0
    // and 1, so mirrored goes with mirrored and unmirrored with unmirrored.
    for (int b = 0; b < 8; b += 4) {
      DDSURFACEDATA* s = DDSurfaceVectorAt(&CharaExcSurfaces, b);
      EXPECT_EQ(s[2].lpLink, &s[0]);
      EXPECT_EQ(s[3].lpLink, &s[1]);
      EXPECT_EQ(s[0].lpLink, nullptr);
    }
  }
  // Loading again gives the old surfaces back first.
  EXPECT_EQ(CallsStartingWith("DDReleaseSurface").size(), 8u);
}

TEST_F(StageAssetsTest, ABitmapDatabaseWithOnlyItsFirstEntryMakesNothing) {
  Database.m_vBmpCharaExc.Reset(1);
  // The entry has a usable name, so the empty result comes from its position and not from a
  // missing file.
  Database.m_vBmpCharaExc[0].m_strFile.Set("zero.bmp");
  LoadCharaBitmaps();
  EXPECT_EQ(DDSurfaceVectorSize(&CharaExcSurfaces), 0);
  EXPECT_TRUE(CharaExcSurfaceDefs.empty());
  EXPECT_TRUE(nullplatform::Recorder().vCalls.empty());
}

TEST_F(StageAssetsTest, SwordTypesTakeBothImagesOfEveryEntry) {
  testing_support::ReportCapture report;
  Database.m_vSwordType.Reset(2);
  // Unlike characters and effects, sword types count from entry 0, so two entries with two images
  // and two memory kinds make eight surfaces.
  Database.m_vSwordType[0].m_strLeftBmp.Set("l0.bmp");
  Database.m_vSwordType[0].m_strRightBmp.Set("r0.bmp");
  Database.m_vSwordType[1].m_strLeftBmp.Set("gone.bmp");
  Database.m_vSwordType[1].m_strRightBmp.Set("r1.bmp");
  nullplatform::SurfaceAnswers().MissingFiles.insert("gone.bmp");
  LoadSwordImages();
  EXPECT_EQ(Defs(SwordSurfaceDefs)[1], "r0.bmp key1 mem0 share0 opt0 mirror0");
  EXPECT_EQ(Defs(SwordSurfaceDefs)[2], "l0.bmp key1 mem1 share1 opt0 mirror0");
  EXPECT_EQ(CallsStartingWith("DDCreateSurfaceFromFile").size(), 8u);
  // Call 4 is the first creation for entry 1; with the last definition made first, that is the
  // right image in system memory.
  EXPECT_EQ(CallsStartingWith("DDCreateSurfaceFromFile")[4], Create("r1.bmp", 1, 1, 0));
  // Surface 4 opens the group of entry 1. Its links are set even though the left image could not
  // be read.
  DDSURFACEDATA* s = DDSurfaceVectorAt(&SwordSurfaces, 4);
  EXPECT_EQ(s[2].lpLink, &s[0]);
  EXPECT_EQ(s[3].lpLink, &s[1]);
  EXPECT_EQ(s[0].strName, "") << "a file that failed leaves its surface empty";
  EXPECT_EQ(s[1].strName, "r1.bmp");
  // Once for its plain and once for its system-memory surface; play goes on.
  int nLines = 0;
  for (const std::string& l : report.Lines()) nLines += l.find("ソード gone.bmp 読み込み失敗！") != std::string::npos;
  EXPECT_EQ(nLines, 2);
  EXPECT_EQ(report.Lines().size(), 2u);
  // A missing sword image is reported in the log without asking the game to close or opening a
  // message box.
  EXPECT_EQ(report.CloseCalls(), 0);
  EXPECT_TRUE(report.Boxes().empty());
}

// A name longer than a path may be is a file that cannot be read, never cut to fit:
// "x...x.bmpx.bmp" cut would be "x...x.bmp", another picture.
TEST_F(StageAssetsTest, ANameLongerThanAPathIsNeverCutIntoAnother) {
  testing_support::ReportCapture report;
  // The longest name that still leaves room for the terminator: DD_PATH_SIZE - 5 times "x" plus
  // the four characters of ".bmp".
  const std::string cut = std::string(DD_PATH_SIZE - 1 - 4, 'x') + ".bmp";
  // Its first DD_PATH_SIZE - 1 characters equal cut, so a truncating copy would load the right
  // image in place of the left one.
  const std::string name = cut + "x.bmp";
  Database.m_vSwordType.Reset(1);
  Database.m_vSwordType[0].m_strLeftBmp.Set(name.c_str());
  Database.m_vSwordType[0].m_strRightBmp.Set(cut.c_str());  // the whole room is read
  LoadSwordImages();
  const std::vector<std::string> calls = CallsStartingWith("DDCreateSurfaceFromFile");
  // The name that is too long never reaches a creation call, whereas a missing file does; two
  // calls remain, both for the right image.
  EXPECT_EQ(calls, (std::vector<std::string>{Create(cut, 1, 1, 0), Create(cut, 0, 0, 0)}));
  DDSURFACEDATA* s = DDSurfaceVectorAt(&SwordSurfaces, 0);
  EXPECT_EQ(s[0].strName, "");
  EXPECT_EQ(s[1].strName, cut);
  const std::string line = "ソード " + name + " 読み込み失敗！";
  // The log carries the full name, once for each of its two surfaces, just as for a missing file.
  EXPECT_EQ(report.Lines(), (std::vector<std::string>{line, line}));
  EXPECT_EQ(report.CloseCalls(), 0);
}

TEST_F(StageAssetsTest, EffectsTakeTwoOptionalSurfacesFromTheirSecondEntry) {
  testing_support::ReportCapture report;
  Database.m_vEffect.Reset(3);
  Database.m_vEffect[0].m_strFile.Set("e0.bmp");
  Database.m_vEffect[1].m_strFile.Set("e1.bmp");
  Database.m_vEffect[2].m_strFile.Set("e2.bmp");
  // The definitions are marked optional, yet a missing effect file is still attempted twice and
  // logged twice.
  nullplatform::SurfaceAnswers().MissingFiles.insert("e2.bmp");
  LoadEffectImages();
  EXPECT_EQ(Defs(EffectSurfaceDefs),
            (std::vector<std::string>{"e1.bmp key1 mem0 share0 opt1 mirror0", "e1.bmp key1 mem1 share1 opt1 mirror0",
                                      "e2.bmp key1 mem0 share0 opt1 mirror0", "e2.bmp key1 mem1 share1 opt1 mirror0"}));
  EXPECT_EQ(CallsStartingWith("DDCreateSurfaceFromFile"),
            (std::vector<std::string>{Create("e1.bmp", 1, 1, 0), Create("e1.bmp", 0, 0, 0), Create("e2.bmp", 1, 1, 0),
                                      Create("e2.bmp", 0, 0, 0)}));
  // Effects come in pairs: the odd surface in system memory links to the plain one before it.
  DDSURFACEDATA* s = DDSurfaceVectorAt(&EffectSurfaces, 0);
  EXPECT_EQ(s[1].lpLink, &s[0]);
  EXPECT_EQ(s[3].lpLink, &s[2]);
  EXPECT_EQ(report.Lines(), (std::vector<std::string>{"エフェクト e2.bmp 読み込み失敗！", "エフェクト e2.bmp 読み込み失敗！"}));
}

TEST_F(StageAssetsTest, ReleaseGivesBackEverySurfaceOfTheStage) {
  Database.m_vEffect.Reset(2);
  Database.m_vEffect[1].m_strFile.Set("e1.bmp");
  LoadEffectImages();
  DDAddListSurface(&PictureSurfaces, &PictureSurfaceDefs, 8, 8, 1, 0, 0, 0);
  DDAddListSurface(&MessageSurfaces, &MessageSurfaceDefs, 8, 8, 1, 0, 0, 0);
  DDResizeSurfaceVector(&SceneSurfaces, 1);
  // A name is enough here, since the recorded release prints it.
  DDSurfaceVectorAt(&SceneSurfaces, 0)->strName = "scene";
  // Drops the calls made while setting up, including any from the loading.
  nullplatform::ResetRecorder();
  const int rows[] = {2, 3, 68};
  // The expected order is the given table rows, then effects, pictures, the scene and last the
  // messages. The message surface is released although its list keeps its one element.
  ReleaseStageAssets(rows, 3);
  EXPECT_EQ(CallsStartingWith("DDReleaseSurface"),
            (std::vector<std::string>{"DDReleaseSurface(table2)", "DDReleaseSurface(table3)", "DDReleaseSurface(table68)",
                                      "DDReleaseSurface(e1.bmp)", "DDReleaseSurface(e1.bmp)", "DDReleaseSurface(added1)",
                                      "DDReleaseSurface(scene)", "DDReleaseSurface(added2)"}));
  EXPECT_TRUE(PictureSurfaces.empty());
  EXPECT_TRUE(PictureSurfaceDefs.empty());
  EXPECT_EQ(MessageSurfaces.size(), 1u) << "the stage empties the message list itself";
}

}  // namespace
