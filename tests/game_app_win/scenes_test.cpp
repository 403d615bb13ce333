// The game's test build on the sample project walked through its menu scenes by key
// taps, with a picture of each scene. KORVANE_SHOT (a folder) keeps the pictures for
// the docs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/ranking.h"
#include "game/data/story.h"
#include "tests/game_app_win/fixture.h"
#include "tests/game_app_win/gameprocess.h"

using namespace gamewin_test;

namespace {

// A 24-bit bottom-up dump as the frame dump writes it.
class cDumpPicture {
 public:
  explicit cDumpPicture(const std::string& path) {
    const std::string bmp = testing_support::ReadFile(path);
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return;
    auto le = [&](size_t at, int n) {
      long v = 0;
      for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bmp[at + i]);
      return v;
    };
    m_w = static_cast<int>(le(18, 4));
    m_h = static_cast<int>(le(22, 4));
    if (le(28, 2) != 24 || bmp.size() < 54 + static_cast<size_t>(m_w) * m_h * 3) {
      m_w = m_h = 0;
      return;
    }
    m_pixels = bmp.substr(54);
  }
  int Width() const { return m_w; }
  int Height() const { return m_h; }
  unsigned Pixel(int x, int y) const {
    const size_t at = static_cast<size_t>(m_h - 1 - y) * m_w * 3 + static_cast<size_t>(x) * 3;
    return static_cast<unsigned char>(m_pixels[at]) | static_cast<unsigned char>(m_pixels[at + 1]) << 8 |
           static_cast<unsigned char>(m_pixels[at + 2]) << 16;
  }

 private:
  int m_w = 0, m_h = 0;
  std::string m_pixels;
};

struct AREA {
  int x, y, w, h;
};
const AREA kWhole = {0, 0, 640, 480};
// Where the world map shows a stage's rankings.
const AREA kRankWindow = {367, 64, 272, 352};
// The map menu's frame on a black screen.
const AREA kMapMenu = {264, 192, 112, 64};

// Share of the area's pixels that differ between two shots of the same size.
double Differing(const cDumpPicture& a, const cDumpPicture& b, const AREA& r) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
  return static_cast<double>(n) / (r.w * r.h);
}

// Share of the area that is not black.
double Lit(const cDumpPicture& s, const AREA& r) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += s.Pixel(x, y) != 0;
  return static_cast<double>(n) / (r.w * r.h);
}

// Stage 1's rankings in story mode, so the window has places to show.
void WriteStageOneRankings(const cSampleCopy& copy) {
  cStoryData story;
  story.SetStageFile("c01-1");
  cString path;
  ASSERT_TRUE(MakeRankingPath(&path, GAME_STORY, story.m_strStage.GetStr()));
  cRankFile file;
  file.Reset();
  const struct {
    const char* lpName;
    int nScore;
  } places[] = {{"KOR", 12800}, {"VAN", 9600}, {"ANE", 4200}};
  for (const auto& p : places) file.m_vTables.At(0).Insert(p.lpName, p.nScore);
  const std::string where = copy.File(path.GetStr());
  std::filesystem::create_directories(std::filesystem::path(where).parent_path());
  ASSERT_TRUE(file.Save(where.c_str()));
}

// One walk: the frame of each tap or picture. A scene change takes a fade out and a fade
// in of ten frames each; taps of one key lie ten frames apart so each counts once.
struct STEP {
  int nFrame;
  const char* lpKey;   // a key tapped then, or
  const char* lpShot;  // the picture taken then
};
const STEP kWalk[] = {
    {30, nullptr, "title"},
    {32, "Z", nullptr},  // new game
    {70, "RIGHT", nullptr},
    {80, "RIGHT", nullptr},
    {90, "RIGHT", nullptr},
    {100, "RIGHT", nullptr},  // onto stage 1: its menu opens
    {120, nullptr, "world_map_plain"},
    {125, "C", nullptr},  // rankings shown
    {140, nullptr, "world_map"},
    {145, "X", nullptr},  // out of the stage menu, back one cell
    {155, "X", nullptr},  // the map menu
    {190, nullptr, "map_menu"},
    {195, "DOWN", nullptr},
    {205, "DOWN", nullptr},
    {215, "DOWN", nullptr},
    {225, "Z", nullptr},  // to the title, asked first
    {235, "UP", nullptr},
    {245, "Z", nullptr},  // yes
    {290, "DOWN", nullptr},
    {300, "DOWN", nullptr},
    {310, "DOWN", nullptr},
    {320, "DOWN", nullptr},
    {330, "DOWN", nullptr},
    {340, "Z", nullptr},  // options
    {375, nullptr, "options"},
    {380, "X", nullptr},  // back to the title, the cursor still on options
    {415, "UP", nullptr},
    {425, "UP", nullptr},
    {435, "UP", nullptr},
    {445, "Z", nullptr},  // challenge: the stage select
    {485, nullptr, "stage_select"},
};
const int kWalkFrames = 490;

