/*
 * Drives the real scene manager on the null back end one frame at a time, so that tests can press
 * keys and read the recorded calls. SetUp brings the global game state to known values and
 * installs a test clock and a stage reader; TearDown takes both hooks out again. Frame hands the
 * held keys to the recorder and runs the manager once, and Press, Start and RunUntilSwitch are
 * built on it. Because the state is global, a test that loops over cases calls SetUp and TearDown
 * itself for each round.
 */
#include "tests/game_scenes/scenes_fixture.h"

#include <algorithm>

#include "common/files.h"
#include "common/frametimer.h"
#include "game/app/scenes/scenecommon.h"
#include "game/app/scenes/worldmap.h"
#include "game/data/stageload.h"
#include "game/seam/null/surfaces.h"

namespace scenes_test {


namespace {
uint32_t g_clock = 0;
// Time moves on by 17 per reading and not with the real clock, so runs are repeatable. SetUp does
// not set g_clock back.
uint32_t TestClock() { return g_clock += 17; }

// Returns 1 for a stage that was read. ReadStageWithoutHero differs in m_cControl alone, which is
// 1 there.
int ReadStageWithHero(cGameStage& stage, const char*) {
  stage.m_vCharas.resize(1);
  stage.m_vCharas[0].m_sGraphic = 1;
  stage.m_vCharas[0].m_cControl = 0;
  return 1;
}
}  // namespace

void ScenesTest::SetUp() {
  nullplatform::ResetRecorder();
  nullplatform::ResetSurfaces();
  SetFrameClock(TestClock);
  ResetFrameTimer();
  SetGameStageRead(ReadStageWithHero);
  SceneManager.DestroyAll();
  SceneManager.m_nRunning = SCENE_TITLE;
  SceneManager.m_nNext = SceneManager.m_nPrevious = 0;
  SceneManager.m_nTitleChoice = 0;
  SceneManager.m_nGameMode = GAME_STORY;
  SceneManager.m_bRanking = 0;
  SceneManager.m_nSelectWorld = SceneManager.m_nSelectStage = 0;
  SceneManager.m_nFrameRate = 60;
  // A short fade keeps the fade-in inside the 20 frames that Start allows.
  SceneManager.m_nFadeLength = 2;
  SystemData.SetDefault();
  StoryData.Init();
  WorldMap.Init();
  OptionData = cOption();
  RankingSet.Reset();
  Input.At(0) = cInput();
  Input.At(0).SetRepeat(18, 6);
  MapViewComposedX = MapViewComposedY = -1;
  nullplatform::Recorder().nReplayAnswer = 1;
}

// The score goes into table 0, where FirstRankScore looks after a scene has loaded the file. A
// failed ASSERT leaves this helper but not the calling test.
void ScenesTest::StoreRanking(int nMode, const char* lpStage, int nScore) {
  cRankFile file;
  file.Reset();
  file.m_vTables.At(0).Insert("abc", nScore);
  MakeFolder(nMode == 1 ? "user_data\\challenge" : "user_data\\story");
  ASSERT_EQ(1, SaveRanking(file, nMode, lpStage));
}

void ScenesTest::TearDown() {
  SceneManager.DestroyAll();
  SetGameStageRead(nullptr);
  SetFrameClock(nullptr);
  nullplatform::ResetSurfaces();
}

void ScenesTest::Frame(std::initializer_list<int> keys) {
  nullplatform::Recorder().KeysDown = std::set<int>(keys);
  SceneManager.Frame();
}

// The empty frame releases the key, so pressing the same key again counts as a new press and not
// as a hold.
void ScenesTest::Press(int nKey) {
  Frame({nKey});
  Frame();
}

// State() is -2 until the first frame has built the scene, so the loop also covers its
// construction.
void ScenesTest::Start(int nKind) {
  SceneManager.m_nRunning = nKind;
  for (int i = 0; i < 20 && State() != 1; ++i) Frame();
  ASSERT_EQ(1, State()) << "kind " << nKind << " did not finish its fade-in";
}

// Returns the old kind when nothing switched within n frames.
int ScenesTest::RunUntilSwitch(int n) {
  const int nKind = SceneManager.m_nRunning;
  for (int i = 0; i < n && SceneManager.m_nRunning == nKind; ++i) Frame();
  return SceneManager.m_nRunning;
}

int ScenesTest::Count(const std::string& call) const {
  const auto& v = nullplatform::Recorder().vCalls;
  return static_cast<int>(std::count(v.begin(), v.end(), call));
}

// MakeStageFile runs first for the folder it makes; its file is then overwritten. The explicit
// length keeps the zero bytes.
void ScenesTest::MakeDamagedStageFile(const std::string& name) {
  MakeStageFile(name);
  std::string host = name + "_543";
  std::replace(host.begin(), host.end(), '\\', '/');
  // Version 543 and four bytes that are not the end marker.
  testing_support::WriteFile(m_folder.File(host), std::string("\x1f\x02\0\0\0\0\0\0", 8));
}

int ReadNothing(cGameStage&, const char*) { return 0; }

int ReadStageWithoutHero(cGameStage& stage, const char*) {
  stage.m_vCharas.resize(1);
  stage.m_vCharas[0].m_sGraphic = 1;
  stage.m_vCharas[0].m_cControl = 1;
  return 1;
}

namespace {
int RecordErrorBox(const char* lpText) {
  nullplatform::RecordCall("ErrorBox(%s)", lpText);
  return 1;
}
}  // namespace

cErrorBoxRecording::cErrorBoxRecording() : m_old(SetErrorBoxHook(RecordErrorBox)) {}

std::vector<std::string> cErrorBoxRecording::SoundsAndBoxes() {
  std::vector<std::string> v;
  for (const std::string& c : nullplatform::Recorder().vCalls)
    if (c.rfind("RequestSound(", 0) == 0 || c.rfind("ErrorBox(", 0) == 0) v.push_back(c);
  return v;
}

// The leading :: is needed: without it the text would convert to std::string and this method would
// call itself.
void ScenesTest::MakeFolder(const std::string& path) { ASSERT_EQ(1, ::MakeFolder(path.c_str())); }

void ScenesTest::MakeStageFile(const std::string& name) {
  std::string host = name + "_543";
  std::replace(host.begin(), host.end(), '\\', '/');
  const size_t slash = host.rfind('/');
  if (slash != std::string::npos) MakeFolder(host.substr(0, slash));
  // Version 100: older than the end marker, so the end check passes.
  testing_support::WriteFile(m_folder.File(host), std::string("\x64\0\0\0", 4));
}

}  // namespace scenes_test
