#include "common/win/midiplayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/midistreambuf.h"
#include "tests/music_win/fake_midi.h"
#include "tests/music_win/music_fixture.h"
#include "tests/support/midi_maker.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using namespace testing_support;
using music_test::FakeMidiDevice;
using music_test::PlayedEvent;
using music_test::WaitFor;

namespace {

// n notes one tick apart, so n > 2000 needs two buffers.
std::string NotesFile(int n) {
  std::string ev = Bytes({0x00, 0x90, 0x3C, 0x40});
  for (int i = 1; i < n; ++i) ev += Bytes({0x01, 0x3C, 0x40});
  return MidiHeader(0, 1, 120) + MidiTrack(ev + EndOfTrack(0));
}

std::vector<PlayedEvent> ExpectedPiece(int n) {
  std::vector<PlayedEvent> v;
  for (int i = 0; i < n; ++i) v.push_back({i ? 1u : 0u, 0x00403C90});
  v[1999].word |= MEVT_F_CALLBACK;  // the last event of the first buffer
  v.push_back({0, 0x40002FFF});
  return v;
}

struct StreamFixture : ::testing::Test {
  ReportCapture report;
  TempDir dir;
  FakeMidiDevice device;
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = dir.File(name);
    WriteFile(path, bytes);
    return path;
  }
};

}  // namespace

TEST_F(StreamFixture, PlaysBothBuffersAndRewindsAtTheEnd) {
  cMidiStream s(Write("two.mid", NotesFile(2500)).c_str());
  ASSERT_TRUE(s.HasImage());
  // Created: the first buffer is queued, the stream is not running.
  EXPECT_EQ(device.Calls(), (std::vector<std::string>{"Open", "Property", "Prepare", "Out"}));
  EXPECT_EQ(device.TimeDivision(), 120u);
  EXPECT_EQ(s.State(), cMidiStream::STOPPED);
  const DWORD afterFirst = s.Position();
  EXPECT_GT(afterFirst, DWORD(MIDI_IMAGE_HEAD_SIZE));

  s.Play(0);
  EXPECT_EQ(s.State(), cMidiStream::PLAYING);
  EXPECT_EQ(device.Queued(), 2);
  EXPECT_EQ(s.Position(), s.EndPosition());

  ASSERT_TRUE(device.PlayNext());
  ASSERT_TRUE(device.PlayNext());
  // The end-of-piece callback rewinds and queues the start again; without loop it stays stopped.
  ASSERT_TRUE(WaitFor([&] { return device.CountCalls("Stop") == 1 && device.Queued() == 1; }));
  EXPECT_EQ(s.State(), cMidiStream::STOPPED);
  EXPECT_EQ(s.Position(), afterFirst);
  EXPECT_FALSE(device.Running());
  EXPECT_EQ(device.Played(), ExpectedPiece(2500));
  EXPECT_TRUE(report.Lines().empty());
}

TEST_F(StreamFixture, LoopsFromTheEndBackToTheStart) {
  cMidiStream s(Write("loop.mid", NotesFile(2500)).c_str());
  s.Play(1);
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(WaitFor([&] { return device.Queued() == 2; }));
    ASSERT_TRUE(device.PlayNext());
    ASSERT_TRUE(device.PlayNext());
    ASSERT_TRUE(WaitFor([&] { return device.CountCalls("Restart") == round + 1; }));
    EXPECT_EQ(s.State(), cMidiStream::PLAYING);
  }
  std::vector<PlayedEvent> once = ExpectedPiece(2500), thrice;
  for (int i = 0; i < 3; ++i) thrice.insert(thrice.end(), once.begin(), once.end());
  EXPECT_EQ(device.Played(), thrice);
}

TEST_F(StreamFixture, ShortPieceRefillsNothingAndPauseResumesWithoutQueuing) {
  cMidiStream s(Write("short.mid", NotesFile(3)).c_str());
  EXPECT_EQ(s.Position(), s.EndPosition());  // one buffer holds it all
  s.Play(0);
  EXPECT_EQ(device.CountCalls("Out"), 1);
  s.Stop(1);
  EXPECT_EQ(s.State(), cMidiStream::PAUSED);
  EXPECT_EQ(device.CountCalls("Pause"), 1);
  s.Stop(1);  // pausing a paused stream does nothing
  EXPECT_EQ(device.CountCalls("Pause"), 1);
  s.Play(0);
  EXPECT_EQ(s.State(), cMidiStream::PLAYING);
  EXPECT_EQ(device.CountCalls("Out"), 1);
  ASSERT_TRUE(device.PlayNext());
  ASSERT_TRUE(WaitFor([&] { return device.Queued() == 1 && s.State() == cMidiStream::STOPPED; }));
  EXPECT_EQ(device.Played(), (std::vector<PlayedEvent>{{0, 0x00403C90}, {1, 0x00403C90}, {1, 0x00403C90},
                                                       {0, 0x40002FFF}}));
  s.Stop(0);  // stopping queues the start again, once
  EXPECT_EQ(device.Queued(), 1);
}

