#include "common/win/musicmanager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/report.h"
#include "tests/music_win/fake_midi.h"
#include "tests/music_win/music_fixture.h"
#include "tests/support/midi_maker.h"
#include "tests/support/test_support.h"
#include "tests/support/win/scopes.h"

using namespace testing_support;
using music_test::FakeMidiDevice;
using music_test::Progress;
using music_test::WaitFor;

namespace {

std::string ShortTune() {
  return MidiHeader(0, 1, 96) + MidiTrack(Bytes({0x00, 0x90, 0x3C, 0x40, 0x60, 0x3C, 0x00}) + EndOfTrack(0));
}

// An error log in a temp folder for the test's lifetime.
struct ErrorLogCapture {
  TempDir dir;
  ErrorLogCapture() { InitErrorLog(1, dir.File("EC_Test.txt").c_str()); }
  ~ErrorLogCapture() { InitErrorLog(0, ""); }
  std::vector<std::string> Lines() const { return ReadLines(dir.File("EC_Test.txt")); }
};

struct ManagerFixture : ::testing::Test {
  ReportCapture report;
  ErrorLogCapture errors;
  TempDir dir;
  FakeMidiDevice device;
  char ogg[3][MUSIC_OGG_NAME_SIZE] = {};
  char midi[3][MUSIC_MIDI_NAME_SIZE] = {};
  std::string midiPath;
  cMusicManager music;

  void SetUp() override {
    midiPath = dir.File("tune.mid");
    WriteFile(midiPath, ShortTune());
    FormatBounded(ogg[0], sizeof ogg[0], "%s", music_test::kTune);
    FormatBounded(midi[0], sizeof midi[0], "%s", midiPath.c_str());
  }
  int Init() { return music.Init(1, ogg, midi, 3); }
  VOXPROGRESS Ogg() { return Progress(music.Vox().Library(), music.Vox().Object(0)); }
  cMidiStream* Midi() { return music.Midi().Stream(0); }
};

}  // namespace

