#include "common/win/voxplayer.h"

#include <gtest/gtest.h>

#include "tests/music_win/music_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/win/scopes.h"

using music_test::Progress;
using music_test::WaitFor;

namespace {

struct VoxFixture : ::testing::Test {
  testing_support::ReportCapture report;
  cVoxPlayer vox;
  void SetUp() override {
    ASSERT_EQ(vox.Init(), 1);
    ASSERT_EQ(vox.Create(2), 1);
  }
  VOXPROGRESS At(int player) { return Progress(vox.Library(), vox.Object(player)); }
};

}  // namespace

TEST_F(VoxFixture, OurLibraryIsLoadedByNameFromTheProgramFolder) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(vox.Library(), path, MAX_PATH);
  EXPECT_STRCASEEQ(std::string(path, n).c_str(), music_test::BesideProgram("Vox.dll").c_str());
  EXPECT_EQ(GetModuleHandleA("Vox.dll"), vox.Library());
  EXPECT_EQ(vox.PlayerCount(), 2);
  EXPECT_NE(vox.Object(0), vox.Object(1));
  EXPECT_TRUE(report.Boxes().empty());
}

TEST_F(VoxFixture, PlaysOnceToTheEnd) {
  ASSERT_EQ(vox.Play(1, music_test::kTune, 0), 1);
  EXPECT_EQ(vox.Current(), 1);
  VOXPROGRESS p = At(1);
  EXPECT_EQ(p.bLoaded, 1);
  EXPECT_EQ(p.nChannels, 1);
  EXPECT_EQ(p.nSampleRate, 8000);
  // Played once, the thread ends by itself after every frame came back from the device.
  ASSERT_TRUE(WaitFor([&] { return At(1).bPlaying == 0; }));
  p = At(1);
  EXPECT_EQ(p.nFramesQueued, music_test::kTuneFrames);
  EXPECT_EQ(p.nFramesPlayed, music_test::kTuneFrames);
  EXPECT_EQ(p.nLoopsDone, 0);
  EXPECT_EQ(At(0).nFramesQueued, 0);  // the other player stayed silent
}

TEST_F(VoxFixture, LoopsUntilStopped) {
  ASSERT_EQ(vox.Play(0, music_test::kTune, 1), 1);
  ASSERT_TRUE(WaitFor([&] { return At(0).bDeviceOpen == 1; }));
  // Played frames lag the decoded ones by the buffers in flight.
  ASSERT_TRUE(WaitFor([&] { return At(0).nFramesPlayed > 3 * music_test::kTuneFrames; }));
  EXPECT_GE(At(0).nLoopsDone, 3);
  EXPECT_EQ(At(0).bPlaying, 1);
  vox.Stop();
  EXPECT_EQ(vox.Current(), -1);
  VOXPROGRESS p = At(0);
  EXPECT_EQ(p.bPlaying, 0);  // stop waits for the thread
  EXPECT_EQ(p.bDeviceOpen, 0);
  // A player thread left running would queue the next buffer at once: 50 ms is several of
  // the device's buffers.
  Sleep(50);
  EXPECT_EQ(At(0).nFramesQueued, p.nFramesQueued);
  // Stopped, it plays again from the start.
  ASSERT_EQ(vox.Play(0, music_test::kTune, 0), 1);
  ASSERT_TRUE(WaitFor([&] { return At(0).bPlaying == 0; }));
  EXPECT_EQ(At(0).nFramesQueued, music_test::kTuneFrames);  // a new load starts the count again
}

TEST_F(VoxFixture, FilesThatDoNotLoad) {
  testing_support::TempDir dir;
  std::string notOgg = dir.File("tune.ogg");
  testing_support::WriteFile(notOgg, "MThd this is no Ogg file at all");
  struct Case {
    const char* name;
    const char* path;
  };
  const Case cases[] = {{"missing", "no_such_tune.ogg"}, {"not an Ogg", notOgg.c_str()}, {"empty", ""}, {"null", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(vox.Play(0, music_test::kTune, 1), 1);
    EXPECT_EQ(vox.Play(0, c.path, 1), 0);
    EXPECT_EQ(At(0).bPlaying, c.path && *c.path ? 0 : 1);  // an empty path leaves the player alone
    vox.Stop();
  }
  EXPECT_EQ(vox.Play(2, music_test::kTune, 0), 0);  // no such player
  EXPECT_EQ(vox.Play(-1, music_test::kTune, 0), 0);
}

// Quiet, for a thread that may open no box: its caller tells the player.
TEST(VoxPlayer, MissingLibraryLeavesNoPlayers) {
  for (int bBox : {1, 0}) {
    SCOPED_TRACE(bBox);
    testing_support::ReportCapture report;
    testing_support::cVoxLibraryNamed named("NoSuchVox.dll");
    cVoxPlayer vox;
    EXPECT_EQ(vox.Init(bBox), 0);
    EXPECT_EQ(report.Boxes(), bBox ? std::vector<std::string>{"エラー|oggの初期化に失敗！"} : std::vector<std::string>{});
    EXPECT_EQ(vox.Create(1), 0);
    EXPECT_EQ(vox.PlayerCount(), 0);
    EXPECT_EQ(vox.Play(0, music_test::kTune, 1), 0);
    vox.Stop();
    EXPECT_EQ(vox.Exit(), 0);
  }
}

TEST(VoxPlayer, RecreatingReleasesThePlayingObjects) {
  cVoxPlayer vox;
  ASSERT_EQ(vox.Init(), 1);
  ASSERT_EQ(vox.Create(1), 1);
  ASSERT_EQ(vox.Play(0, music_test::kTune, 1), 1);
  HMODULE lib = vox.Library();
  VOXOBJECT* first = vox.Object(0);
  ASSERT_TRUE(WaitFor([&] { return Progress(lib, first).bDeviceOpen == 1; }));
  ASSERT_EQ(music_test::LiveObjects(lib), 1);
  ASSERT_EQ(vox.Create(3), 1);
  EXPECT_EQ(vox.PlayerCount(), 3);
  EXPECT_EQ(vox.Current(), -1);
  EXPECT_EQ(music_test::LiveObjects(lib), 3);  // the playing one was released, not dropped
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Progress(lib, vox.Object(i)).bDeviceOpen, 0);
  HMODULE keep = LoadLibraryA("Vox.dll");  // so the count can be read after Exit
  EXPECT_EQ(vox.Exit(), 1);
  EXPECT_EQ(music_test::LiveObjects(keep), 0);
  FreeLibrary(keep);
  EXPECT_EQ(vox.Library(), nullptr);
  EXPECT_EQ(vox.Exit(), 0);
}
