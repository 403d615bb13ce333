/*
 * Holds the project's path and extension tables and creates the data folder from the default one.
 * The header's enums index the tables, and DefaultTwin also computes with those positions, so
 * table entries, enum values and its range check have to change together. CreateDefaultData takes
 * both folder names from the same table.
 */
#include "model/project_paths.h"

#include "common/files.h"
#include "common/hooks.h"
#include "common/report.h"
#include "common/wintypes.h"

const char* const ProjectPaths[PROJECT_PATH_COUNT] = {
    "data\\",
    "default\\",
    "data\\stg4\\old_ver\\",
    "data\\work\\",
    "e_data\\EditConfig.dat",
    "data\\PrjOption.dat",
    "default\\PrjOption.dat",
    "data\\CommonPalette.cplt4",
    "default\\CommonPalette.cplt4",
    "data\\GValInfo.dat",
    "default\\GValInfo.dat",
    "data\\stg4\\Default.stg4_***",
    "default\\stg4\\Default.stg4_***",
    "data\\WorldMap.dat",
    "default\\WorldMap.dat",
    "data\\database\\AnimeSet.dat",
    "default\\database\\AnimeSet.dat",
    "data\\database\\Anime.dat",
    "default\\database\\Anime.dat",
    "data\\database\\Bmp_CharaExc.dat",
    "default\\database\\Bmp_CharaExc.dat",
    "data\\database\\SwordType.dat",
    "default\\database\\SwordType.dat",
    "data\\database\\Effect.dat",
    "default\\database\\Effect.dat",
    "data\\database\\CharaEffect.dat",
    "default\\database\\CharaEffect.dat",
    "data\\database\\ScrEffect.dat",
    "default\\database\\ScrEffect.dat",
    "data\\database\\Picture.dat",
    "default\\database\\Picture.dat",
    "data\\database\\Sound.dat",
    "default\\database\\Sound.dat",
    "data\\database\\Bgm.dat",
    "default\\database\\Bgm.dat",
    "data\\System.dat",
    "default\\System.dat",
    "data\\stg4\\c",
    "user_data\\story\\",
    "user_data\\challenge\\",
    "user_data\\free\\",
    "user_data\\story\\Story",
    "user_data\\challenge\\Challenge.dat",
    "user_data\\Option.dat",
    "user_data\\",
    "user_data\\KeyConfig.dat",
    "user_data\\Boot.dat",
};

const char* DefaultTwin(int nPath) {
  // Data files with a twin sit at the odd positions 5 to 35, the twin right after.
  if (nPath < PP_PRJ_OPTION || nPath > PP_SYSTEM || nPath % 2 == 0) return nullptr;
  return ProjectPaths[nPath + 1];
}

const char* const ProjectExtensions[PROJECT_EXT_COUNT] = {"cplt4", "stg4", "plt4", "rkg"};

// Ten names and the empty terminator fill the array, so a new colour needs a larger size here and
// in the header.
const cString InvincibleColorNames[11] = {"なし", "白", "黒", "赤", "緑", "青", "黄", "赤紫", "青紫", "4色", ""};

int CreateDefaultData() {
  if (IsFolder(ProjectPaths[PP_DATA])) return 1;
  // With no default folder there is nothing to copy, so the user is not asked.
  if (!IsFolder(ProjectPaths[PP_DEFAULT])) return 0;
  if (ShowMessageBox("データが存在しません！デフォルトデータを作成しますか？\n", "デフォルトデータ作成の確認",
                     MB_YESNO) != IDYES)
    return 0;

  // Something else named like the folder (a plain file) is not ours to remove.
  const bool bExisted = PathExists(ProjectPaths[PP_DATA]) != 0;
  if (CopyFolder(ProjectPaths[PP_DEFAULT], ProjectPaths[PP_DATA])) return 1;
  ReportF("default data could not be copied to %s", ProjectPaths[PP_DATA]);
  if (!bExisted) RemoveFolder(ProjectPaths[PP_DATA]);
  return 0;
}