TEST_F(ManagerFixture, SetFileChoosesTheKindByExtension) {
  ASSERT_EQ(Init(), 1);
  struct Case {
    const char* path;
    int result, kind;
    const char* ogg;   // null: unchanged
    const char* midi;  // null: unchanged
  };
  // Names a byte longer than a path may be, whose cut to either name's room would be
  // another file: "bgm\\x...x.ogg" of "bgm\\x...x.oggx.ogg", and the same for a tune.
  const std::string longOgg = "bgm\\" + std::string(MUSIC_OGG_NAME_SIZE - 1 - 8, 'x') + ".ogg" + "x.ogg";
  const std::string longMidi = "bgm\\" + std::string(MUSIC_MIDI_NAME_SIZE - 1 - 8, 'x') + ".mid" + "x.mid";
  const std::string longest = "bgm\\" + std::string(MUSIC_OGG_NAME_SIZE - 1 - 8, 'x') + ".ogg";
  const Case cases[] = {
      {longOgg.c_str(), 0, MUSIC_ANY, "", ""},
      {longMidi.c_str(), 0, MUSIC_ANY, "", ""},
      {longest.c_str(), 1, MUSIC_OGG, longest.c_str(), nullptr},
      {"bgm\\Title.MID", 1, MUSIC_MIDI, nullptr, "bgm\\Title.mid"},
      {"bgm\\Stage.mid", 1, MUSIC_MIDI, nullptr, "bgm\\Stage.mid"},
      {"bgm\\Title.ogg", 1, MUSIC_OGG, "bgm\\Title.ogg", nullptr},
      {"bgm\\Loud.OGG", 1, MUSIC_OGG, "bgm\\Loud.OGG", nullptr},
      {"wave\\hit.wav", 0, MUSIC_ANY, "wave\\hit.wav", "wave\\hit.wav"},
      {"bgm\\none", 0, MUSIC_ANY, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    FormatBounded(ogg[1], sizeof ogg[1], "%s", "old.ogg");
    FormatBounded(midi[1], sizeof midi[1], "%s", "old.mid");
    EXPECT_EQ(music.SetFile(1, c.path), c.result);
    EXPECT_EQ(music.SlotKind(1), c.kind);
    EXPECT_STREQ(ogg[1], c.ogg ? c.ogg : "old.ogg");
    EXPECT_STREQ(midi[1], c.midi ? c.midi : "old.mid");
  }
  EXPECT_EQ(music.SetFile(3, "a.mid"), 0);
  EXPECT_EQ(music.SetFile(-1, "a.mid"), 0);
  EXPECT_TRUE(report.HasLineContaining("Music SetFile スロット3 がない（3 個）"));
  EXPECT_TRUE(report.HasLineContaining("Music SetFile スロット-1 がない（3 個）"));
}

TEST_F(ManagerFixture, OggFirstThenMidiByKind) {
  ASSERT_EQ(Init(), 1);
  // Slot 0 names both: the Ogg plays and MIDI is not touched.
  ASSERT_EQ(music.Play(0, 0, 1, 0, 0), 1);
  EXPECT_EQ(music.PlayingKind(0), MUSIC_OGG);
  EXPECT_EQ(music.Vox().Current(), 0);
  EXPECT_EQ(Midi(), nullptr);
  ASSERT_TRUE(WaitFor([&] { return Ogg().nLoopsDone >= 1; }));  // looping asked for the endless count

  // Its Ogg missing, the same slot falls back to its MIDI file and the Ogg stops.
  FormatBounded(ogg[0], sizeof ogg[0], "%s", "bgm\\missing.ogg");
  ASSERT_EQ(music.Play(0, 0, 1, 0, 1), 1);
  EXPECT_EQ(music.PlayingKind(0), MUSIC_MIDI);
  ASSERT_NE(Midi(), nullptr);
  EXPECT_EQ(Midi()->State(), cMidiStream::PLAYING);
  EXPECT_EQ(music.Vox().Current(), -1);
  EXPECT_EQ(Ogg().bPlaying, 0);

  // An Ogg-only slot whose file is missing fails with everything stopped.
  ASSERT_EQ(music.SetFile(1, "bgm\\missing.ogg"), 1);
  EXPECT_EQ(music.Play(0, 1, 1, 0, 0), 0);
  EXPECT_EQ(music.CurrentSlot(), -1);
  EXPECT_EQ(music.PlayingKind(0), 0);
  EXPECT_EQ(Midi()->State(), cMidiStream::STOPPED);

  // A MIDI-only slot with the Ogg present still plays MIDI.
  ASSERT_EQ(music.SetFile(2, midiPath.c_str()), 1);
  FormatBounded(ogg[2], sizeof ogg[2], "%s", music_test::kTune);
  ASSERT_EQ(music.Play(0, 2, 0, 0, 0), 1);
  EXPECT_EQ(music.PlayingKind(0), MUSIC_MIDI);
  EXPECT_EQ(music.Vox().Current(), -1);
}

TEST_F(ManagerFixture, CurrentSlotIsKeptUnlessForced) {
  ASSERT_EQ(Init(), 1);
  FormatBounded(ogg[0], sizeof ogg[0], "%s", "");
  // Each start of a file sets its time division once (the device stays open).
  ASSERT_EQ(music.Play(0, 0, 1, 0, 0), 1);
  EXPECT_EQ(device.CountCalls("Property"), 1);
  EXPECT_EQ(music.Play(0, 0, 1, 0, 0), 1);
  EXPECT_EQ(device.CountCalls("Property"), 1);  // nothing restarted
  EXPECT_EQ(music.Play(0, 0, 1, 0, 1), 1);
  EXPECT_EQ(device.CountCalls("Property"), 2);
  EXPECT_EQ(device.CountCalls("Open"), 1);
  // After a failure no slot is current, so the same request tries again.
  FormatBounded(midi[0], sizeof midi[0], "%s", "bgm\\missing.mid");
  EXPECT_EQ(music.Play(0, 0, 1, 0, 1), 0);
  EXPECT_EQ(music.CurrentSlot(), -1);
  FormatBounded(midi[0], sizeof midi[0], "%s", midiPath.c_str());
  EXPECT_EQ(music.Play(0, 0, 1, 0, 0), 1);
  EXPECT_EQ(music.CurrentSlot(), 0);
}

TEST_F(ManagerFixture, OggAfterMidiPausesOrStopsTheMidi) {
  ASSERT_EQ(Init(), 1);
  ASSERT_EQ(music.SetFile(1, midiPath.c_str()), 1);
  for (int pause : {1, 0}) {
    SCOPED_TRACE(pause);
    ASSERT_EQ(music.Play(0, 1, 1, 0, 1), 1);
    ASSERT_EQ(music.Play(0, 0, 1, pause, 1), 1);
    EXPECT_EQ(music.PlayingKind(0), MUSIC_OGG);
    EXPECT_EQ(Midi()->State(), pause ? cMidiStream::PAUSED : cMidiStream::STOPPED);
  }
  music.Stop();
  EXPECT_EQ(music.Vox().Current(), -1);
  EXPECT_EQ(music.CurrentSlot(), 0);  // stop keeps the slot
}

TEST_F(ManagerFixture, WithoutTheOggLibraryMidiStillPlays) {
  {
    testing_support::cVoxLibraryNamed named("NoSuchVox.dll");
    EXPECT_EQ(Init(), 0);
  }
  EXPECT_EQ(report.Boxes(), std::vector<std::string>{"エラー|oggの初期化に失敗！"});
  EXPECT_EQ(errors.Lines(), std::vector<std::string>{"m_Vox.Init失敗！"});
  EXPECT_EQ(music.IsEnabled(), 1);
  EXPECT_EQ(music.SlotCount(), 3);
  EXPECT_EQ(music.Vox().PlayerCount(), 0);
  // Slot 0 names an Ogg that exists, but without the library MIDI plays.
  ASSERT_EQ(music.Play(0, 0, 1, 0, 0), 1);
  EXPECT_EQ(music.PlayingKind(0), MUSIC_MIDI);
  ASSERT_NE(Midi(), nullptr);
  EXPECT_EQ(Midi()->State(), cMidiStream::PLAYING);
  ASSERT_EQ(music.SetFile(1, "bgm\\Title.ogg"), 1);
  EXPECT_EQ(music.Play(0, 1, 1, 0, 0), 0);
  EXPECT_EQ(music.CurrentSlot(), -1);
  music.Stop();
  music.Exit();
  EXPECT_EQ(report.CloseCalls(), 0);
}

TEST_F(ManagerFixture, DisabledAnswersSuccessAndExitEndsEverything) {
  EXPECT_EQ(music.SetFile(0, "a.mid"), 1);
  EXPECT_EQ(music.Play(0, 0, 1, 0, 0), 1);
  music.Stop();
  EXPECT_TRUE(device.Calls().empty());
  EXPECT_STREQ(midi[0], midiPath.c_str());

  ASSERT_EQ(Init(), 1);
  FormatBounded(ogg[0], sizeof ogg[0], "%s", "");
  ASSERT_EQ(music.Play(0, 0, 1, 0, 0), 1);
  DWORD thread = Midi()->ThreadId();
  HANDLE h = OpenThread(SYNCHRONIZE, FALSE, thread);
  music.Exit();
  EXPECT_EQ(WaitForSingleObject(h, 0), DWORD(WAIT_OBJECT_0));
  CloseHandle(h);
  EXPECT_EQ(music.IsEnabled(), 0);
  EXPECT_EQ(music.Play(0, 0, 1, 0, 0), 1);
  EXPECT_EQ(device.CountCalls("Open"), 1);
  // Set up again, the same slot plays without force: nothing was left current.
  ASSERT_EQ(Init(), 1);
  EXPECT_EQ(music.Play(0, 0, 1, 0, 0), 1);
  EXPECT_EQ(device.CountCalls("Open"), 2);
}

TEST_F(ManagerFixture, BadPlayerAndSlotIndicesAreRefused) {
  ASSERT_EQ(Init(), 1);
  struct Case {
    int player, slot;
    const char* line;
  };
  const Case cases[] = {{0, 3, "Music Play スロット3 がない（3 個）"},
                        {0, -2, "Music Play スロット-2 がない（3 個）"},
                        {1, 0, "Music Play プレイヤー1 がない（1 個）"},
                        {-1, 0, "Music Play プレイヤー-1 がない（1 個）"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(music.Play(c.player, c.slot, 1, 0, 1), 0);
    EXPECT_TRUE(report.HasLineContaining(c.line));
  }
  EXPECT_TRUE(device.Calls().empty());
  EXPECT_EQ(music.Vox().Current(), -1);
  EXPECT_EQ(report.CloseCalls(), 0);
}
