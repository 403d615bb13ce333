// The main window's services as the game thread meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/hooks.h"
#include "common/report.h"
#include "common/win/mainwindow.h"
#include "common/win/midiout.h"
#include "game/app/scenemanager.h"
#include "game/app/win/dialogids.h"
#include "game/app/win/loadthread.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/media.h"
#include "game/app/win/program/winprogram.h"
#include "game/app/win/replayservice.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/platform/dssound.h"
#include "game/play/scene/stagescene.h"
#include "game/play/scene/waitloop.h"
#include "model/database_set.h"
#include "model/record.h"
#include "model/stage_settings.h"
#include "tests/game_app_win/fixture.h"
#include "tests/support/midi_maker.h"
#include "tests/support/win/scopes.h"
#include "tests/support/win/windriver.h"

using namespace gamewin_test;
using testing_support::ReportCapture;
using testing_support::RunOrStopTests;
using testing_support::kWaitLimitMs;
using windriver::PumpUntil;

namespace {

// Three sounds of two buffers each: a played entry moves on to its second buffer.
class SoundTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DS_Init(m_window.Hwnd(), 22050, 8, 1));
    testing_support::WriteFile(m_dir.File("s.wav"), MakeWave(2000));
    m_list.assign(3, DSSOUNDDEF{});
    for (DSSOUNDDEF& d : m_list) {
      snprintf(d.szName, sizeof d.szName, "%s", m_dir.File("s.wav").c_str());
      d.nCount = 2;
    }
    SoundTable.Reset(0);
    SoundTable.resize(3);
    ASSERT_TRUE(DS_LoadSounds(&SoundTable, &m_list, 0));
  }
  void TearDown() override {
    for (int i = 0; i < SoundTable.Size(); ++i) DS_ReleaseSound(&SoundTable[i]);
    SoundTable.Reset(0);
    DS_Release();
  }
  cTestMainWindow m_window;
  testing_support::TempDir m_dir;
  DSSOUNDLIST m_list;
};

TEST_F(SoundTableTest, ANumberOutsideTheTableIsReportedClosesAndPlaysEntryZero) {
  struct Case {
    int n;
    int nPlayed;
    bool bFault;
  } cases[] = {{0, 0, false}, {2, 2, false}, {3, 0, true}, {-1, 0, true}, {1000, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    ReportCapture report;
    for (int i = 0; i < SoundTable.Size(); ++i) SoundTable[i].nNext = 0;
    SendMessageA(m_window.Hwnd(), WM_PLAYSOUND, static_cast<WPARAM>(c.n), 0);
    for (int i = 0; i < SoundTable.Size(); ++i) EXPECT_EQ(SoundTable[i].nNext, i == c.nPlayed ? 1 : 0) << i;
    const std::string line = "err V[" + std::to_string(c.n) + "] ( 3 , 284 )";
    EXPECT_EQ(report.HasLineContaining(line), c.bFault);
    EXPECT_EQ(report.CloseCalls(), c.bFault ? 1 : 0);
    if (c.bFault) {
      EXPECT_EQ(report.LastCloseWay(), CLOSE_POST);
    }
  }
}

// The project's sounds past the table (here all of them: it holds three entries) play
// nothing, and the game goes on; the report names the number.
TEST_F(SoundTableTest, AProjectSoundPastTheTablePlaysNothingAndTheGameGoesOn) {
  ReportCapture report;
  for (int i = 0; i < SoundTable.Size(); ++i) SoundTable[i].nNext = 0;
  WindowsProgram().ProjectSound(1);
  for (int i = 0; i < SoundTable.Size(); ++i) EXPECT_EQ(SoundTable[i].nNext, 0) << i;
  EXPECT_EQ(report.CloseCalls(), 0);
  EXPECT_TRUE(report.HasLineContaining("sound 1 is not in the sound database"));
}

// Sound devices are the main window's: the options scene's volume change waits
// until the main window takes it and sets every effect there.
TEST_F(SoundTableTest, TheEffectVolumeIsSetByTheMainWindowForTheAskingThread) {
  for (int i = 0; i < SoundTable.Size(); ++i) ASSERT_EQ(DS_SetVolume(&SoundTable[i], 0, -100, 0), -100);
  std::atomic<int> bDone{0};
  std::thread asker([&bDone] {
    WindowsProgram().SetSoundEffectVolume(-300);
    bDone = 1;
  });
  // The request waits in this thread's queue, which takes no message meanwhile.
  EXPECT_TRUE(testing_support::WaitUntil([] { return (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0; }));
  EXPECT_EQ(bDone, 0);
  EXPECT_EQ(DS_GetVolume(&SoundTable[0], 0), -100);
  EXPECT_TRUE(PumpUntil([&bDone] { return bDone != 0; }));
  asker.join();
  for (int i = 0; i < SoundTable.Size(); ++i) EXPECT_EQ(DS_GetVolume(&SoundTable[i], 0), -300) << i;
}

// Scene music on the real manager. A file that is not there makes a restart fail
// (the current slot becomes -1), so a kept slot shows that nothing was restarted.
class SceneMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(SampleDir()) / "bgm" / "Title.ogg", fs::path(m_dir.File("a.ogg")),
                  fs::copy_options::overwrite_existing);
    Database.m_vBgm.resize(3);
    Database.m_vBgm[1].m_strFile = m_dir.File("a.ogg").c_str();
    Database.m_vBgm[2].m_strFile = m_dir.File("a.ogg").c_str();
    SystemData.m_vnMusic.assign(4, 1);
    SystemData.m_bbMusicLoop.assign(4, 1);
    ASSERT_TRUE(MusicManager.Init(1, MusicOggNames, MusicMidiNames, MUSIC_SLOTS));
    ASSERT_TRUE(StartMusicThread());
  }
  void TearDown() override {
    EXPECT_TRUE(StopMusicThread());
    MusicManager.Exit();
    Database.m_vBgm.Reset(0);
    SceneManager.m_nRunning = SceneManager.m_nPrevious = 0;
  }
  // As the game thread asks, then once the music thread has served it.
  void Music(int nKind, int nNumber = 0) {
    WindowsProgram().Music(nKind, nNumber);
    ASSERT_TRUE(WaitMusicServed(kWaitLimitMs));
  }
  void Scenes(int nRunning, int nPrevious) {
    SceneManager.m_nRunning = nRunning;
    SceneManager.m_nPrevious = nPrevious;
  }
  // The playing file stays open; the music number is pointed at a file that is not there.
  void LoseFile() { Database.m_vBgm[1].m_strFile = m_dir.File("gone.ogg").c_str(); }

  cTestMainWindow m_window;
  testing_support::TempDir m_dir;
};

TEST_F(SceneMusicTest, TitleMusicPlaysInSlotZero) {
  Music(MUSIC_TITLE);
  EXPECT_EQ(MusicManager.CurrentSlot(), 0);
  EXPECT_STREQ(MusicOggNames[0], m_dir.File("a.ogg").c_str());
  EXPECT_EQ(MusicManager.Vox().Current(), 0);
}

TEST_F(SceneMusicTest, MapAndMenuKeepTheMusicOtherScenesRestartIt) {
  struct Case {
    int nRunning, nPrevious;
    bool bKept;
  } cases[] = {{SCENE_MAPMENU, SCENE_WORLDMAP, true},
               {SCENE_WORLDMAP, SCENE_MAPMENU, true},
               {SCENE_WORLDMAP, SCENE_TITLE, false},
               {SCENE_WORLDMAP, SCENE_STAGE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nRunning * 10 + c.nPrevious);
    TearDown();
    SetUp();
    Scenes(SCENE_WORLDMAP, SCENE_TITLE);
    Music(MUSIC_WORLDMAP);
    ASSERT_EQ(MusicManager.CurrentSlot(), 1);
    LoseFile();
    Scenes(c.nRunning, c.nPrevious);
    Music(MUSIC_WORLDMAP);
    EXPECT_EQ(MusicManager.CurrentSlot(), c.bKept ? 1 : -1);
  }
}

TEST_F(SceneMusicTest, StageMusicNumberZeroStopsTheMusic) {
  StoryData.m_bBgmLoop = 1;
  Music(MUSIC_STAGE, 2);
  EXPECT_EQ(MusicManager.CurrentSlot(), MUSIC_STAGE);
  EXPECT_EQ(StoryData.m_nBgm, 2);
  EXPECT_EQ(MusicManager.Vox().Current(), 0);
  Music(MUSIC_STAGE, 0);
  EXPECT_EQ(StoryData.m_nBgm, 0);
  EXPECT_EQ(MusicManager.Vox().Current(), -1);
}

// The options scene's music switch, applied as the scene is left: off ends the players,
// so the title and every later scene play nothing; on sets them up again, also in a run
// that started with the music off, and the title's music plays.
TEST_F(SceneMusicTest, TheOptionsMusicSwitchTakesEffectOnLeaving) {
  struct Case {
    bool bStartedOn;
    int bSwitch;
  } cases[] = {{true, 0}, {false, 1}, {true, 1}, {false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bStartedOn) + " " + std::to_string(c.bSwitch));
    TearDown();
    SetUp();
    Scenes(SCENE_TITLE, 0);
    if (c.bStartedOn) {
      Music(MUSIC_TITLE);
      ASSERT_EQ(MusicManager.Vox().Current(), 0);
    } else {
      MusicManager.Exit();  // the start leaves the manager unset with the music off
    }
    Scenes(SCENE_OPTIONS, SCENE_TITLE);
    Music(MUSIC_OPTIONS);
    WindowsProgram().RestartMusic(c.bSwitch);
    ASSERT_TRUE(WaitMusicServed(kWaitLimitMs));
    EXPECT_EQ(MusicManager.Vox().Current(), -1);  // nothing plays between the scenes
    Scenes(SCENE_TITLE, SCENE_OPTIONS);
    Music(MUSIC_TITLE);
    EXPECT_EQ(MusicManager.IsEnabled(), c.bSwitch);
    EXPECT_EQ(MusicManager.CurrentSlot(), c.bSwitch ? 0 : -1);
    EXPECT_EQ(MusicManager.Vox().Current(), c.bSwitch ? 0 : -1);
    Scenes(SCENE_WORLDMAP, SCENE_TITLE);
    Music(MUSIC_WORLDMAP);
    EXPECT_EQ(MusicManager.CurrentSlot(), c.bSwitch ? 1 : -1);
  }
}

