/*
 * Brings up the game data step by step, giving up with 0 before any table is built when the folder
 * or the databases fail.
 */
#include "game/data/effecttables.h"
#include "game/data/startup.h"
#include "tools/headless/replayrun.h"

namespace headless {

int StartGameData() {
  SetGameDataMode();
  if (!PrepareDataFolder() || !LoadGameDatabases()) return 0;
  BuildDatabaseTables();
  InitCharaEffectRunners(CharaEffectRunners, CharaEffectRunnersRev);
  InitScrEffectRunners(ScrEffectRunners, ScrEffectRunnersRev);
  return LoadGameSystemData(0) && LoadWorldMapAndCommonPalette();
}

}  // namespace headless
