// The sound effects player under Wine on the ALSA null device, with WAV files the
// tests make.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/report.h"
#include "game/platform/dssound.h"
#include "tests/game_platform/layer_fixture.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

using testing_support::I16;
using testing_support::I32;

namespace {

// 22050 Hz, 8 bits, mono: a square wave of the given length.
std::string Wave(int nSamples, int nTag = 1) {
  // Fifty samples at 0x60, then fifty at 0xA0: 8-bit WAV data is unsigned with silence at 0x80, so
  // the wave swings 0x20 to each side, about 220 times a second.
  std::string samples;
  for (int i = 0; i < nSamples; ++i) samples += static_cast<char>((i / 50) % 2 ? 0xA0 : 0x60);
  const std::string fmt = "fmt " + I32(16) + I16(nTag) + I16(1) + I32(22050) + I32(22050) + I16(1) + I16(8);
  const std::string data = "data" + I32(nSamples) + samples;
  // The RIFF size leaves out its own 8-byte header. For 1000 samples it is 4 + 24 + 1008 = 1036,
  // in a file of 1044 bytes.
  return "RIFF" + I32(static_cast<int32_t>(4 + fmt.size() + data.size())) + "WAVE" + fmt + data;
}

DSSOUNDDEF Def(const char* lpPath, int nCount, int nVolume) {
  DSSOUNDDEF d = {};
  std::snprintf(d.szName, sizeof d.szName, "%s", lpPath);
  d.nCount = nCount;
  d.nVolume = nVolume;
  d.nFlag = 1;
  return d;
}

class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories("wave");
    // 44100 samples last two seconds, long enough for a test to find the sound still playing after
    // it was started.
    testing_support::WriteFile("wave/se.wav", Wave(44100));
    m_errorLog = m_dir.File("EC_Game.txt");
    testing_support::WriteFile(m_errorLog, "");
    InitErrorLog(1, m_errorLog.c_str());
    ASSERT_TRUE(DS_Init(layer_test::GameWindow(), 22050, 8, 1));
  }
  void TearDown() override {
    // Some tests have already called DS_Release themselves, so a second call must do no harm, and
    // sounds must still be releasable after the device is gone.
    DS_Release();
    for (DSSOUNDDATA& s : m_table) DS_ReleaseSound(&s);
    InitErrorLog(0, "");
  }
  bool ErrorLogHas(const std::string& text) const {
    return testing_support::ReadFile(m_errorLog).find(text) != std::string::npos;
  }
  // The table and list of the test: one sound per definition.
  void Load(const std::vector<DSSOUNDDEF>& defs, int nTable, int nMasterVolume = 0) {
    // Both containers are overwritten, so a test that loads twice releases its old sounds first.
    // nTable may exceed the number of definitions, which leaves table entries without one.
    m_list.assign(defs.begin(), defs.end());
    m_table.assign(nTable, DSSOUNDDATA());
    EXPECT_TRUE(DS_LoadSounds(&m_table, &m_list, nMasterVolume));
  }
  // The index is not checked: i must be below nCount and its buffer must exist. A failed GetStatus
  // counts as not playing.
  static bool Playing(DSSOUNDDATA* lpSound, int i) {
    DWORD dwStatus = 0;
    return SUCCEEDED(lpSound->lplpBuffers[i]->GetStatus(&dwStatus)) && (dwStatus & DSBSTATUS_PLAYING);
  }

  testing_support::ReportCapture m_report;
  testing_support::InTempFolder m_dir;
  std::string m_errorLog;
  DSSOUNDTABLE m_table;
  DSSOUNDLIST m_list;
};

TEST_F(SoundTest, InitOpensTheDeviceWithItsPrimaryBuffer) {
  EXPECT_NE(DSState.lpDS, nullptr);
  EXPECT_NE(DSState.lpPrimary, nullptr);
  EXPECT_EQ(DSState.hWnd, layer_test::GameWindow());
  DS_Release();
  EXPECT_EQ(DSState.lpDS, nullptr);
  EXPECT_EQ(DSState.lpPrimary, nullptr);
}