// Without the Ogg library the player is told once, by the main window's thread: by
// start-up's box when the music was on, else by the box the game thread asks of the main
// window, between its frames, after the options' switch turned it on. The music thread
// opens none; a failure told before is a report line.
using testing_support::BOXSEEN;
using testing_support::cBoxesSeen;
using testing_support::cVoxLibraryNamed;
unsigned __stdcall BetweenFrames(void*) {
  TellMusicFailure();
  return 0;
}

TEST_F(SceneMusicTest, AMissingOggLibraryIsToldOnceByTheMainWindowNeverByTheMusicThread) {
  for (int bStartedOn : {1, 0}) {
    SCOPED_TRACE(bStartedOn ? "started with the music on" : "started with the music off");
    TearDown();
    {
      ReportCapture report;
      cBoxesSeen boxes;
      cVoxLibraryNamed vox("NoSuchVox.dll");
      ASSERT_TRUE(StartMusic(bStartedOn));
      for (int nSwitch = 0; nSwitch < 2; ++nSwitch) {
        // The options scene left with the music off, then on.
        WindowsProgram().RestartMusic(0);
        WindowsProgram().RestartMusic(1);
        ASSERT_TRUE(WaitMusicServed(kWaitLimitMs));
        // The game thread between two frames; this thread serves it as the main window.
        cGameThread game;
        ASSERT_TRUE(game.Start(BetweenFrames, nullptr));
        EXPECT_TRUE(windriver::PumpUntil([&game] { return game.Ended(); }));
        EXPECT_TRUE(game.ExitAnswering("game"));
      }
      const std::vector<BOXSEEN> seen = boxes.Boxes();
      EXPECT_EQ(seen.size(), 1u);
      for (const BOXSEEN& box : seen) {
        EXPECT_EQ(box.text, "エラー|oggの初期化に失敗！");
        EXPECT_EQ(box.dwThread, GetCurrentThreadId()) << "a box opened on another thread";
      }
      // Each failure after the one told is a report line: both switches' when start-up
      // told it, the second's otherwise (the first's box has its line too).
      int nLines = 0;
      for (const std::string& line : report.Lines()) nLines += line == "oggの初期化に失敗！";
      EXPECT_EQ(nLines, 2);
      EXPECT_TRUE(MusicManager.IsEnabled());
    }
    SetUp();
  }
}

TEST_F(SceneMusicTest, AMusicNumberOutsideTheDatabaseIsReportedAndPlaysElementZero) {
  ReportCapture report;
  SystemData.m_vnMusic[3] = 7;
  Music(MUSIC_OPTIONS);
  EXPECT_TRUE(report.HasLineContaining("err V[7] ( 3 ,"));
  EXPECT_EQ(report.CloseCalls(), 1);
}

// A MIDI device whose stream open stalls (until released, at most a few seconds) or
// fails at once; every other call fails too.
HANDLE g_hRelease = nullptr;
bool g_bStallOpen = false;
std::atomic<int> g_nOpens{0};

MMRESULT WINAPI StalledOpen(LPHMIDISTRM, LPUINT, DWORD, DWORD_PTR, DWORD_PTR, DWORD) {
  ++g_nOpens;
  if (g_bStallOpen) WaitForSingleObject(g_hRelease, 4000);
  return MMSYSERR_NODRIVER;
}
MMRESULT WINAPI NoProperty(HMIDISTRM, LPBYTE, DWORD) { return MMSYSERR_INVALHANDLE; }
MMRESULT WINAPI NoHeader(HMIDIOUT, LPMIDIHDR, UINT) { return MMSYSERR_INVALHANDLE; }
MMRESULT WINAPI NoOut(HMIDISTRM, LPMIDIHDR, UINT) { return MMSYSERR_INVALHANDLE; }
MMRESULT WINAPI NoStream(HMIDISTRM) { return MMSYSERR_INVALHANDLE; }
MMRESULT WINAPI NoReset(HMIDIOUT) { return MMSYSERR_INVALHANDLE; }
const MIDIOUTAPI kStallingDevice = {StalledOpen, NoProperty, NoHeader, NoHeader, NoOut,
                                    NoStream,    NoStream,   NoStream, NoReset,  NoStream};

std::atomic<DWORD> g_dwAskMs{0}, g_dwWindowMs{0};
// The game thread asks for the stage's MIDI music, then for the window's attention.
unsigned __stdcall AskStageMusic(void*) {
  const DWORD t0 = GetTickCount();
  WindowsProgram().Music(MUSIC_STAGE, 2);
  g_dwAskMs = GetTickCount() - t0 + 1;
  DWORD_PTR r = 0;
  SendMessageTimeoutA(GetMainWindow(), WM_NULL, 0, 0, SMTO_BLOCK, 3000, &r);
  g_dwWindowMs = GetTickCount() - t0 - g_dwAskMs + 2;
  return 0;
}

TEST_F(SceneMusicTest, AMidiDeviceThatStallsOrFailsHoldsNeitherTheGameThreadNorTheWindow) {
  testing_support::WriteFile(m_dir.File("s.mid"), testing_support::MidiHeader(0, 1, 96) +
                                                      testing_support::MidiTrack(testing_support::EndOfTrack(96)));
  Database.m_vBgm[2].m_strFile = m_dir.File("s.mid").c_str();
  g_hRelease = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const MIDIOUTAPI* lpOld = SetMidiOutApi(&kStallingDevice);
  for (bool bStall : {true, false}) {
    SCOPED_TRACE(bStall ? "stalls" : "fails");
    g_bStallOpen = bStall;
    g_nOpens = 0;
    g_dwAskMs = g_dwWindowMs = 0;
    ResetEvent(g_hRelease);
    cGameThread game;
    ASSERT_TRUE(game.Start(AskStageMusic, nullptr));
    // This thread is the main window's: it serves what it is sent until the asker is done.
    EXPECT_TRUE(PumpUntil([&game] { return game.Ended(); }));
    const DWORD dwAsked = g_dwAskMs, dwWindow = g_dwWindowMs;
    SetEvent(g_hRelease);
    game.ExitAnswering("asker");
    ASSERT_TRUE(WaitMusicServed(kWaitLimitMs));
    EXPECT_NE(dwAsked, 0u);
    EXPECT_LT(dwAsked, 500u);
    EXPECT_NE(dwWindow, 0u);
    EXPECT_LT(dwWindow, 500u);
    EXPECT_EQ(g_nOpens, 1);
    // The game thread knows the stage's music number as soon as it asked.
    EXPECT_EQ(StoryData.m_nBgm, 2);
  }
  SetMidiOutApi(lpOld);
  CloseHandle(g_hRelease);
}

// The stall line is written outside the queue's lock: a thread left running inside
// the write would otherwise keep the lock, and the music would take no request again.
std::thread g_probe;
std::atomic<int> g_nLockFree{-1};
void ProbeQueueLock() {
  if (g_probe.joinable()) return;
  static std::atomic<int> bDone;
  bDone = 0;
  g_probe = std::thread([] {
    WaitMusicServed(0);
    bDone = 1;
  });
  testing_support::WaitUntil([] { return bDone != 0; });
  g_nLockFree = bDone.load();
}

TEST_F(SceneMusicTest, TheStallLineIsWrittenOutsideTheQueuesLock) {
  ReportCapture report;
  testing_support::WriteFile(m_dir.File("s.mid"), testing_support::MidiHeader(0, 1, 96) +
                                                      testing_support::MidiTrack(testing_support::EndOfTrack(96)));
  Database.m_vBgm[2].m_strFile = m_dir.File("s.mid").c_str();
  g_hRelease = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const MIDIOUTAPI* lpOld = SetMidiOutApi(&kStallingDevice);
  g_bStallOpen = true;
  SetMusicStallMs(50);
  WindowsProgram().Music(MUSIC_STAGE, 2);
  Sleep(100);  // past the stall time: a sleep lasts at least this long however busy the machine
  g_nLockFree = -1;
  SetLogWriteHook(ProbeQueueLock);
  WindowsProgram().Music(MUSIC_STAGE, 2);
  SetLogWriteHook(nullptr);
  if (g_probe.joinable()) g_probe.join();
  EXPECT_TRUE(report.HasLineContaining("music has not answered"));
  EXPECT_EQ(g_nLockFree, 1) << "the queue's lock was held while the line was written";
  SetEvent(g_hRelease);
  EXPECT_TRUE(WaitMusicServed(kWaitLimitMs));
  SetMusicStallMs(MUSIC_STALL_MS);
  SetMidiOutApi(lpOld);
  CloseHandle(g_hRelease);
}

// A music thread held in its device is left running, never ended by force: the close
// counts it among the threads left, so the game ends without the shut-down that would
// free what the thread runs on.
MMRESULT WINAPI OpenHeldUntilReleased(LPHMIDISTRM, LPUINT, DWORD, DWORD_PTR, DWORD_PTR, DWORD) {
  ++g_nOpens;
  WaitForSingleObject(g_hRelease, kWaitLimitMs);
  return MMSYSERR_NODRIVER;
}
const MIDIOUTAPI kHeldDevice = {OpenHeldUntilReleased, NoProperty, NoHeader, NoHeader, NoOut,
                                NoStream,              NoStream,   NoStream, NoReset,  NoStream};