TEST_F(StreamFixture, ABufferReturnedAfterItsCallbackIsStillRefilled) {
  // Three buffers' worth: the third must go into the first buffer once it comes back.
  cMidiStream s(Write("three.mid", NotesFile(4100)).c_str());
  s.Play(0);
  const DWORD afterTwo = s.Position();
  ASSERT_LT(afterTwo, s.EndPosition());
  ASSERT_TRUE(device.PlayNext(true));
  // The callback has been handled: it found its buffer still queued and could not refill it.
  ASSERT_TRUE(windriver::ThreadTookItsMessages(s.ThreadId()));
  EXPECT_EQ(s.Position(), afterTwo);
  EXPECT_EQ(device.Queued(), 1);
  device.FinishPlayed();
  ASSERT_TRUE(WaitFor([&] { return device.Queued() == 2; }));
  EXPECT_EQ(s.Position(), s.EndPosition());
  ASSERT_TRUE(device.PlayNext());
  ASSERT_TRUE(device.PlayNext());
  ASSERT_TRUE(WaitFor([&] { return s.State() == cMidiStream::STOPPED; }));
  EXPECT_EQ(device.Played().size(), 4101u);
}

TEST_F(StreamFixture, DestructionEndsTheThreadBeforeFreeing) {
  auto* s = new cMidiStream(Write("t.mid", NotesFile(2500)).c_str());
  s->Play(1);
  HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, s->ThreadId());
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, 0), DWORD(WAIT_TIMEOUT));
  ASSERT_TRUE(device.PlayNext());  // a callback may still be on its way
  delete s;
  EXPECT_EQ(WaitForSingleObject(thread, 0), DWORD(WAIT_OBJECT_0));
  CloseHandle(thread);
  std::vector<std::string> calls = device.Calls();
  std::vector<std::string> tail(calls.end() - 4, calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Reset", "Unprepare", "Unprepare", "Close"}));
}

TEST_F(StreamFixture, CallerAndStreamThreadDoNotTrample) {
  // The device plays buffers as fast as it can while the caller starts, pauses and
  // stops: every buffer the device gets must be whole, and nothing may hang.
  cMidiStream s(Write("busy.mid", NotesFile(4100)).c_str());
  std::atomic<bool> done{false};
  std::thread player([&] {
    while (!done) {
      if (!device.PlayNext()) Sleep(0);
    }
  });
  for (int i = 0; i < 3000; ++i) {
    switch (i % 5) {
      case 0:
      case 1:
        s.Play(i % 3 == 0);
        break;
      case 2:
        s.Stop(1);
        break;
      default:
        s.Stop(0);
    }
  }
  s.Play(1);
  ASSERT_TRUE(WaitFor([&] { return device.Played().size() > 20000; }));
  done = true;
  player.join();
  // Events arrive in whole buffers: every callback event is the end of a buffer of 2000
  // events or the end of the piece.
  std::vector<PlayedEvent> played = device.Played();
  size_t run = 0;
  for (const PlayedEvent& e : played) {
    ++run;
    if (e.word & MEVT_F_CALLBACK) {
      ASSERT_TRUE(run == 2000 || (e.word & 0xFFFFFF) == 0x002FFF) << run;
      run = 0;
    }
  }
}

TEST_F(StreamFixture, FailuresAreLoggedAndPlayingGoesOn) {
  device.openResult = MMSYSERR_NODRIVER;
  std::string path = Write("nodev.mid", NotesFile(3));
  cMidiStream s(path.c_str());
  ASSERT_TRUE(s.HasImage());
  std::vector<std::string> lines = report.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Midi " + path + " Open ", 0), 0u) << lines[0];
  s.Play(1);
  s.Stop(0);
  EXPECT_EQ(device.Calls(), std::vector<std::string>{"Open"});
}

UINT WINAPI NoDevices() { return 0; }

