/*
 * Checks the MCI sound functions by the commands they send, the state they leave in MCIDATA and
 * the lines they log. A recorder takes the commands, hands out device ids and fails the files or
 * closes a test names. The fixture opens three sounds of which the middle one fails, then empties
 * the record, so a test starts with ids 1, 0 and 2 and sees just its own commands. The last test
 * leaves the recorder out and plays a generated wave file on the real device.
 */
#include "common/win/mci.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/report.h"
#include "tests/support/test_support.h"
#include "tests/support/win/mcirecorder.h"

using namespace testing_support;

namespace {

// Keeps the error log on for the length of a test. The destructor body runs before dir is
// destroyed, so the log is off by the time its folder goes.
struct MciErrorLog {
  TempDir dir;
  MciErrorLog() { InitErrorLog(1, dir.File("EC_Test.txt").c_str()); }
  ~MciErrorLog() { InitErrorLog(0, ""); }
  std::vector<std::string> Lines() const { return ReadLines(dir.File("EC_Test.txt")); }
};

struct MciFixture : ::testing::Test {
  ReportCapture report;
  MciErrorLog errors;
  McIRecorder mci;
  MCIDATA data = {};
  // The null pointer ends the list; MciOpen gets no count.
  const char* names[4] = {"wave\\a.wav", "wave\\b.wav", "wave\\c.wav", nullptr};
  void SetUp() override {
    MciInit(&data);
    // Must come before MciOpen, which still returns 1 when one of the files fails.
    mci.badFiles.insert("wave\\b.wav");
    ASSERT_EQ(MciOpen(&data, "waveaudio", names), 1);
    mci.sent.clear();
  }
  // Runs while the recorder member is still alive, so the closing commands go there too.
  void TearDown() override { MciExit(&data); }
};

}  // namespace

TEST_F(MciFixture, OpenLeavesAFailedSlotClosed) {
  // The failed slot is counted, and its id 0 marks it as closed. Ids go to successful opens alone,
  // hence 2 for the third slot.
  EXPECT_EQ(data.nCount, 3);
  EXPECT_EQ(data.nCurrent, -1);
  EXPECT_EQ(data.lpSlots[0].wDeviceID, 1u);
  EXPECT_EQ(data.lpSlots[1].wDeviceID, 0u);
  EXPECT_EQ(data.lpSlots[2].wDeviceID, 2u);
  EXPECT_STREQ(data.lpSlots[2].lpstrElementName, "wave\\c.wav");
  // Opening again closes what was open first.
  const char* one[] = {"wave\\d.wav", nullptr};
  ASSERT_EQ(MciOpen(&data, "waveaudio", one), 1);
  // Slot 1 has no device, so no close is sent for it.
  EXPECT_EQ(mci.sent, (std::vector<Sent>{{1, MCI_CLOSE, 0, ""},
                                         {2, MCI_CLOSE, 0, ""},
                                         {0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, "waveaudio:wave\\d.wav"}}));
  EXPECT_EQ(data.nCount, 1);
}

TEST_F(MciFixture, PlayStopAndPause) {
  struct Case {
    int notify, noFrom;
    DWORD_PTR flags;
    std::string text;
  };
  HWND wnd = reinterpret_cast<HWND>(0x77);
  // The text is the callback window and the start position: 0x77 is 119. Without notify the window
  // is 0, and with noFrom the 500 is neither flagged nor passed on.
  const Case cases[] = {{1, 0, MCI_NOTIFY | MCI_FROM, "119,500"},
                        {0, 0, MCI_FROM, "0,500"},
                        {1, 1, MCI_NOTIFY, "119,0"},
                        {0, 1, 0, "0,0"}};
  for (const Case& c : cases) {
    // Emptied in each round, so after the loop the record holds the commands of the last play
    // alone.
    mci.sent.clear();
    EXPECT_EQ(MciPlay(wnd, &data, 2, c.notify, c.noFrom, 500), 1);
    EXPECT_EQ(mci.sent.back(), (Sent{2, MCI_PLAY, c.flags, c.text}));
    EXPECT_EQ(data.nCurrent, 2);
  }
  // Each play after the first stopped and rewound the current sound first.
  EXPECT_EQ(mci.sent.size(), 3u);
  EXPECT_EQ(mci.sent[0], (Sent{2, MCI_STOP, 0, ""}));
  EXPECT_EQ(mci.sent[1], (Sent{2, MCI_SEEK, MCI_SEEK_TO_START, ""}));
  mci.sent.clear();
  // With 1 the sound is paused instead of stopped and rewound, and nothing is logged. It still
  // ceases to be the current one.
  MciStop(&data, 1);
  EXPECT_EQ(mci.sent, (std::vector<Sent>{{2, MCI_PAUSE, 0, ""}}));
  EXPECT_EQ(data.nCurrent, -1);
  mci.sent.clear();
  MciStop(&data, 0);  // nothing current: nothing sent, nothing logged
  EXPECT_TRUE(mci.sent.empty());
  // Four plays give three lines, because the first had no current sound to stop.
  EXPECT_EQ(errors.Lines(), (std::vector<std::string>{"Stop成功！ mr =        0 stop =2",
                                                      "Stop成功！ mr =        0 stop =2",
                                                      "Stop成功！ mr =        0 stop =2"}));
  // The slot that did not open plays on device 0, which MCI refuses.
  EXPECT_EQ(MciPlay(wnd, &data, 1, 0, 1, 0), 0);
  // The refused play has still made slot 1 current, so this stop goes to device 0 as well and its
  // failure is logged.
  MciStop(&data, 0);
  EXPECT_EQ(errors.Lines().back(), "Stop失敗！ mr =      101 stop =1");
}

