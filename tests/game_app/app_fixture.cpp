/*
 * Gives the frame driver's tests a clock they control, scenes that follow a script and a known
 * starting state for the globals the driver touches. SetUp saves the two function tables and the
 * clock, then empties or resets everything; TearDown destroys the scenes and puts the saved values
 * back. In between, a test places constructors with UseTestScenes, fills Scripts, runs Frames and
 * reads SceneLog.
 */
#include "tests/game_app/app_fixture.h"

#include <cstring>

namespace app_test {

std::vector<std::string> SceneLog;
SceneScript Scripts[SCENE_KINDS];
uint32_t ClockNow = 0;
uint32_t ClockTick = 1;

namespace {
// With a tick above 0, a loop that polls the clock until a due time comes to an end by itself.
// With a tick of 0, only a scene's scripted work moves the time.
uint32_t TestClock() {
  uint32_t t = ClockNow;
  ClockNow += ClockTick;
  return t;
}

class cTestScene : public cScene {
 public:
  explicit cTestScene(int nKind) : cScene(nKind) {
    Log("new");
    SetHandlers({[this] { Step(); }});
  }
  ~cTestScene() override { Log("delete"); }
  void Run() override {
    RunMenu(Input.At(0), 3);
    if (Scripts[Kind()].dwOwnLoop) {
      ClockNow += Scripts[Kind()].dwOwnLoop;
      GetFrameTime();
    }
    ClockNow += Scripts[Kind()].dwWork;
    SceneLog.push_back("run " + std::to_string(Kind()) + " state " + std::to_string(m_nState));
  }
  void Init() override {
    Log("init");
    if (Scripts[Kind()].bThrowInInit) throw "test scene cannot start";
  }
  void FadeIn() override { m_nState = 1; }
  void Exit() override { FinishExit(); }

 private:
  void Step() {
    if (Scripts[Kind()].nLeaveTo >= 0) Leave(Scripts[Kind()].nLeaveTo);
  }
  void Log(const char* lpWhat) { SceneLog.push_back(std::string(lpWhat) + " " + std::to_string(Kind())); }
};

// The kind is a template argument because an entry of the constructor table is a plain function
// that takes no arguments. The script is read at each call, so a test may change it after
// UseTestScenes.
template <int K>
cScene* MakeScene() {
  if (Scripts[K].bThrowOnCreate) throw "test scene cannot be made";
  if (Scripts[K].bNullOnCreate) return nullptr;
  return new cTestScene(K);
}

// Entry k has to build kind k, since UseTestScenes copies by the same index into the driver's
// table.
const SceneFactory kTestFactories[SCENE_KINDS] = {MakeScene<0>, MakeScene<1>, MakeScene<2>,
                                                  MakeScene<3>, MakeScene<4>, MakeScene<5>};
}  // namespace

void AppTest::SetUp() {
  std::memcpy(m_savedFactories, SceneFactories, sizeof SceneFactories);
  std::memcpy(m_savedRestorers, SurfaceRestorers, sizeof SurfaceRestorers);
  for (auto& f : SceneFactories) f = nullptr;
  for (auto& r : SurfaceRestorers) r = nullptr;
  for (auto& s : Scripts) s = SceneScript();
  SceneLog.clear();
  nullplatform::ResetRecorder();
  ClockNow = 1000;
  ClockTick = 1;
  m_savedClock = SetFrameClock(TestClock);
  ResetFrameTimer();
  SceneManager.DestroyAll();
  SceneManager.m_nRunning = SCENE_TITLE;
  SceneManager.m_nNext = SceneManager.m_nPrevious = 0;
  SceneManager.m_nFrameRate = 60;
  SceneManager.m_nFadeLength = 10;
  SceneManager.m_nFrameTimePos = 0;
  SceneManager.m_dwShownFrameTime = 0;
  for (auto& t : SceneManager.m_dwFrameTimes) t = 0;
  SystemIni = SYSTEMINI{};
  DisplayState = DISPLAYSTATE{};
  KeyConfig = KEYCONFIG{};
  Input.At(0) = cInput();
}

void AppTest::TearDown() {
  SceneManager.DestroyAll();
  std::memcpy(SceneFactories, m_savedFactories, sizeof SceneFactories);
  std::memcpy(SurfaceRestorers, m_savedRestorers, sizeof SurfaceRestorers);
  SetFrameClock(m_savedClock);
  ResetFrameTimer();
  nullplatform::ResetRecorder();
  Input.At(0) = cInput();
}

void AppTest::UseTestScenes(std::initializer_list<int> kinds) {
  for (int k : kinds) SceneFactories[k] = kTestFactories[k];
}

int AppTest::Frames(int n) {
  int sum = 0;
  for (int i = 0; i < n; ++i) sum += SceneManager.Frame();
  return sum;
}

}  // namespace app_test