// Three buffers of one sound play side by side; the fourth play restarts the oldest.
TEST_F(SoundTest, CopiesOfASoundOverlapRoundRobin) {
  Load({Def("wave\\se.wav", 3, -500)}, 1);
  DSSOUNDDATA* lpSound = &m_table[0];
  ASSERT_EQ(lpSound->nCount, 3);
  EXPECT_STREQ(lpSound->szName, "wave\\se.wav");
  for (int i = 0; i < 3; ++i) ASSERT_NE(lpSound->lplpBuffers[i], nullptr) << i;
  EXPECT_NE(lpSound->lplpBuffers[0], lpSound->lplpBuffers[1]);
  // nNext is the buffer the following play will take. It starts at 0, wraps after buffer 2, and
  // the fourth play takes buffer 0 again, leaving 1.
  const int next[] = {1, 2, 0, 1};
  for (int n : next) {
    DS_Play(lpSound, 0);
    EXPECT_EQ(lpSound->nNext, n);
  }
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Playing(lpSound, i)) << i;
}

TEST_F(SoundTest, VolumeIsSetClampedAndRelative) {
  Load({Def("wave\\se.wav", 2, -500), Def("wave\\se.wav", 1, -500)}, 2);
  for (int j = 0; j < 2; ++j) EXPECT_EQ(DS_GetVolume(&m_table[0], j), -500) << j;
  DSSOUNDDATA* lpSound = &m_table[0];
  // The cases build on each other in buffer 1, so their order matters. Relative -2000 after -9000
  // gives -11000, held at -10000; 500 is held at 0, from which relative -300 gives -300.
  struct Case {
    int nVolume, bRelative, nSet;
  } cases[] = {{-9000, 0, -9000}, {-2000, 1, -10000}, {-20000, 0, -10000}, {500, 0, 0}, {-300, 1, -300}};
  for (const Case& c : cases) {
    EXPECT_EQ(DS_SetVolume(lpSound, 1, c.nVolume, c.bRelative), c.nSet) << c.nVolume;
    EXPECT_EQ(DS_GetVolume(lpSound, 1), c.nSet) << c.nVolume;
  }
  EXPECT_EQ(DS_SetVolume(lpSound, 2, -100, 0), 0);  // no buffer there
  // Buffer 0 keeps its loaded volume because each copy has its own.
  EXPECT_EQ(DS_GetVolume(lpSound, 0), -500);
  // A master volume replaces the sounds' own.
  for (DSSOUNDDATA& s : m_table) DS_ReleaseSound(&s);
  // The first Load passed a master volume of 0, which left each sound at its own -500; only a
  // nonzero one is shown to override.
  Load({Def("wave\\se.wav", 1, -500)}, 1, -3000);
  EXPECT_EQ(DS_GetVolume(&m_table[0], 0), -3000);
}

TEST_F(SoundTest, MalformedWaveFilesAreRefusedAndStaySilent) {
  // Cutting 10 bytes leaves 990 of the 1000 data bytes the header announces. The file with tag 2
  // is whole, but its format is not PCM.
  const std::string good = Wave(1000);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut.wav", good.substr(0, good.size() - 10)},
      {"adpcm.wav", Wave(1000, 2)},
      {"text.wav", "not a wave file at all"},
  };
  for (const Case& c : cases) {
    testing_support::WriteFile(std::string("wave/") + c.name, c.bytes);
    const std::string path = std::string("wave\\") + c.name;
    DSSOUNDDATA sound = {};
    EXPECT_FALSE(DS_CreateSound(&sound, path.c_str(), 2, 0)) << c.name;
    // A failed load still allocates the buffer list, with null entries, so the sound must be
    // released as usual and DS_Play has to leave nNext alone.
    ASSERT_NE(sound.lplpBuffers, nullptr);
    EXPECT_EQ(sound.lplpBuffers[0], nullptr) << c.name;
    EXPECT_TRUE(m_report.HasLineContaining("damaged WAV file " + path)) << c.name;
    EXPECT_TRUE(ErrorLogHas(path + "読み込み失敗！")) << c.name;
    DS_Play(&sound, 0);
    EXPECT_EQ(sound.nNext, 0);
    DS_ReleaseSound(&sound);
  }
  EXPECT_EQ(m_report.CloseCalls(), 0);
}