TEST_F(MciFixture, ChangeSoundReopensOneSlotOrReleasesTheSequencer) {
  // A close that fails is logged but does not keep the new sound from being opened.
  mci.badCloses.insert(1);
  EXPECT_EQ(ChangeSound(&data, 0, "waveaudio", "wave\\e.wav"), 1);
  EXPECT_EQ(mci.sent, (std::vector<Sent>{{1, MCI_CLOSE, 0, ""},
                                         {0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, "waveaudio:wave\\e.wav"}}));
  EXPECT_EQ(data.lpSlots[0].wDeviceID, 3u);
  EXPECT_EQ(errors.Lines(), std::vector<std::string>{"MCI_CLOSE失敗！ 0"});

  mci.sent.clear();
  // For the sequencer the other open slots are closed too, in slot order: 3 in slot 0, then 2 in
  // slot 2. Slot 1 had no device.
  EXPECT_EQ(ChangeSound(&data, 1, "sequencer", "bgm\\a.mid"), 1);
  EXPECT_EQ(mci.sent, (std::vector<Sent>{{3, MCI_CLOSE, 0, ""},
                                         {2, MCI_CLOSE, 0, ""},
                                         {0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, "sequencer:bgm\\a.mid"}}));
  EXPECT_EQ(data.lpSlots[2].wDeviceID, 2u);  // closed, but the entry keeps its id
  EXPECT_EQ(data.lpSlots[1].wDeviceID, 4u);

  mci.badFiles.insert("bgm\\gone.mid");
  EXPECT_EQ(ChangeSound(&data, 2, "sequencer", "bgm\\gone.mid"), 0);
  EXPECT_EQ(errors.Lines().back(), "ChangeSound失敗！ bgm\\gone.mid");
}