TEST_F(SceneMusicTest, AMusicThreadTheCloseCannotStopIsCountedAmongTheThreadsLeft) {
  ReportCapture report;
  // The music's stop time is short: the case is what follows it.
  cGameThreadsScope threads(200);
  testing_support::cScopedHook<bool> abandoned(SetMusicAbandoned, false);
  testing_support::WriteFile(m_dir.File("s.mid"), testing_support::MidiHeader(0, 1, 96) +
                                                      testing_support::MidiTrack(testing_support::EndOfTrack(96)));
  Database.m_vBgm[2].m_strFile = m_dir.File("s.mid").c_str();
  g_hRelease = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const MIDIOUTAPI* lpOld = SetMidiOutApi(&kHeldDevice);
  g_nOpens = 0;
  WindowsProgram().Music(MUSIC_STAGE, 2);
  EXPECT_TRUE(testing_support::WaitUntil([] { return g_nOpens > 0; })) << "the music never opened its device";
  SendMessageA(m_window.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(m_window.Hwnd()));
  EXPECT_TRUE(report.HasLineContaining("thMusic did not stop within 200 ms and is left running"));
  EXPECT_TRUE(CloseLeftThreadRunning()) << "a music thread left running was not counted";
  EXPECT_FALSE(WaitMusicServed(0)) << "the request the left thread holds was taken for served";
  SetEvent(g_hRelease);
  // Once its routine has returned the thread has played what it held: all is served then.
  ASSERT_TRUE(testing_support::WaitUntil(MusicThreadEnded)) << "the left thread never ended once released";
  EXPECT_TRUE(WaitMusicServed(0)) << "the counts of a thread left running passed each other";
  SetMidiOutApi(lpOld);
  CloseHandle(g_hRelease);
}

// A game thread that does not stop while it holds the music queue's lock (as inside
// QueueMusic) is left, never ended there: ended, it would keep the lock for good and the
// close would wait for it without end. The close ends, counting the thread left, and
// the queue stays the thread's.
HANDLE g_hLetLockGo = nullptr;
std::atomic<int> g_bHoldingMusicLock{0};
unsigned __stdcall HoldsTheMusicLock(void*) {
  std::lock_guard<std::timed_mutex> held(MusicQueueLock());
  g_bHoldingMusicLock = 1;
  WaitForSingleObject(g_hLetLockGo, kWaitLimitMs);
  return 0;
}

TEST_F(SceneMusicTest, AGameThreadHoldingTheMusicLockIsLeftAndTheCloseEnds) {
  ReportCapture report;
  // A short wait: the case is what follows it.
  cGameThreadsScope threads(200);
  g_hLetLockGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  g_bHoldingMusicLock = 0;
  ASSERT_TRUE(thGame.Start(HoldsTheMusicLock, nullptr));
  ASSERT_TRUE(testing_support::WaitUntil([] { return g_bHoldingMusicLock != 0; }));
  // The window is this thread's, so the close runs here; a close that waits without end
  // would hold every later test: the tests then stop.
  HANDLE hClosed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread watch([hClosed] {
    if (WaitForSingleObject(hClosed, kWaitLimitMs) == WAIT_OBJECT_0) return;
    std::printf("FAILED: the close waited for good on the music lock of a thread it stopped; the tests stop here\n");
    std::fflush(stdout);
    std::_Exit(1);
  });
  SendMessageA(m_window.Hwnd(), WM_CLOSE, 0, 0);
  SetEvent(hClosed);
  watch.join();
  CloseHandle(hClosed);
  EXPECT_FALSE(IsWindow(m_window.Hwnd()));
  EXPECT_TRUE(CloseLeftThreadRunning()) << "the game thread left running was not counted";
  EXPECT_TRUE(thGame.Running());
  EXPECT_TRUE(report.HasLineContaining("thGame did not stop within 200 ms and is left running"));
  EXPECT_FALSE(report.HasLineContaining("by force"));
  SetEvent(g_hLetLockGo);
  EXPECT_TRUE(thGame.ExitAnswering("thGame", kWaitLimitMs));
  CloseHandle(g_hLetLockGo);
}

