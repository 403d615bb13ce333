// The game's data globals put back as a fresh program has them around each
// test, and a project folder that holds every file the game reads.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/data/stage.h"
#include "tests/support/test_support.h"

namespace gamedata_test {

void ResetGameData();

class GameDataTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// A project folder as the current folder: data\database\ with the built-in
// databases, System.dat, WorldMap.dat and CommonPalette.cplt4 as the model
// writes them, and data\stg4\.
class cPlayFolder {
 public:
  cPlayFolder();
  const std::string& Root() const { return m_dir.Path(); }
  // The host path of a project path.
  static std::string Host(const char* lpPath);
  static std::string Read(const char* lpPath);
  static void Write(const char* lpPath, const std::string& bytes);

 private:
  testing_support::InTempFolder m_dir;
};

// A stage of w x h cells as the editor saves it, with a player at (1, 2).
void SaveEditorStage(const char* lpPath, int w = 20, int h = 15);

// The bytes of a game stage written by WriteWithSettings (settings: itself).
std::string GameStageBytes(cGameStage& st);

}  // namespace gamedata_test