TEST(GameScenes, KeyTapsWalkThroughEveryMenuSceneAndEachLooksItsOwn) {
  cSampleCopy copy(0);
  // Without the frame-rate text: these pictures are the docs'.
  copy.WriteIni(0, "", 0);
  WriteStageOneRankings(copy);
  std::string shots, keys;
  for (const STEP& s : kWalk) {
    if (s.lpKey) keys += std::to_string(s.nFrame) + ":" + s.lpKey + " ";
    if (s.lpShot) shots += std::to_string(s.nFrame) + ":" + s.lpShot + ".bmp ";
  }
  cGameProcess game(copy.Path(), SW_SHOWNORMAL, kWalkFrames, "", nullptr, shots, keys);
  ASSERT_TRUE(game.Started());
  const cRun run = game.Finish();
  EXPECT_EQ(run.dwExit, 0u);
  EXPECT_TRUE(run.boxes.empty()) << (run.boxes.empty() ? "" : run.boxes[0]);
  const std::string report = testing_support::ReadFile(copy.File("Report_Game.txt"));

  std::vector<std::pair<std::string, cDumpPicture>> taken;
  for (const STEP& s : kWalk) {
    if (!s.lpShot) continue;
    SCOPED_TRACE(s.lpShot);
    const std::string file = std::string(s.lpShot) + ".bmp";
    EXPECT_NE(report.find("frame dump: saved " + file + " at frame " + std::to_string(s.nFrame)), std::string::npos)
        << report;
    cDumpPicture shot(copy.File(file));
    ASSERT_EQ(shot.Width(), 640);
    ASSERT_EQ(shot.Height(), 480);
    taken.push_back({s.lpShot, shot});
  }
  ASSERT_EQ(taken.size(), 6u);
  auto shot = [&](const char* lpName) -> const cDumpPicture& {
    for (const auto& t : taken)
      if (t.first == lpName) return t.second;
    return taken[0].second;
  };
  // Each scene covers what it should: a scene that drew nothing, or the black between
  // two scenes, fails; the map menu is its frame alone on black.
  const struct {
    const char* lpName;
    AREA area;
    double dLitAtLeast, dLitAtMost;
  } lit[] = {
      {"title", kWhole, 0.99, 1},    {"world_map", kWhole, 0.99, 1}, {"map_menu", kMapMenu, 0.99, 1},
      {"map_menu", kWhole, 0, 0.03}, {"options", kWhole, 0.99, 1},   {"stage_select", kWhole, 0.99, 1},
  };
  for (const auto& l : lit) {
    SCOPED_TRACE(l.lpName);
    EXPECT_GE(Lit(shot(l.lpName), l.area), l.dLitAtLeast);
    EXPECT_LE(Lit(shot(l.lpName), l.area), l.dLitAtMost);
  }
  // Every scene is a picture of its own, more than a moved cursor apart from the one
  // before it (options and stage select share their window and differ in text).
  const char* const scenes[] = {"title", "world_map", "map_menu", "options", "stage_select"};
  for (int i = 1; i < 5; ++i) {
    SCOPED_TRACE(scenes[i]);
    EXPECT_GT(Differing(shot(scenes[i - 1]), shot(scenes[i]), kWhole), 0.01);
  }
  // The rankings appear in their window over the map, and only there.
  EXPECT_GT(Differing(shot("world_map_plain"), shot("world_map"), kRankWindow), 0.3);
  const double dWhole = Differing(shot("world_map_plain"), shot("world_map"), kWhole);
  const double dWindow = Differing(shot("world_map_plain"), shot("world_map"), kRankWindow);
  const double dOutside = (dWhole * 640 * 480 - dWindow * kRankWindow.w * kRankWindow.h) /
                          (640 * 480 - kRankWindow.w * kRankWindow.h);
  EXPECT_LT(dOutside, 0.02);

  if (const char* lpKeep = std::getenv("KORVANE_SHOT"))
    for (const auto& t : taken)
      CopyFileA(copy.File(t.first + ".bmp").c_str(), (std::string(lpKeep) + "\\" + t.first + ".bmp").c_str(), FALSE);
}

}  // namespace