TEST_F(SoundTest, CountBelowOneIsOneAndIndicesOutsideTheListAreReported) {
  // Four table entries for two definitions: entries 2 and 3 must stay without buffers and be
  // reported.
  Load({Def("wave\\se.wav", 0, 0), Def("wave\\se.wav", -4, 0)}, 4);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(m_table[i].nCount, 1) << i;
    ASSERT_NE(m_table[i].lplpBuffers[0], nullptr) << i;
    DS_Play(&m_table[i], 0);
    EXPECT_TRUE(Playing(&m_table[i], 0)) << i;
  }
  EXPECT_TRUE(m_report.HasLineContaining("buffer count 0 taken as 1"));
  for (int i = 2; i < 4; ++i) EXPECT_EQ(m_table[i].lplpBuffers, nullptr) << i;
  EXPECT_TRUE(m_report.HasLineContaining("sound 2 has no entry in the sound list of 2"));
  // Input 1 on axis 1 would play a sound, so only the index 9 stands in the way.
  DS_PlayCursorSound(1, 1, 9);
  EXPECT_TRUE(m_report.HasLineContaining("cursor sound 9 is outside the sound table of 4"));
  EXPECT_EQ(m_report.CloseCalls(), 0);
}

TEST_F(SoundTest, CursorSoundPlaysOncePerAxisMoved) {
  Load({Def("wave\\se.wav", 8, 0)}, 1);
  // Input bits 1 and 2 belong to axis bit 1, input bits 4 and 8 to axis bit 2. Input 15 moves both
  // ways on both axes and still plays only twice.
  struct Case {
    DWORD dwInput;
    int nAxes, nPlays;
  } cases[] = {{5, 3, 2}, {1, 1, 1}, {8, 2, 1}, {4, 1, 0}, {2, 2, 0}, {0, 3, 0}, {15, 3, 2}};
  for (const Case& c : cases) {
    const int nBefore = m_table[0].nNext;
    DS_PlayCursorSound(c.dwInput, c.nAxes, 0);
    // Plays are counted by how far nNext moved. With eight buffers and at most two plays a case
    // the difference is unambiguous, even across a wrap.
    EXPECT_EQ((m_table[0].nNext - nBefore + 8) % 8, c.nPlays) << c.dwInput << " " << c.nAxes;
  }
}

TEST_F(SoundTest, WithoutDirectSoundEveryCallDoesNothing) {
  DS_Release();
  DSSOUNDDATA sound = {};
  // With no device, creating and loading report success but make no buffer, unlike a damaged file,
  // which is a failure.
  EXPECT_TRUE(DS_CreateSound(&sound, "wave\\se.wav", 2, -100));
  EXPECT_EQ(sound.lplpBuffers, nullptr);
  DS_Play(&sound, 0);
  EXPECT_EQ(DS_SetVolume(&sound, 0, -100, 0), 0);
  IDirectSoundBuffer* lpBuffer = nullptr;
  EXPECT_TRUE(DS_LoadWave(&lpBuffer, "wave\\se.wav"));
  EXPECT_EQ(lpBuffer, nullptr);
  Load({Def("wave\\se.wav", 1, 0)}, 1);
  EXPECT_EQ(m_table[0].lplpBuffers, nullptr);
  // Index 5 is past the table of one, yet no message box may appear while there is no device.
  DS_PlayCursorSound(3, 3, 5);
  EXPECT_TRUE(m_report.Boxes().empty());
}

}  // namespace
