/*
 * Start-up steps that load the game's data and connect it to the code that uses it. A failing step
 * shows its message through Fail and returns 0. The order matters: the sequence tables are built
 * from Database, so LoadGameDatabases has to succeed before BuildDatabaseTables runs.
 */
#include "game/data/startup.h"

#include "common/hooks.h"
#include "common/report.h"
#include "common/wintypes.h"
#include "game/data/documents.h"
#include "game/data/effecttables.h"
#include "game/data/sequences.h"
#include "game/data/stageload.h"
#include "game/data/systemdata.h"
#include "model/database_set.h"
#include "model/project_paths.h"

namespace {
// A start-up failure: report file, error log and the error box.
void Fail(const char* lpText) {
  ReportAndErrorLogF("%s", lpText);
  ShowMessageBox(lpText, "エラー", MB_OK);
}

void FailWithPath(const char* lpFormat, const char* lpPath) {
  cString text;
  Fail(text.Format(lpFormat, lpPath));
}

// Handed over as a function, so the count is taken from Database at the time of each call.
int BgmCount() { return Database.Size(DB_BGM); }

int LoadOrFail(cFieldRecord& rec, int nPath) {
  if (rec.Load(ProjectPaths[nPath])) return 1;
  FailWithPath("%s のロードに失敗！", ProjectPaths[nPath]);
  return 0;
}
}  // namespace

void SetGameDataMode() { SetDataVersion(DATA_VERSION, 1); }

int PrepareDataFolder() {
  if (CreateDefaultData()) return 1;
  Fail("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
  return 0;
}

int LoadGameDatabases() {
  if (!Database.LoadForPlay()) {
    Fail("データベースの読み込みに失敗…");
    return 0;
  }
  SetBgmCountSource(BgmCount);
  return 1;
}

void BuildDatabaseTables() {
  FillReverseCopies();
  BuildAnimeSequenceTable(AnimeSequenceTable);
  BuildEffectSequenceTable(EffectSequenceTable);
}

int LoadGameSystemData(int bStartedByEditor) {
  const char* lpPath = ProjectPaths[PP_SYSTEM];
  if (!SystemData.Load(lpPath)) {
    FailWithPath("%s の読み込みに失敗…", lpPath);
    return 0;
  }
  SetTestFlowReading(bStartedByEditor);
  return 1;
}

int LoadWorldMapAndCommonPalette() {
  // The test stops at the first failure, so only one message appears.
  if (!LoadOrFail(WorldMap, PP_WORLD_MAP) || !LoadOrFail(CommonPaletteData, PP_COMMON_PALETTE)) return 0;
  SetCommonPalette(CommonPaletteData.PaletteVectors());
  // One registration is enough for later stages: LoadStageFile swaps new contents into
  // LoadedStage, and the registered vectors remain the same objects.
  SetStagePalette(LoadedStage.PaletteVectors());
  return 1;
}