TEST_F(MciFixture, SlotIndicesAreChecked) {
  struct Case {
    int slot;
    const char* line;
  };
  // One past the last slot and one before the first.
  const Case cases[] = {{3, "MCI ChangeSound スロット3 がない（3 個）"}, {-1, "MCI ChangeSound スロット-1 がない（3 個）"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(ChangeSound(&data, c.slot, "waveaudio", "x.wav"), 0);
    EXPECT_TRUE(report.HasLineContaining(c.line));
    EXPECT_EQ(MciPlay(nullptr, &data, c.slot, 0, 1, 0), 0);
    // A writable array and not a literal, since MciPlayFile may change the path in place.
    char path[MAX_PATH] = "wave\\x.wav";
    EXPECT_EQ(MciPlayFile(nullptr, &data, c.slot, path, 0), 0);
  }
  EXPECT_TRUE(report.HasLineContaining("MCI MciPlay スロット3 がない（3 個）"));
  EXPECT_TRUE(mci.sent.empty());
}

TEST_F(MciFixture, PlayFileByExtension) {
  HWND wnd = reinterpret_cast<HWND>(0x42);
  char mid[MAX_PATH] = "bgm\\Song.MID";
  EXPECT_EQ(MciPlayFile(wnd, &data, 0, mid, 0), 1);
  EXPECT_STREQ(mid, "bgm\\Song.mid");  // the caller's path is rewritten
  // 66 is the window 0x42. A MIDI file is played with notify, while the wave file below is played
  // without it.
  EXPECT_EQ(mci.sent.back(), (Sent{3, MCI_PLAY, MCI_NOTIFY | MCI_FROM, "66,0"}));
  // The entry before the play is the open that loaded the file into the slot.
  EXPECT_EQ(mci.sent[mci.sent.size() - 2].text, "sequencer:bgm\\Song.mid");

  char wav[MAX_PATH] = "wave\\Hit.WAV";
  EXPECT_EQ(MciPlayFile(wnd, &data, 2, wav, 300), 1);
  EXPECT_STREQ(wav, "wave\\Hit.WAV");
  EXPECT_EQ(mci.sent.back(), (Sent{4, MCI_PLAY, MCI_FROM, "0,300"}));
  EXPECT_EQ(mci.sent[mci.sent.size() - 2].text, "waveaudio:wave\\Hit.WAV");

  for (const char* refused : {"bgm\\a.ogg", "noext"}) {
    char p[MAX_PATH];
    FormatBounded(p, sizeof p, "%s", refused);
    size_t before = mci.sent.size();
    EXPECT_EQ(MciPlayFile(wnd, &data, 0, p, 0), 0) << refused;
    // The extension is checked before the slot is touched, so the sound already open there stays
    // open.
    EXPECT_EQ(mci.sent.size(), before);
  }
  mci.badFiles.insert("wave\\none.wav");
  char none[MAX_PATH] = "wave\\none.wav";
  EXPECT_EQ(MciPlayFile(wnd, &data, 0, none, 0), 0);
}

TEST_F(MciFixture, DisabledDoesNothing) {
  // After MciExit the calls report success and do nothing. Slot 9 and the .ogg name would be
  // refused otherwise, so the check for being enabled has to come first.
  MciExit(&data);
  mci.sent.clear();
  char p[MAX_PATH] = "a.ogg";
  EXPECT_EQ(MciOpen(&data, "waveaudio", names), 1);
  EXPECT_EQ(ChangeSound(&data, 9, "waveaudio", "a.wav"), 1);
  EXPECT_EQ(MciPlay(nullptr, &data, 9, 0, 0, 0), 1);
  EXPECT_EQ(MciPlayFile(nullptr, &data, 9, p, 0), 1);
  EXPECT_EQ(MciStop(&data, 0), 1);
  EXPECT_TRUE(mci.sent.empty());
  EXPECT_TRUE(report.Lines().empty());
}

TEST(MciWine, WaveFilePlaysAndStopsOnTheRealDevice) {
  // 0.1 s of 8-bit mono PCM at 8000 Hz.
  std::string pcm(800, '\x80');
  // A sawtooth around the 8-bit midpoint, from 0x60 to 0x9E in steps of 2. It repeats every 32
  // samples, which makes 250 Hz.
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = char(0x60 + (i % 32) * 2);
  auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto le16 = [](uint32_t v) { return std::string{char(v), char(v >> 8)}; };
  // 36 is what follows the RIFF size field apart from the samples: 4 for WAVE, 24 for the format
  // chunk and 8 for the data chunk's header. With 800 samples the field holds 836.
  std::string wav = "RIFF" + le32(36 + uint32_t(pcm.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
                    le32(8000) + le32(8000) + le16(1) + le16(8) + "data" + le32(uint32_t(pcm.size())) + pcm;
  // The sound names are relative, so the test has to run inside the folder that holds wave.
  InTempFolder folder;
  CreateDirectoryA("wave", nullptr);
  WriteFile(folder.File("wave\\free.wav"), wav);
  MCIDATA data = {};
  MciInit(&data);
  const char* names[] = {"wave\\free.wav", nullptr};
  ASSERT_EQ(MciOpen(&data, "waveaudio", names), 1);
  EXPECT_NE(data.lpSlots[0].wDeviceID, 0u);
  char path[MAX_PATH] = "wave\\free.wav";
  // Loads the file into slot 0 again and makes it the current sound.
  EXPECT_EQ(MciPlayFile(nullptr, &data, 0, path, 0), 1);
  EXPECT_EQ(data.nCurrent, 0);
  EXPECT_EQ(MciStop(&data, 0), 1);
  EXPECT_EQ(data.nCurrent, -1);
  MciExit(&data);
  EXPECT_EQ(data.nCount, 0);
}