// With no output device the mapper is not opened at all (Wine's opens and then reads
// past its empty port table); the file is still read and the player goes on.
TEST_F(StreamFixture, WithoutAnOutputDeviceNoStreamIsOpened) {
  MIDIOUTAPI none = MidiOut();
  none.GetNumDevs = NoDevices;
  const MIDIOUTAPI* lpOld = SetMidiOutApi(&none);
  const std::string path = Write("a.mid", NotesFile(3));
  {
    cMidiStream s(path.c_str());
    EXPECT_TRUE(s.HasImage());
    EXPECT_FALSE(s.IsOpen());
    s.Play(1);
    s.Stop(0);
  }
  SetMidiOutApi(lpOld);
  EXPECT_EQ(device.CountCalls("Open"), 0);
  EXPECT_TRUE(report.HasLineContaining("Midi " + path + " Open MIDI 出力デバイスがない"));
}

// Closing a stream and opening the next at once races the system's own stream thread,
// so the next tunes of a player go to the device it has open.
TEST_F(StreamFixture, TheNextTunesOfAPlayerKeepItsDeviceOpen) {
  std::string a = Write("a.mid", NotesFile(3)), b = Write("b.mid", NotesFile(5)), bad = Write("bad.mid", "MThd");
  cMidiPlayer p;
  p.SetCount(1);
  ASSERT_EQ(p.Play(0, a.c_str(), 1), 1);
  cMidiStream* first = p.Stream(0);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(p.Play(0, b.c_str(), 0), 1);
  EXPECT_EQ(p.Stream(0), first);
  EXPECT_EQ(device.CountCalls("Open"), 1);
  EXPECT_EQ(device.CountCalls("Close"), 0);
  EXPECT_EQ(first->State(), cMidiStream::PLAYING);
  // The second tune plays from its start, whole.
  ASSERT_TRUE(device.PlayNext());
  std::vector<PlayedEvent> played = device.Played();
  std::vector<PlayedEvent> expected;
  for (int i = 0; i < 5; ++i) expected.push_back({i ? 1u : 0u, 0x00403C90});
  ASSERT_GE(played.size(), 6u);
  EXPECT_EQ(std::vector<PlayedEvent>(played.end() - 6, played.end() - 1), expected);
  // A file that does not read plays nothing; the device stays open for the next.
  EXPECT_EQ(p.Play(0, bad.c_str(), 0), 0);
  EXPECT_EQ(p.Play(0, a.c_str(), 0), 1);
  EXPECT_EQ(device.CountCalls("Open"), 1);
  EXPECT_EQ(device.CountCalls("Close"), 0);
  p.Clear();
  EXPECT_EQ(device.CountCalls("Close"), 1);
}

TEST_F(StreamFixture, PlayerKeepsAtMostOneStream) {
  std::string a = Write("a.mid", NotesFile(3)), b = Write("b.mid", NotesFile(5));
  std::string upper = Write("c.MID", NotesFile(3)), bad = Write("bad.mid", "MThd");
  cMidiPlayer p;
  p.SetCount(2);
  EXPECT_EQ(p.Play(0, a.c_str(), 1), 1);
  cMidiStream* first = p.Stream(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->State(), cMidiStream::PLAYING);
  EXPECT_EQ(p.Play(1, b.c_str(), 0), 1);
  EXPECT_EQ(p.Stream(0), nullptr);  // the first stream was paused and deleted
  EXPECT_EQ(device.CountCalls("Pause"), 1);
  EXPECT_EQ(device.CountCalls("Close"), 1);
  ASSERT_NE(p.Stream(1), nullptr);

  struct Case {
    const char* name;
    int player;
    std::string path;
    bool stored;
  };
  const Case refused[] = {{"upper-case extension", 0, upper, false},
                          {"damaged file: the empty stream stays", 0, bad, true},
                          {"no such player", 2, a, false}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(p.Play(c.player, c.path.c_str(), 0), 0);
    EXPECT_EQ(p.Stream(1), nullptr);
    if (c.player < p.Count()) {
      EXPECT_EQ(p.Stream(c.player) != nullptr, c.stored);
    }
  }
  EXPECT_TRUE(report.HasLineContaining("err V[2] ( 2 ,"));
  // A stream beyond a smaller count is deleted with its thread, not left running.
  ASSERT_EQ(p.Play(1, b.c_str(), 1), 1);
  HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, p.Stream(1)->ThreadId());
  p.SetCount(1);
  EXPECT_EQ(p.Count(), 1);
  EXPECT_EQ(WaitForSingleObject(thread, 0), DWORD(WAIT_OBJECT_0));
  CloseHandle(thread);
}