// The stage's own loops in the background, a wait for a key and the ranking screen, on the
// pause and ranking threads as in the game: nothing runs there until the game is active
// again or the close comes, and they take no processor meanwhile.
double ThreadCpuMsOf(HANDLE hThread) {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(hThread, &created, &exited, &kernel, &user)) return -1;
  const auto ms = [](const FILETIME& t) {
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

TEST(MainWindow, TheStagesLoopsTakeNoProcessorInTheBackground) {
  ReportCapture report;
  cGameThreadsScope threads;
  cInBackground background;
  cTestMainWindow w;
  cEdStageSettings settings;
  std::vector<int32_t> vars;
  cStageScene scene(settings, SystemData, vars, WindowsProgram());
  scene.m_Wait = cWaitRecord{0, 0, 1, 0, 0};
  const struct {
    const char* what;
    cGameThread& thread;
    std::function<int()> run;
  } cases[] = {
      {"a wait for a key", thPause, [&scene] { return WindowsProgram().RunOnPauseThread([&scene] { return WaitLoop(scene); }); }},
      {"the ranking screen", thRanking,
       [&scene] { return WindowsProgram().RunOnRankingThread([&scene] { return RankingLoop(scene, 0); }); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<int> nResult{-1};
    // As the game thread runs it, waiting for its end.
    std::thread game([&c, &nResult] { nResult = c.run(); });
    HANDLE hLoop = nullptr;
    EXPECT_TRUE(testing_support::WaitUntil([&] {
      std::lock_guard<std::mutex> guard(WorkerStateLock());
      hLoop = c.thread.Running() ? c.thread.DuplicateOwnHandle() : nullptr;
      return hLoop != nullptr;
    }));
    if (hLoop) {
      // Rounds of the loop in the background: each waits for a message up to its idle
      // time, however busy the machine (longer, never shorter), and takes next to no
      // processor; a loop that spins goes round at once, each round on the processor.
      constexpr unsigned kRounds = 50;
      const unsigned n0 = LoopIdleWaits;
      const double t0 = ThreadCpuMsOf(hLoop);
      const DWORD dwStart = GetTickCount();
      EXPECT_TRUE(testing_support::WaitUntil([n0] { return LoopIdleWaits - n0 >= kRounds; }));
      const DWORD dwWall = GetTickCount() - dwStart;
      const double ms = ThreadCpuMsOf(hLoop) - t0;
      // Half the idle time a round: a wait may end a clock tick early.
      EXPECT_GE(dwWall, kRounds * LoopIdleWaitMs / 2) << "the loop went round without waiting in the background";
      EXPECT_LT(ms, kRounds * 2.0) << "the loop took " << ms << " ms of processor time in " << kRounds
                                   << " rounds in the background";
      CloseHandle(hLoop);
    }
    // The close's quit ends it.
    EXPECT_TRUE(testing_support::WaitUntil([&c] { return PostThreadMessageA(c.thread.ThreadId(), WM_QUIT, 0, 0) != 0; }));
    EXPECT_TRUE(PumpUntil([&nResult] { return nResult != -1; }));
    game.join();
    EXPECT_EQ(nResult, 1);
  }
}

TEST(MainWindow, EscapePostsCloseOtherKeysDoNot) {
  cTestMainWindow w;
  SendMessageA(w.Hwnd(), WM_KEYDOWN, 'A', 0);
  EXPECT_FALSE(w.TakeClose());
  SendMessageA(w.Hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(w.TakeClose());
}

TEST(MainWindow, PaintWithoutDirectDrawValidatesTheWindow) {
  cTestMainWindow w;
  // A hidden window has no update region to validate.
  ShowWindow(w.Hwnd(), SW_SHOWNA);
  InvalidateRect(w.Hwnd(), nullptr, FALSE);
  ASSERT_TRUE(GetUpdateRect(w.Hwnd(), nullptr, FALSE));
  SendMessageA(w.Hwnd(), WM_PAINT, 0, 0);
  EXPECT_FALSE(GetUpdateRect(w.Hwnd(), nullptr, FALSE));
}

unsigned __stdcall WaitForQuit(void*) {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
  }
  return 0;
}

// A close while paused posts the pause its quit (the pause loop tells its stage), waits for
// it and goes on to the end of the game: one close, nothing ended by force.
TEST(MainWindow, CloseWhilePausedEndsThePauseThenTheGame) {
  ReportCapture report;
  cGameThreadsScope threads;
  cTestMainWindow w;
  ASSERT_TRUE(thPause.Start(WaitForQuit, nullptr));
  ASSERT_TRUE(testing_support::WaitUntil([] { return PostThreadMessageA(thPause.ThreadId(), WM_APP, 0, 0) != 0; }));
  SendMessageA(w.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(w.Hwnd()));
  EXPECT_TRUE(thPause.Ended());
  EXPECT_FALSE(report.HasLineContaining("by force"));
}

std::atomic<int> g_nSent{0};
std::atomic<int> g_bReturned{0};

// A game thread that keeps asking the main window for a sound, as a scene would.
unsigned __stdcall KeepRequesting(void*) {
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message == WM_QUIT) {
        g_bReturned = 1;
        return 0;
      }
    WindowsProgram().Sound(0);
    ++g_nSent;
  }
}

TEST(MainWindow, CloseWhileTheGameThreadWaitsForAServiceEndsWithoutForce) {
  ReportCapture report;
  cGameThreadsScope threads;
  cTestMainWindow w;
  SoundTable.Reset(0);
  g_nSent = 0;
  g_bReturned = 0;
  ASSERT_TRUE(thGame.Start(KeepRequesting, nullptr));
  ASSERT_TRUE(PumpUntil([] { return g_nSent >= 10; }));
  const DWORD t0 = GetTickCount();
  SendMessageA(w.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_LT(GetTickCount() - t0, static_cast<DWORD>(THREAD_STOP_MS));
  EXPECT_EQ(g_bReturned, 1);
  EXPECT_FALSE(report.HasLineContaining("ended by force"));
  EXPECT_FALSE(IsWindow(w.Hwnd()));
}

std::atomic<int> g_bLetStuckGo{0};
unsigned __stdcall Stuck(void*) {
  while (!g_bLetStuckGo) Sleep(1);
  return 0;
}

// A thread that never quits is reported after the wait and left running with its handle,
// never ended by force (inside a lock it would keep it for good); a later stop, once it
// has gone, forgets it.
TEST(MainWindow, AThreadThatNeverQuitsIsReportedAndLeftAfterTheWait) {
  ReportCapture report;
  cGameThread t;
  g_bLetStuckGo = 0;
  ASSERT_TRUE(t.Start(Stuck, nullptr));
  bool bStopped = true;
  RunOrStopTests([&] { bStopped = t.ExitAnswering("thStuck", 50); }, "the stop waited for a thread that never quits");
  EXPECT_FALSE(bStopped);
  EXPECT_TRUE(t.Running()) << "the handle of a thread still running was let go";
  EXPECT_TRUE(WaitForSingleObject(t.Handle(), 0) == WAIT_TIMEOUT) << "the thread was ended";
  EXPECT_TRUE(report.HasLineContaining("thStuck did not stop within 50 ms and is left running"));
  EXPECT_FALSE(report.HasLineContaining("by force"));
  g_bLetStuckGo = 1;
  EXPECT_TRUE(t.ExitAnswering("thStuck", kWaitLimitMs));
  EXPECT_FALSE(t.Running());
}

// A thread waiting for the main thread's answer to its own request (a device reset that
// takes long) cannot stop before it has it: the time spent answering does not count
// against its stop time, and once answered it quits within it, never reported or left.
// The answer takes three stop times on the stop's clock, so a stop that counted it would
// give up; the stop time itself is the tests' one generous limit, however busy the machine.
std::atomic<DWORD> g_dwClockJumped{0};
DWORD JumpingClock() { return GetTickCount() + g_dwClockJumped; }
LRESULT CALLBACK SlowToAnswer(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_APP) {
    g_dwClockJumped += 3 * kWaitLimitMs;
    return 1;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
HWND g_hSlow = nullptr;
std::atomic<int> g_bAsking{0}, g_nSlowAnswer{0};
unsigned __stdcall AsksThenQuits(void*) {
  g_bAsking = 1;
  g_nSlowAnswer = static_cast<int>(SendMessageA(g_hSlow, WM_APP, 0, 0));
  // A busy machine comes round to its queue a while after the answer.
  Sleep(50);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
  }
  return 0;
}

TEST(MainWindow, TheStopTimeDoesNotRunWhileTheStoppingThreadsOwnRequestIsServed) {
  ReportCapture report;
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = SlowToAnswer;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KorvaneSlowToAnswer";
  RegisterClassExA(&wc);
  g_hSlow = CreateWindowExA(0, "KorvaneSlowToAnswer", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(g_hSlow);
  g_bAsking = 0;
  g_nSlowAnswer = 0;
  g_dwClockJumped = 0;
  testing_support::cStopClockGiven clock(JumpingClock);
  cGameThread t;
  ASSERT_TRUE(t.Start(AsksThenQuits, nullptr));
  ASSERT_TRUE(testing_support::WaitUntil([] { return g_bAsking != 0; }));
  // The request is under way: the stop, three times shorter than the answer, serves it.
  EXPECT_TRUE(t.ExitAnswering("thAsker", kWaitLimitMs));
  EXPECT_EQ(g_nSlowAnswer, 1);
  EXPECT_FALSE(t.Running());
  EXPECT_FALSE(report.HasLineContaining("did not stop"));
  DestroyWindow(g_hSlow);
}

// A thread that writes lines and never quits: the stop's own line comes whole after the
// wait and the log is free for the next, as nothing was ended inside the log's lock.
std::atomic<int> g_nLinesWritten{0};
std::atomic<int> g_bStopWriting{0};
unsigned __stdcall WritesLines(void*) {
  for (int i = 0; !g_bStopWriting; ++i) {
    ReportF("line %06d", i);
    ++g_nLinesWritten;
  }
  return 0;
}

TEST(MainWindow, AThreadLeftWhileWritingLinesLeavesThemWholeAndTheLogFree) {
  ReportCapture report;
  cGameThread t;
  g_nLinesWritten = 0;
  g_bStopWriting = 0;
  ASSERT_TRUE(t.Start(WritesLines, nullptr));
  ASSERT_TRUE(testing_support::WaitUntil([] { return g_nLinesWritten > 0; }));
  // Stopped from a thread of its own: a log left locked would hold this one for good.
  int bLeft = 0;
  RunOrStopTests(
      [&] {
        bLeft = !t.ExitAnswering("thWriter", 50);
        ReportF("after");
      },
      "the report's lock was left taken");
  g_bStopWriting = 1;
  EXPECT_TRUE(t.ExitAnswering("thWriter", kWaitLimitMs));
  EXPECT_EQ(bLeft, 1);
  int nLeftLines = 0, nAfter = 0, nWritten = 0;
  for (const std::string& line : report.Lines()) {
    if (line == "thWriter did not stop within 50 ms and is left running") {
      ++nLeftLines;
    } else if (line == "after") {
      ++nAfter;
    } else {
      char szWant[16];
      std::snprintf(szWant, sizeof szWant, "line %06d", nWritten++);
      EXPECT_EQ(line, szWant);
    }
  }
  EXPECT_EQ(nLeftLines, 1);
  EXPECT_EQ(nAfter, 1);
  EXPECT_EQ(nWritten, g_nLinesWritten.load());
}

std::atomic<int> g_nAnswer{-1};
unsigned __stdcall AskStageFile(void*) {
  g_nAnswer = WindowsProgram().StageFileDialog();
  return 0;
}
unsigned __stdcall AskReplays(void*) {
  g_nAnswer = WindowsProgram().OpenReplay() * 10 + WindowsProgram().SaveReplay(0);
  return 0;
}
// The player closes the replay file dialogs without choosing a file.
int CancelReplayDialog(HWND, char*, int, const char*, const char*, const char*, const char*) { return 0; }

// The game thread asks; the main thread serves while this test pumps its messages.
int Ask(WORKERROUTINE fn, HWND hCancel = nullptr) {
  g_nAnswer = -1;
  cGameThread t;
  t.Start(fn, nullptr);
  EXPECT_TRUE(PumpUntil([&t] { return t.Ended(); }));
  t.ExitAnswering("asker");
  return g_nAnswer;
}

unsigned __stdcall AskNameEntry(void*) {
  g_nAnswer = WindowsProgram().NameEntry(nullptr) ? 1 : 0;
  return 0;
}

TEST(MainWindow, CancelledDialogsAnswerZero) {
  cTestMainWindow w;
  ServiceDone = 0;
  {
    testing_support::cScopedHook<REPLAYFILEDIALOG> dialog(SetReplayFileDialog, CancelReplayDialog);
    EXPECT_EQ(Ask(AskReplays), 0);
  }
  EXPECT_EQ(ServiceDone, 1);
  // The stage file dialog is cancelled as a player would, once it shows.
  windriver::cWhenOpen cancel([] { return FindWindowA("#32770", "ステージファイルの選択"); },
                              [](HWND h) { PostMessageA(h, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_EQ(Ask(AskStageFile), 0);
  EXPECT_TRUE(cancel.Ran());
  EXPECT_FALSE(w.TakeClose());
}

// A replay file that cannot be read or written: its box over a running game may show
// blank, so the report holds the same text.
std::string g_strChosen;
int ChooseGivenPath(HWND, char* lpPath, int, const char*, const char*, const char*, const char*) {
  std::snprintf(lpPath, MAX_PATH, "%s", g_strChosen.c_str());
  return 1;
}
unsigned __stdcall AskOpenReplay(void*) {
  g_nAnswer = WindowsProgram().OpenReplay();
  return 0;
}
unsigned __stdcall AskSaveReplay(void*) {
  g_nAnswer = WindowsProgram().SaveReplay(0);
  return 0;
}

TEST(MainWindow, AReplayFileThatFailsIsNamedInTheBoxAndInTheReport) {
  testing_support::TempDir dir;
  const struct {
    WORKERROUTINE fn;
    std::string path;  // a file that is not there; a folder, which no file can replace
    const char* lpDone;
  } cases[] = {
      {AskOpenReplay, dir.File("none.rpl4_543"), "読み込み"},
      {AskSaveReplay, dir.Path(), "保存"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpDone);
    ReportCapture report;
    cTestMainWindow w;
    g_strChosen = c.path;
    {
      testing_support::cScopedHook<REPLAYFILEDIALOG> dialog(SetReplayFileDialog, ChooseGivenPath);
      EXPECT_EQ(Ask(c.fn), 0);
    }
    const std::string text = c.path + " の" + c.lpDone + "に失敗しました！";
    ASSERT_EQ(report.Boxes().size(), 1u);
    EXPECT_NE(report.Boxes()[0].find(text), std::string::npos) << report.Boxes()[0];
    EXPECT_TRUE(report.HasLineContaining(text));
    EXPECT_FALSE(w.TakeClose());
  }
}

// A close while a service's box is open: the game thread gets its answer, then quits as
// the close asks, and the window goes at once; nothing is ended by force. The report
// and the error log (on here) are files of their own. The error box is the box hook,
// which pumps this thread's messages as a box's own loop does.
std::atomic<int> g_bAnswered{0}, g_bQuitSeen{0};
WORKERROUTINE g_lpAsk = nullptr;
HWND g_hMain = nullptr;
bool g_bOpenAfterClose = false;
DWORD g_dwBoxClosed = 0;

// The game thread once its service has answered: frames until the close's quit.
unsigned AnsweredThenRunFrames() {
  g_bAnswered = 1;
  for (;;) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT) {
      g_bQuitSeen = 1;
      return 0;
    }
    Sleep(1);
  }
}

unsigned __stdcall AskThenRunFrames(void*) {
  g_lpAsk(nullptr);
  return AnsweredThenRunFrames();
}

// The close comes while the box is open, then the player closes the box (null: the box
// hook, closed by returning).
void CloseWhileOpen(HWND hBox, WORD wClose) {
  PostMessageA(g_hMain, WM_CLOSE, 0, 0);
  // Time for a close that went on under the box to show: this loop takes the close first,
  // and 300 ms more pumping is long past what the window's going takes on its own.
  for (const DWORD t0 = GetTickCount(); GetTickCount() - t0 < 300;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(1);
  }
  g_bOpenAfterClose = (!hBox || IsWindow(hBox)) && IsWindow(g_hMain);
  g_dwBoxClosed = GetTickCount();
  if (hBox && IsWindow(hBox)) PostMessageA(hBox, WM_COMMAND, wClose, 0);
}
int BoxTakingAClose(const char*, const char*, unsigned int) {
  CloseWhileOpen(nullptr, 0);
  return IDOK;
}

HWND DialogOfThisThread(const char* lpTitle, int nChildId) {
  struct FIND {
    const char* lpTitle;
    int nChildId;
    HWND hFound;
  } find = {lpTitle, nChildId, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM l) -> BOOL {
        FIND& f = *reinterpret_cast<FIND*>(l);
        char szTitle[256] = "";
        GetWindowTextA(h, szTitle, sizeof szTitle);
        if (!IsWindowVisible(h) || (f.lpTitle && std::string(szTitle) != f.lpTitle) ||
            (f.nChildId && !GetDlgItem(h, f.nChildId)))
          return TRUE;
        f.hFound = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.hFound;
}

// The player's own cancel of the name entry is an answer: the caller takes the name as it
// stands. Only the close's answer is refused (below).
TEST(MainWindow, ThePlayersCancelOfTheNameEntryIsAnAnswer) {
  cTestMainWindow w;
  windriver::cWhenOpen cancel([] { return DialogOfThisThread(nullptr, IDC_NAME_EDIT); },
                              [](HWND h) { PostMessageA(h, WM_COMMAND, IDC_NAME_CANCEL, 0); });
  EXPECT_EQ(Ask(AskNameEntry), 1);
  EXPECT_TRUE(cancel.Ran());
  EXPECT_FALSE(w.TakeClose());
}

TEST(MainWindow, ACloseWhileAServiceBoxIsOpenEndsTheGameOnceTheBoxClosesWithoutForce) {
  testing_support::TempDir dir;
  const struct {
    const char* lpBox;
    WORKERROUTINE fn;
    std::function<HWND()> find;  // null: the box hook
    WORD wClose;
  } cases[] = {
      {"name entry", AskNameEntry, [] { return DialogOfThisThread(nullptr, IDC_NAME_EDIT); }, IDC_NAME_CANCEL},
      {"stage file dialog", AskStageFile, [] { return DialogOfThisThread("ステージファイルの選択", 0); }, IDCANCEL},
      {"replay error box", AskOpenReplay, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpBox);
    const std::string report = dir.File("Report.txt"), errors = dir.File("EC.txt");
    DWORD dwGone = 0;
    {
      testing_support::cReportInto reportInto(report);
      ASSERT_TRUE(reportInto.Opened());
      testing_support::cErrorLogInto errorLog(errors);
      cGameThreadsScope threads;
      g_strChosen = dir.File("none.rpl4_543");  // not there: the read fails
      testing_support::cScopedHook<REPLAYFILEDIALOG> dialog(SetReplayFileDialog, ChooseGivenPath);
      testing_support::cScopedHook<MessageBoxHook> box(SetMessageBoxHook, BoxTakingAClose);
      cTestMainWindow w;
      g_hMain = w.Hwnd();
      g_bAnswered = g_bQuitSeen = 0;
      g_nAnswer = -1;
      g_bOpenAfterClose = false;
      g_dwBoxClosed = 0;
      g_lpAsk = c.fn;
      std::unique_ptr<windriver::cWhenOpen> answer;
      if (c.find) answer = std::make_unique<windriver::cWhenOpen>(c.find, [&c](HWND h) { CloseWhileOpen(h, c.wClose); });
      ASSERT_TRUE(thGame.Start(AskThenRunFrames, nullptr));
      EXPECT_TRUE(PumpUntil([&w] { return !IsWindow(w.Hwnd()); }));
      dwGone = GetTickCount();
      EXPECT_FALSE(thGame.Running());
    }
    EXPECT_NE(g_dwBoxClosed, 0u) << "the box never opened";
    EXPECT_TRUE(g_bOpenAfterClose) << "the close went on under the open box";
    EXPECT_LT(dwGone - g_dwBoxClosed, 1000u);
    EXPECT_EQ(g_bAnswered, 1);
    // The player closed the name entry after the close came: not an answer to take.
    if (c.fn == AskNameEntry) {
      EXPECT_EQ(g_nAnswer, 0);
    }
    EXPECT_EQ(g_bQuitSeen, 1) << "the game thread did not quit by itself";
    for (const std::string& line : testing_support::ReadLines(report))
      EXPECT_EQ(line.find("ended by force"), std::string::npos) << line;
    // The shut-down wrote every line of its own, each whole, in its order.
    const std::string all = testing_support::ReadFile(errors);
    EXPECT_TRUE(!all.empty() && all.back() == '\n');
    const std::vector<std::string> lines = testing_support::ReadLines(errors);
    size_t at = 0;
    for (const char* lpStep :
         {"WM_CLOSE after the service", "WM_CLOSE 成功！", "thPause.Exit()", "thGame.Exit()", "WM_DESTROY"}) {
      while (at < lines.size() && lines[at] != lpStep) ++at;
      EXPECT_LT(at, lines.size()) << lpStep;
    }
  }
}

// The close comes first; the game thread, inside a frame, asks for a service before it
// sees its quit. The close is under way, so the service answers "cancelled" at once: no
// box opens inside the stop's wait (there the player's time counted against the thread,
// which was then ended by force), and the thread quits by itself.
std::atomic<int> g_nBoxes{0};
int CountingReplayDialog(HWND, char*, int, const char*, const char*, const char*, const char*) {
  ++g_nBoxes;
  return 0;
}

unsigned __stdcall AskOnceQuitting(void*) {
  for (;;) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT) {
      g_lpAsk(nullptr);
      g_bAnswered = 1;
      return 0;
    }
    Sleep(1);
  }
}

TEST(MainWindow, AServiceAskedOnceTheCloseIsUnderWayAnswersCancelledWithoutABox) {
  const struct {
    const char* lpBox;
    WORKERROUTINE fn;
    std::function<HWND()> find;  // null: the replay file dialog hook
    WORD wClose;
  } cases[] = {
      {"replay save", AskSaveReplay, nullptr, 0},
      {"name entry", AskNameEntry, [] { return DialogOfThisThread(nullptr, IDC_NAME_EDIT); }, IDC_NAME_CANCEL},
      {"stage file dialog", AskStageFile, [] { return DialogOfThisThread("ステージファイルの選択", 0); }, IDCANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpBox);
    ReportCapture report;
    cGameThreadsScope threads;
    cTestMainWindow w;
    g_nBoxes = 0;
    g_bAnswered = 0;
    g_nAnswer = -1;
    g_lpAsk = c.fn;
    testing_support::cScopedHook<REPLAYFILEDIALOG> dialog(SetReplayFileDialog, CountingReplayDialog);
    // A box that opens all the same is counted and closed, so the test goes on.
    std::unique_ptr<windriver::cWhenOpen> guard;
    if (c.find)
      guard = std::make_unique<windriver::cWhenOpen>(c.find, [&c](HWND h) {
        ++g_nBoxes;
        PostMessageA(h, WM_COMMAND, c.wClose, 0);
      });
    ASSERT_TRUE(thGame.Start(AskOnceQuitting, nullptr));
    ASSERT_TRUE(testing_support::WaitUntil([] { return PostThreadMessageA(thGame.ThreadId(), WM_APP, 0, 0) != 0; }));
    SendMessageA(w.Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(g_nBoxes, 0);
    EXPECT_EQ(g_bAnswered, 1);
    EXPECT_EQ(g_nAnswer, 0);
    EXPECT_FALSE(IsWindow(w.Hwnd()));
    EXPECT_FALSE(thGame.Running());
    EXPECT_FALSE(report.HasLineContaining("ended by force"));
  }
}

// A registration's name entry and the ranking loop after it (or a held stage's pause
// loop), with the close coming before the asking, while the name entry is open, or while
// the loop runs. A loop asked for once the close is under way returns at once: started,
// it would wait on its own queue for a quit the close never sends it, and the game
// thread waiting in it would be ended by force. One that runs when the close comes gets
// its quit. Either way the game thread quits by itself, also from the wait for the game to
// be active again in the background (the close from the taskbar).
std::atomic<int> g_nLoopResult{-1}, g_nLoopsRunning{0};
int LoopUntilQuit() {
  ++g_nLoopsRunning;
  cLoopServices& io = *WindowsProgram().Loops();
  while (io.TakeMessage() != LOOP_QUIT_MESSAGE) Sleep(1);
  --g_nLoopsRunning;
  return 1;
}
unsigned __stdcall AskNameThenRank(void*) {
  WindowsProgram().NameEntry(nullptr);
  g_nLoopResult = WindowsProgram().RunOnRankingThread(LoopUntilQuit);
  return 0;
}
unsigned __stdcall AskNameThenPause(void*) {
  WindowsProgram().NameEntry(nullptr);
  g_nLoopResult = WindowsProgram().RunOnPauseThread(LoopUntilQuit);
  return 0;
}
// A stage end's extra-life notice: its wait on the pause thread, then the wait for the
// game to be active again. No box opens before it, which would make the game active.
unsigned __stdcall AskNotice(void*) {
  g_nLoopResult = WindowsProgram().RunOnPauseThread(LoopUntilQuit);
  WindowsProgram().Loops()->WaitUntilActive();
  return 0;
}

TEST(MainWindow, ALoopAskedForOnceTheCloseIsUnderWayReturnsAtOnceAndNothingIsEndedByForce) {
  enum { CLOSE_FIRST, CLOSE_IN_BOX, CLOSE_IN_LOOP };
  const struct {
    const char* what;
    WORKERROUTINE ask;
    int nClose;
    int nLoopResult;  // 0: not run
    bool bBackground;
  } cases[] = {
      {"ranking, the close first", AskNameThenRank, CLOSE_FIRST, 0, false},
      {"pause, the close first", AskNameThenPause, CLOSE_FIRST, 0, false},
      {"ranking, the close in the name entry", AskNameThenRank, CLOSE_IN_BOX, 0, false},
      {"pause, the close in the name entry", AskNameThenPause, CLOSE_IN_BOX, 0, false},
      {"ranking, the close in the loop", AskNameThenRank, CLOSE_IN_LOOP, 1, false},
      {"pause, the close in the loop", AskNameThenPause, CLOSE_IN_LOOP, 1, false},
      {"a notice in the background, the close first", AskNotice, CLOSE_FIRST, 0, true},
      {"a notice in the background, the close in its wait", AskNotice, CLOSE_IN_LOOP, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReportCapture report;
    cGameThreadsScope threads;
    std::unique_ptr<cInBackground> background;
    if (c.bBackground) background = std::make_unique<cInBackground>();
    cTestMainWindow w;
    g_hMain = w.Hwnd();
    g_bAnswered = g_bQuitSeen = 0;
    g_nLoopResult = -1;
    g_nLoopsRunning = 0;
    g_lpAsk = c.ask;
    // The player cancels the name entry, or the close comes while it is open.
    windriver::cWhenOpen answer([] { return DialogOfThisThread(nullptr, IDC_NAME_EDIT); },
                                [&c](HWND h) {
                                  if (c.nClose == CLOSE_IN_BOX)
                                    CloseWhileOpen(h, IDC_NAME_CANCEL);
                                  else
                                    PostMessageA(h, WM_COMMAND, IDC_NAME_CANCEL, 0);
                                });
    if (c.nClose == CLOSE_FIRST) {
      ASSERT_TRUE(thGame.Start(AskOnceQuitting, nullptr));
      ASSERT_TRUE(testing_support::WaitUntil([] { return PostThreadMessageA(thGame.ThreadId(), WM_APP, 0, 0) != 0; }));
      SendMessageA(w.Hwnd(), WM_CLOSE, 0, 0);
    } else {
      ASSERT_TRUE(thGame.Start(AskThenRunFrames, nullptr));
      // A close while the pause runs only ends the pause; the stage then asks again, as
      // this does.
      DWORD dwAsked = 0;
      EXPECT_TRUE(windriver::PumpUntil([&] {
        // Asked again every 100 ms: a close that came before the loop ran only ended the pause.
        if (c.nClose == CLOSE_IN_LOOP && (g_nLoopsRunning > 0 || g_nLoopResult >= 0) &&
            GetTickCount() - dwAsked >= 100) {
          PostMessageA(w.Hwnd(), WM_CLOSE, 0, 0);
          dwAsked = GetTickCount();
        }
        return !IsWindow(w.Hwnd());
      }));
    }
    EXPECT_FALSE(IsWindow(w.Hwnd()));
    EXPECT_EQ(g_bAnswered, 1) << "the game thread never came out of the loop";
    EXPECT_EQ(g_nLoopResult, c.nLoopResult);
    if (c.nClose != CLOSE_FIRST) {
      EXPECT_EQ(g_bQuitSeen, 1) << "the game thread did not quit by itself";
    }
    EXPECT_FALSE(thGame.Running());
    EXPECT_FALSE(report.HasLineContaining("ended by force"));
  }
}

// A second close sent from outside while the first waits for the loop threads: that wait
// answers it, and it returns at once (the first holds no lock it would take); the first
// goes on to the end. The window lives on a thread of the test's own, so that a close
// waiting on itself fails the test program instead of holding it for good.
std::atomic<int> g_bSecondAnswered{0};
int LoopSendingACloseAtItsQuit() {
  cLoopServices& io = *WindowsProgram().Loops();
  ++g_nLoopsRunning;
  while (io.TakeMessage() != LOOP_QUIT_MESSAGE) Sleep(1);
  DWORD_PTR dwResult = 0;
  if (SendMessageTimeoutA(g_hMain, WM_CLOSE, 0, 0, SMTO_NORMAL, kWaitLimitMs, &dwResult)) g_bSecondAnswered = 1;
  return 1;
}
unsigned __stdcall RankThenRunFrames(void*) {
  g_nLoopResult = WindowsProgram().RunOnRankingThread(LoopSendingACloseAtItsQuit);
  return AnsweredThenRunFrames();
}

TEST(MainWindow, ACloseSentWhileTheLoopThreadsAreStoppedReturnsAtOnceAndTheFirstEndsTheGame) {
  ReportCapture report;
  cGameThreadsScope threads;
  g_bSecondAnswered = g_bAnswered = g_bQuitSeen = 0;
  g_nLoopResult = -1;
  g_nLoopsRunning = 0;
  bool bGone = false;
  RunOrStopTests(
      [&] {
        cTestMainWindow w;
        g_hMain = w.Hwnd();
        if (!thGame.Start(RankThenRunFrames, nullptr)) return;
        if (!PumpUntil([] { return g_nLoopsRunning > 0; })) return;
        SendMessageA(w.Hwnd(), WM_CLOSE, 0, 0);
        bGone = !IsWindow(w.Hwnd());
      },
      "a close sent during the close's wait for the loop threads waits on the close");
  EXPECT_TRUE(bGone);
  EXPECT_EQ(g_bSecondAnswered, 1);
  EXPECT_EQ(g_nLoopResult, 1);
  EXPECT_EQ(g_bQuitSeen, 1) << "the game thread did not quit by itself";
  EXPECT_FALSE(report.HasLineContaining("did not stop"));
}

// A close that comes as the pause thread starts, before it has a message queue, in the
// background where nothing asks again: the loop takes the close's quit once it looks at
// its messages, and the game ends without force. The loop makes its queue only once the
// close is under way (the error log says so), as a thread the system was slow to run.
std::string g_strErrorLog;
std::atomic<int> g_bCloseReturned{0};
int LoopStartingLate() {
  testing_support::WaitUntil([] {
    const std::string log = testing_support::ReadFile(g_strErrorLog);
    // Under way: the close has passed its look at the pause, and returned or gone on.
    return log.find("WM_CLOSE thPause.m_hThread") != std::string::npos &&
           (g_bCloseReturned || log.find("WM_CLOSE 成功！") != std::string::npos);
  });
  return LoopUntilQuit();
}
unsigned __stdcall PauseStartingLateThenRunFrames(void*) {
  g_nLoopResult = WindowsProgram().RunOnPauseThread(LoopStartingLate);
  return AnsweredThenRunFrames();
}

TEST(MainWindow, ACloseAtThePauseThreadsStartInTheBackgroundIsNotLost) {
  testing_support::TempDir dir;
  g_strErrorLog = dir.File("EC.txt");
  testing_support::cErrorLogInto errorLog(g_strErrorLog);
  {
    ReportCapture report;
    cGameThreadsScope threads;
    cInBackground background;
    cTestMainWindow w;
    g_bAnswered = g_bQuitSeen = g_bCloseReturned = 0;
    g_nLoopResult = -1;
    ASSERT_TRUE(thGame.Start(PauseStartingLateThenRunFrames, nullptr));
    ASSERT_TRUE(testing_support::WaitUntil([] { return thPause.Running(); }));
    SendMessageA(w.Hwnd(), WM_CLOSE, 0, 0);
    g_bCloseReturned = 1;
    EXPECT_TRUE(PumpUntil([&w] { return !IsWindow(w.Hwnd()); })) << "the close was lost";
    EXPECT_EQ(g_nLoopResult, 1);
    EXPECT_EQ(g_bQuitSeen, 1) << "the game thread did not quit by itself";
    EXPECT_FALSE(report.HasLineContaining("did not stop"));
  }
}

// A close while a stage read runs on thLoad. thLoad's handle has one owner: the thread that
// waits for the read closes it. The close asks the read to stop and waits for it before it
// stops the game thread. A read that never stops is never ended by force: it is left, with
// its handle and what it writes, and its waiter (the game thread, or this one when the
// close comes into the wait's own dispatch, as at start-up) stops waiting for it (a wait
// that would never end) and goes on to its own quit: the read answers later into what it
// shares with its thread.
// Every close of a thread handle is noted: a handle closed twice, or by a thread other
// than its owner, shows there.
struct CLOSEDHANDLE {
  DWORD dwThread;  // whose handle: 0 when it was no longer open
  DWORD dwBy;
  BOOL bClosed;
};
std::mutex g_closedLock;
std::vector<CLOSEDHANDLE> g_closed;
BOOL WINAPI NoteHandleClose(HANDLE h) {
  const DWORD dwThread = GetThreadId(h);
  const BOOL bClosed = CloseHandle(h);
  std::lock_guard<std::mutex> lock(g_closedLock);
  g_closed.push_back({dwThread, GetCurrentThreadId(), bClosed});
  return bClosed;
}
class cHandleCloseNotes {
 public:
  cHandleCloseNotes() : m_old(SetThreadHandleCloser(NoteHandleClose)) {
    std::lock_guard<std::mutex> lock(g_closedLock);
    g_closed.clear();
  }
  ~cHandleCloseNotes() { SetThreadHandleCloser(m_old); }
  std::vector<CLOSEDHANDLE> Notes() const {
    std::lock_guard<std::mutex> lock(g_closedLock);
    return g_closed;
  }

 private:
  THREADHANDLECLOSER m_old;
};
class cProgramInstalled {
 public:
  explicit cProgramInstalled(cProgram& program) : m_lpOld(InstallProgram(&program)) {}
  ~cProgramInstalled() { InstallProgram(m_lpOld); }

 private:
  cProgram* m_lpOld;
};

std::atomic<DWORD> g_dwReader{0}, g_dwLoadingThread{0};
std::atomic<int> g_nLoaded{-1}, g_bAbandoned{-1};
HANDLE g_hReading = nullptr, g_hLetReadGo = nullptr;
// The read, once begun, closes the game (as the player would): the close then comes into
// the dispatch of the thread that waits for it.
bool g_bCloseFromTheRead = false;
void BeginRead() {
  g_dwReader = GetCurrentThreadId();
  if (g_bCloseFromTheRead) PostMessageA(g_hMain, WM_CLOSE, 0, 0);
  SetEvent(g_hReading);
}
// As a real read does between its records, this one looks whether it is asked to stop.
int ReadUntilAskedToStop(cGameStage&, const char*) {
  BeginRead();
  testing_support::WaitUntil([] { return DataReadStopRequested() != 0; });
  return 0;
}
// A read held somewhere it never looks (a file on a stalled drive, say).
int ReadNeverLooking(cGameStage&, const char*) {
  BeginRead();
  WaitForSingleObject(g_hLetReadGo, kWaitLimitMs);
  return 0;
}
unsigned __stdcall LoadAStage(void*) {
  g_dwLoadingThread = GetCurrentThreadId();
  g_nLoaded = LoadStageFile("data\\stg4\\held.stg4_543", 0, &StageStart) ? 1 : 0;
  g_bAbandoned = StageLoadAbandoned() ? 1 : 0;
  return 0;
}
// Lets the held read answer and checks what the close said of it: a read that stopped,
// nothing; one left, that it was left and never ended by force.
void LetTheReadGoAndCheckTheClosesLines(bool bLeft, ReportCapture& report) {
  SetEvent(g_hLetReadGo);
  EXPECT_TRUE(testing_support::WaitUntil([] { return thLoad.Ended(); }));
  if (!bLeft) {
    EXPECT_FALSE(report.HasLineContaining("did not stop"));
  } else {
    EXPECT_TRUE(report.HasLineContaining("thLoad did not stop within 200 ms and is left running"));
    EXPECT_FALSE(report.HasLineContaining("by force"));
  }
  EXPECT_FALSE(report.HasLineContaining("thGame did not stop"));
  EXPECT_FALSE(report.HasLineContaining("読み込みに失敗"));
  EXPECT_TRUE(report.Boxes().empty());
}

TEST(MainWindow, ACloseDuringAStageLoadStopsTheReadBeforeTheGameThreadAndLeavesTheLoadSilent) {
  enum { ON_GAME_THREAD, ON_THIS_THREAD };
  enum { STOPS, LEFT };
  const struct {
    const char* what;
    int nWhere;  // the thread that loads: the game thread, or this one (start-up's)
    GAMESTAGEREAD read;
    int nRead;  // how the read's thread ends
  } cases[] = {
      {"the read stops when asked", ON_GAME_THREAD, ReadUntilAskedToStop, STOPS},
      {"the close comes into the loading thread's dispatch", ON_THIS_THREAD, ReadUntilAskedToStop, STOPS},
      {"the read never stops: it is left and answers after its waiter has gone", ON_GAME_THREAD, ReadNeverLooking,
       LEFT},
      {"a start-up read that never stops", ON_THIS_THREAD, ReadNeverLooking, LEFT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReportCapture report;
    // The read's wait is short where it runs out (the case is what follows); every other
    // thread quits by itself, however slowly a busy machine runs it.
    cGameThreadsScope threads(kWaitLimitMs, c.nRead == STOPS ? 0 : 200);
    cProgramInstalled program(WindowsProgram());
    testing_support::cScopedHook<GAMESTAGEREAD> read(SetGameStageRead, c.read);
    g_hReading = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_hLetReadGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_bCloseFromTheRead = c.nWhere == ON_THIS_THREAD;
    g_dwReader = g_dwLoadingThread = 0;
    g_nLoaded = g_bAbandoned = -1;
    g_bAnswered = g_bQuitSeen = 0;
    g_lpAsk = LoadAStage;
    {
      cHandleCloseNotes closes;
      bool bWindowGone = false;
      // On a thread of the test's own: a close that waits for the read without end stops the
      // tests. The window is that thread's, so the load waits there, as start-up's does.
      RunOrStopTests(
          [&] {
            cTestMainWindow w;
            g_hMain = w.Hwnd();
            if (c.nWhere == ON_GAME_THREAD) {
              if (!thGame.Start(AskThenRunFrames, nullptr)) return;
              if (WaitForSingleObject(g_hReading, kWaitLimitMs) != WAIT_OBJECT_0) return;
              SendMessageA(w.Hwnd(), WM_CLOSE, 0, 0);
            } else {
              LoadAStage(nullptr);
            }
            bWindowGone = !IsWindow(w.Hwnd());
          },
          "a close waited for a stage read without end");
      EXPECT_NE(g_dwReader.load(), 0u) << "the read never began";
      EXPECT_TRUE(bWindowGone);
      EXPECT_FALSE(thGame.Running());
      EXPECT_EQ(thLoad.Running(), c.nRead == LEFT);
      EXPECT_EQ(CloseLeftThreadRunning(), c.nRead == LEFT);
      // A read still running keeps its stop request; otherwise the next would stop at once.
      EXPECT_EQ(DataReadStopRequested(), c.nRead == LEFT ? 1 : 0);
      int nLoaderCloses = 0;
      for (const CLOSEDHANDLE& n : closes.Notes()) {
        EXPECT_TRUE(n.bClosed) << "a handle closed that was not open";
        if (n.dwThread != g_dwReader) continue;
        ++nLoaderCloses;
        EXPECT_EQ(n.dwBy, g_dwLoadingThread.load()) << "closed by another than the thread that waited for the read";
      }
      EXPECT_EQ(nLoaderCloses, c.nRead == LEFT ? 0 : 1);
    }
    // The read answers now: after its waiter has gone when it was left.
    LetTheReadGoAndCheckTheClosesLines(c.nRead == LEFT, report);
    EXPECT_EQ(g_nLoaded, 0);
    EXPECT_EQ(g_bAbandoned, 1);
    if (c.nWhere == ON_GAME_THREAD) {
      EXPECT_EQ(g_bAnswered, 1);
      EXPECT_EQ(g_bQuitSeen, 1) << "the game thread did not quit by itself";
    }
    CloseHandle(g_hReading);
    CloseHandle(g_hLetReadGo);
  }
}

// The close marks itself closed before it asks a read to stop, so a read that stops on the
// request is taken for the close's by its waiter, never for a file that failed. The close
// is held here at the lock it marks itself under, which this thread holds, while the read
// looks for a stop every millisecond: a stop asked before the mark shows meanwhile.
std::atomic<int> g_bMarkHeld{0}, g_bStopSeen{0}, g_bStopSeenUnmarked{0};
int ReadNotingTheStop(cGameStage&, const char*) {
  BeginRead();
  testing_support::WaitUntil([] {
    if (!DataReadStopRequested()) return false;
    if (g_bMarkHeld) g_bStopSeenUnmarked = 1;
    g_bStopSeen = 1;
    return true;
  });
  return 0;
}

TEST(MainWindow, TheLoadsStopMarksTheCloseBeforeTheReadCanSeeIt) {
  ReportCapture report;
  cGameThreadsScope threads;
  cTestMainWindow w;
  cProgramInstalled program(WindowsProgram());
  testing_support::cScopedHook<GAMESTAGEREAD> read(SetGameStageRead, ReadNotingTheStop);
  g_hReading = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  g_bCloseFromTheRead = false;
  g_bMarkHeld = g_bStopSeen = g_bStopSeenUnmarked = 0;
  g_nLoaded = g_bAbandoned = -1;
  std::thread loader([] { LoadAStage(nullptr); });
  EXPECT_EQ(WaitForSingleObject(g_hReading, kWaitLimitMs), WAIT_OBJECT_0) << "the read never began";
  std::atomic<int> bStopped{-1};
  {
    std::unique_lock<std::mutex> held(WorkerStateLock());
    g_bMarkHeld = 1;
    std::thread closer([&bStopped] { bStopped = StopLoad(kWaitLimitMs) ? 1 : 0; });
    // Not a wait for something to happen: the closer comes to the lock as it starts, and a
    // stop it asked before would be seen within a millisecond; 300 ms leaves a busy
    // machine ample room to start it.
    for (const DWORD t0 = GetTickCount(); GetTickCount() - t0 < 300 && !g_bStopSeen;) Sleep(1);
    g_bMarkHeld = 0;
    held.unlock();
    closer.join();
  }
  loader.join();
  EXPECT_EQ(g_bStopSeenUnmarked, 0) << "the read was asked to stop before the close had marked itself";
  EXPECT_EQ(g_bStopSeen, 1);
  EXPECT_EQ(bStopped, 1);
  EXPECT_EQ(g_nLoaded, 0);
  EXPECT_EQ(g_bAbandoned, 1);
  EXPECT_TRUE(report.Boxes().empty()) << report.Boxes()[0];
  EXPECT_EQ(DataReadStopRequested(), 0);
  CloseHandle(g_hReading);
  OpenClosing();
  OpenLoads();
}

// The stage file the player chose is read while the main window serves the game thread;
// the close comes into that read's wait. The read is stopped as the game thread's is, or
// left once its stop time has run: the close never waits on it without end, and the
// stopped read is no answer (no box, no stage).
TEST(MainWindow, ACloseDuringTheStageFileServicesReadStopsTheReadOnTheStopClock) {
  enum { STOPS, LEFT };
  const struct {
    const char* what;
    GAMESTAGEREAD read;
    int nRead;
  } cases[] = {
      {"the read stops when asked", ReadUntilAskedToStop, STOPS},
      {"the read never stops: it is left", ReadNeverLooking, LEFT},
  };
  testing_support::TempDir dir;
  const std::string chosen = dir.File("chosen.stg4_543");
  std::fclose(std::fopen(chosen.c_str(), "wb"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReportCapture report;
    cGameThreadsScope threads(kWaitLimitMs, c.nRead == STOPS ? 0 : 200);
    cProgramInstalled program(WindowsProgram());
    testing_support::cScopedHook<GAMESTAGEREAD> read(SetGameStageRead, c.read);
    g_hReading = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_hLetReadGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_bCloseFromTheRead = true;
    g_dwReader = 0;
    g_nAnswer = -1;
    g_bAnswered = g_bQuitSeen = 0;
    g_lpAsk = AskStageFile;
    bool bWindowGone = false, bChosen = false;
    RunOrStopTests(
        [&] {
          cTestMainWindow w;
          g_hMain = w.Hwnd();
          // The player chooses the file in the dialog the service opens on this thread.
          windriver::cWhenOpen choose([] { return FindWindowA("#32770", "ステージファイルの選択"); },
                                      [&chosen](HWND h) {
                                        // The file name field of the explorer-style dialog is the combo box cmb13.
                                        SetDlgItemTextA(h, 0x47c, chosen.c_str());
                                        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                                     reinterpret_cast<LPARAM>(GetDlgItem(h, IDOK)));
                                      });
          if (!thGame.Start(AskThenRunFrames, nullptr)) return;
          bWindowGone = PumpUntil([&w] { return !IsWindow(w.Hwnd()); });
          bChosen = choose.Ran();
        },
        "a close waited for the stage file service's read without end");
    EXPECT_TRUE(bChosen);
    EXPECT_NE(g_dwReader.load(), 0u) << "the read never began";
    EXPECT_TRUE(bWindowGone);
    EXPECT_FALSE(thGame.Running());
    EXPECT_EQ(thLoad.Running(), c.nRead == LEFT);
    EXPECT_EQ(CloseLeftThreadRunning(), c.nRead == LEFT);
    // A read still running keeps its stop request through the close's own step.
    EXPECT_EQ(DataReadStopRequested(), c.nRead == LEFT ? 1 : 0);
    EXPECT_EQ(g_bAnswered, 1);
    EXPECT_EQ(g_nAnswer, 0);
    EXPECT_EQ(g_bQuitSeen, 1) << "the game thread did not quit by itself";
    LetTheReadGoAndCheckTheClosesLines(c.nRead == LEFT, report);
    CloseHandle(g_hReading);
    CloseHandle(g_hLetReadGo);
  }
}

// The main window destroyed outright (a page's missing control closes it so) skips the
// close: the way out closes the game before the shut-down all the same, so no thread runs
// on what the shut-down frees, and a thread that could not be ended forbids the shut-down.
unsigned __stdcall NoQuestion(void*) { return 0; }
unsigned __stdcall NoQuestionThenRunFrames(void*) {
  g_lpAsk = NoQuestion;
  return AskThenRunFrames(nullptr);
}

TEST(MainWindow, AWindowDestroyedOutrightIsClosedBeforeTheShutDown) {
  const struct {
    const char* what;
    WORKERROUTINE game;
    bool bShutDown;
  } cases[] = {
      {"the game thread quits when asked", NoQuestionThenRunFrames, true},
      {"the game thread does not stop", Stuck, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReportCapture report;
    // A short wait only where it runs out: the case is what follows it.
    cGameThreadsScope threads(c.bShutDown ? kWaitLimitMs : 200);
    cProgramInstalled program(WindowsProgram());
    g_bLetStuckGo = 0;
    HANDLE hOwn = nullptr;
    {
      cTestMainWindow w;
      g_bQuitSeen = 0;
      ASSERT_TRUE(thGame.Start(c.game, nullptr));
      ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), thGame.Handle(), GetCurrentProcess(), &hOwn, 0, FALSE,
                                  DUPLICATE_SAME_ACCESS));
      // As CloseMainWindow(CLOSE_DESTROY) does.
      DestroyWindow(w.Hwnd());
      ASSERT_FALSE(IsWindow(w.Hwnd()));
      EXPECT_EQ(CloseBeforeShutDown(), c.bShutDown);
    }
    EXPECT_EQ(thGame.Running(), !c.bShutDown);
    EXPECT_EQ(WaitForSingleObject(hOwn, 0) == WAIT_TIMEOUT, !c.bShutDown) << "a thread runs on into the shut-down";
    if (c.bShutDown) {
      EXPECT_EQ(g_bQuitSeen, 1) << "the game thread did not quit by itself";
      EXPECT_FALSE(report.HasLineContaining("did not stop"));
    } else {
      EXPECT_TRUE(report.HasLineContaining("thGame did not stop within 200 ms and is left running"));
      g_bLetStuckGo = 1;
      WaitForSingleObject(hOwn, INFINITE);
    }
    CloseHandle(hOwn);
  }
}

}  // namespace

namespace {
unsigned __stdcall TakesMessages(void*) {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
  }
  return 0;
}

// The test play's back channel: an editor's window that answers learns the game's end;
// one whose thread has stopped answering does not hold the game's close for good.
std::atomic<int> g_nEditorValue{-1}, g_nEditorKind{-1};
LRESULT CALLBACK EditorStandInProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_COPYDATA) {
    const COPYDATASTRUCT* lpCds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    g_nEditorKind = static_cast<int>(lpCds->dwData);
    if (lpCds->cbData == sizeof(int32_t)) g_nEditorValue = *static_cast<const int32_t*>(lpCds->lpData);
    return TRUE;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The editor's window class, answered by the stand-in. It belongs to a module of its own:
// the game's window class of the same name may already be this program's, from an earlier
// test's start.
void RegisterEditorStandIn(HINSTANCE hModule) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = EditorStandInProc;
  wc.hInstance = hModule;
  wc.lpszClassName = "Korvane";
  ASSERT_TRUE(RegisterClassExA(&wc));
}

TEST(MainWindow, TheGamesEndIsToldToTheEditorAndAnEditorThatNeverAnswersHoldsNothing) {
  const HINSTANCE hStandIn = GetModuleHandleA("kernel32.dll");
  ASSERT_NO_FATAL_FAILURE(RegisterEditorStandIn(hStandIn));
  for (const bool bAnswers : {true, false}) {
    SCOPED_TRACE(bAnswers ? "an editor that answers" : "an editor that never answers");
    g_nEditorValue = g_nEditorKind = -1;
    HANDLE hRelease = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<HWND> hEditor{nullptr};
    // The stand-in's own thread: it pumps, or after creating its window waits for the
    // test's release without taking a message.
    std::thread editor([&] {
      HWND h = CreateWindowA("Korvane", "Korvane", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, hStandIn,
                             nullptr);
      hEditor = h;
      if (!bAnswers) WaitForSingleObject(hRelease, INFINITE);
      MSG msg;
      while (WaitForSingleObject(hRelease, 0) != WAIT_OBJECT_0) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(1);
      }
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      DestroyWindow(h);
    });
    ASSERT_TRUE(testing_support::WaitUntil([&] { return hEditor.load() != nullptr; }));
    std::atomic<bool> bTold{false};
    std::thread closing([&] {
      NotifyEditor(7);
      bTold = true;
    });
    EXPECT_TRUE(testing_support::WaitUntil([&] { return bTold.load(); })) << "the close is held by the editor";
    if (bAnswers) {
      EXPECT_EQ(g_nEditorKind, 0);
      EXPECT_EQ(g_nEditorValue, 7);
    }
    SetEvent(hRelease);
    closing.join();
    editor.join();
    CloseHandle(hRelease);
  }
  UnregisterClassA("Korvane", hStandIn);
}

// A game titled as the editor's frame is has a window of that class and title too: its
// news goes to the editor all the same, never to its own window, whichever came first.
TEST(MainWindow, AGameTitledAsTheEditorsFrameTellsTheEditorNotItself) {
  const HINSTANCE hStandIn = GetModuleHandleA("kernel32.dll");
  ASSERT_NO_FATAL_FAILURE(RegisterEditorStandIn(hStandIn));
  // The game's class as start-up registers it, in a module of its own too: this program's
  // class of that name may be another test's stand-in.
  const HINSTANCE hGameModule = GetModuleHandleA("gdi32.dll");
  WNDCLASSEXA game = {};
  game.cbSize = sizeof game;
  game.lpfnWndProc = MainWndProc;
  game.hInstance = hGameModule;
  game.lpszClassName = "Korvane";
  ASSERT_TRUE(RegisterClassExA(&game));
  for (const bool bGameFirst : {true, false}) {
    SCOPED_TRACE(bGameFirst ? "the game's window first" : "the editor's first");
    g_nEditorValue = g_nEditorKind = -1;
    HWND hGame = nullptr, hEditor = nullptr;
    const auto makeGame = [&] {
      hGame = CreateWindowExA(0, "Korvane", "Korvane", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, hGameModule, nullptr);
      SetMainWindow(hGame);
    };
    const auto makeEditor = [&] {
      hEditor = CreateWindowA("Korvane", "Korvane", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, hStandIn, nullptr);
    };
    if (bGameFirst) {
      makeGame();
      makeEditor();
    } else {
      makeEditor();
      makeGame();
    }
    EXPECT_TRUE(hGame && hEditor);
    NotifyEditor(7);
    EXPECT_EQ(g_nEditorKind, 0);
    EXPECT_EQ(g_nEditorValue, 7);
    DestroyWindow(hEditor);
    DestroyWindow(hGame);
    SetMainWindow(nullptr);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    OpenClosing();
  }
  UnregisterClassA("Korvane", hGameModule);
  UnregisterClassA("Korvane", hStandIn);
}

// A close at start-up, before the threads start: a box there (the missing Ogg library's)
// dispatches the player's queued Esc, and the close runs inside its loop. Start-up then
// starts neither the music nor the game thread: nothing would ever stop them.
TEST(GameThread, ACloseAtStartUpLeavesTheThreadsUnstarted) {
  ReportCapture report;
  cGameThreadsScope threads;
  struct cReopen {
    ~cReopen() {
      StopMusicThread();
      OpenClosing();
    }
  } reopen;
  cTestMainWindow w;
  PostMessageA(w.Hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(PumpUntil([&w] { return !IsWindow(w.Hwnd()); })) << "the Esc did not close the game";
  EXPECT_FALSE(StartMusicThread());
  EXPECT_FALSE(MusicThreadLeft()) << "the music thread started after the close";
  EXPECT_FALSE(StartGameThread(thGame, TakesMessages));
  EXPECT_FALSE(thGame.Running()) << "the game thread started after the close";
  EXPECT_TRUE(CloseBeforeShutDown());
  EXPECT_FALSE(report.HasLineContaining("could not start"));
}

TEST(GameThread, AThreadThatCannotStartFailsTheStartInsteadOfSpinning) {
  cGameThread t;
  EXPECT_FALSE(StartGameThread(t, nullptr));
  EXPECT_FALSE(t.Running());
  EXPECT_TRUE(StartGameThread(t, TakesMessages));
  EXPECT_TRUE(t.ExitAnswering("t"));
}
}  // namespace
