#include "editor/core/projectload.h"

#include <string>

#include "common/files.h"
#include "common/hooks.h"
#include "common/paths.h"
#include "common/projectpath.h"
#include "common/report.h"
#include "common/safewrite.h"
#include "common/wintypes.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/stageload.h"
#include "model/database_set.h"
#include "model/palette_common.h"
#include "model/palette_defaults.h"
#include "model/project_paths.h"
#include "model/stage_files.h"

namespace {

int BgmCount() { return Database.Size(DB_BGM); }

// A data file of the path table and its default\ twin, under the root.
struct cTwinPaths {
  std::string strData, strDefault;
  cTwinPaths(const char* lpRoot, int nPath)
      : strData(JoinPath(lpRoot, ProjectPaths[nPath])), strDefault(JoinPath(lpRoot, DefaultTwin(nPath))) {}
};

// A record read whole or left as it was, with the built-in step given.
template <class T, class BuiltIn>
void LoadRecordWithFallback(T& rec, const char* lpRoot, int nPath, BuiltIn builtIn) {
  const cTwinPaths p(lpRoot, nPath);
  LoadWithFallback(
      p.strData.c_str(), p.strDefault.c_str(), [&rec](const char* f) { return LoadRecordWhole(rec, f); }, builtIn,
      [&rec](const char* f) { return SaveSafely(rec, f); }, DATA_VERSION);
}

// The newest numbered default stage: copied from default\stg4\ only when
// data\stg4\ has none, under the same three-digit number.
void CopyDefaultStage(const char* lpRoot) {
  const std::string pattern = JoinPath(lpRoot, ProjectPaths[PP_DEFAULT_STAGE]);
  std::string found;
  if (FindNumberedFile(found, pattern.c_str(), STAGE_EXTENSION)) return;
  std::string from;
  if (!FindNumberedFile(from, JoinPath(lpRoot, DefaultTwin(PP_DEFAULT_STAGE)).c_str(), STAGE_EXTENSION)) return;
  // The pattern with its three stars replaced: "<...>.stg4" "_" "NNN".
  const std::string to = pattern.substr(0, pattern.size() - 4) + "_" + from.substr(from.size() - 3);
  if (!CopyNewFile(from.c_str(), to.c_str()))
    ReportF("default stage %s could not be copied to %s", from.c_str(), to.c_str());
}

// The project options as the source of new palette data.
NEWPALETTEDATA PaletteDataOf(const cEdPrjOption& o) {
  NEWPALETTEDATA d;
  d.lpDefBlock = &o.m_DefBlock;
  d.lpDefChara = &o.m_DefChara;
  d.lpDefItem = &o.m_DefItem;
  d.lpSrcNewBlock = &o.m_nSrcNewBlock;
  d.lpSrcNewChara = &o.m_nSrcNewChara;
  d.lpSrcNewItem = &o.m_nSrcNewItem;
  d.lpNewBlockFlags = &o.m_bbNewBlock;
  d.lpNewCharaFlags = &o.m_bbNewChara;
  d.lpNewItemFlags = &o.m_bbNewItem;
  return d;
}

}  // namespace

cProjectData::~cProjectData() {
  if (GetNewPaletteData().lpDefBlock == &PrjOption.m_DefBlock) SetNewPaletteData(NEWPALETTEDATA());
}

void cProjectServices::LoadDatabases(const char* lpRoot) {
  Database.LoadAll(lpRoot);
  // Scene music read from now on is held to the BGM database.
  SetBgmCountSource(BgmCount);
}

int cProjectServices::LoadCommonPalette(const char* lpPath) { return GetCommonPalette().Load(lpPath); }

void cProjectServices::InitCommonPalette() { GetCommonPalette().Init(); }

int cProjectServices::SaveCommonPalette(const char* lpPath) { return SaveSafely(GetCommonPalette(), lpPath); }

void cProjectServices::AllocUndoHistory() { GetEditState().AllocUndo(GetCurrentStage()); }

int LoadProject(cProjectData& data, cProjectServices& services, const char* lpRoot) {
  // 1. Common-variable names.
  const cTwinPaths gval(lpRoot, PP_GVAL_INFO);
  cVarNameList& names = data.vCommonVarNames;
  LoadWithFallback(
      gval.strData.c_str(), gval.strDefault.c_str(), [&names](const char* f) { return LoadVarNameList(names, f); },
      [&names] { FitList(names, COMMON_VARIABLES); },
      [&names](const char* f) { return WriteSafely(f, [&names](const char* g) { return SaveVarNameList(names, g); }); },
      DATA_VERSION);

  // 2. Databases.
  services.LoadDatabases(lpRoot);

  // 3. System data.
  LoadRecordWithFallback(data.System, lpRoot, PP_SYSTEM, [&data] { data.System.SetDefault(); });

  // 5 before 4: the palettes read next take their templates from the options.
  LoadRecordWithFallback(data.PrjOption, lpRoot, PP_PRJ_OPTION, [] {});
  SetNewPaletteData(PaletteDataOf(data.PrjOption));

  // 4. Common palette.
  const cTwinPaths palette(lpRoot, PP_COMMON_PALETTE);
  LoadWithFallback(
      palette.strData.c_str(), palette.strDefault.c_str(),
      [&services](const char* f) { return services.LoadCommonPalette(f); }, [&services] { services.InitCommonPalette(); },
      [&services](const char* f) { return services.SaveCommonPalette(f); }, DATA_VERSION);

  // 6. World map: the constructor's defaults stay when neither file reads.
  LoadRecordWithFallback(data.WorldMap, lpRoot, PP_WORLD_MAP, [] {});

  // 7. The default stage.
  CopyDefaultStage(lpRoot);

  // 8 to 10. Colour palette and the second colour table.
  if (!services.LoadColourPalettes(JoinPath(lpRoot, "bmp\\plt\\Palette.bmp").c_str(),
                                   JoinPath(lpRoot, "bmp\\plt\\Palette2.bmp").c_str()))
    return 0;

  // 11. Transparent colour of 24-bit bitmaps, blue first.
  services.SetTransparentColor24(data.System.m_byTransB, data.System.m_byTransG, data.System.m_byTransR);

  // 12 and 13. Shared bitmaps: slot 0 the stage background, slot 22 the world map's.
  const cEdStage& stage = GetCurrentStage();
  const cString& stageBack = stage.m_vBacks.empty() ? cString() : stage.m_vBacks[0].m_strImage;
  const cString& worldBack = data.WorldMap.m_strBackImage;
  const std::string stageBackPath = stageBack.IsNotEmpty() ? JoinPath(lpRoot, stageBack.GetStr()) : std::string();
  const std::string worldBackPath = worldBack.IsNotEmpty() ? JoinPath(lpRoot, worldBack.GetStr()) : std::string();
  if (!services.LoadSharedBitmaps(lpRoot ? lpRoot : "", stageBackPath.c_str(), worldBackPath.c_str())) return 0;

  // 14. Character-specific bitmaps.
  if (!services.LoadCharaBitmaps(lpRoot ? lpRoot : "")) return 0;

  // 15. No stage is open yet.
  SetNoStage();
  return 1;
}

namespace {

// The remembered stage comes from the project's editor configuration, which anyone sharing
// the folder may have written: only a stage file inside the project is opened, restored
// or later saved over. A missing one is told.
bool IsStartStageUsable(const char* lpStagePath, const char* lpRoot) {
  const cString rel = NormaliseStagePath(lpStagePath);
  if (!CheckProjectPath(rel.GetStr(), "remembered stage")) return false;
  if (!IsStageFileName(rel.GetStr())) {
    ReportF("remembered stage \"%s\" is refused: it is not a stage file", rel.GetStr());
    return false;
  }
  if (!PathExists(JoinPath(lpRoot, rel.GetStr()).c_str())) {
    ReportF("remembered stage %s is missing", rel.GetStr());
    cString text;
    ShowErrorBox(text.Format("ステージファイル %s が見つかりません！", rel.GetStr()));
    return false;
  }
  return true;
}

}  // namespace

int LoadStartStage(cProjectServices& services, const char* lpStagePath, const char* lpRoot) {
  int ok = 0;
  if (lpStagePath && *lpStagePath) {
    cEdStage& stage = GetCurrentStage();
    bool bLoaded = false;
    if (IsStartStageUsable(lpStagePath, lpRoot)) {
      RecoverStageFile(lpStagePath, lpRoot);
      bLoaded = LoadStageInto(stage, JoinPath(lpRoot, NormaliseStagePath(lpStagePath).GetStr()).c_str()) != 0;
    }
    if (bLoaded) {
      SetStageFile(lpStagePath, 0);
      ok = 1;
    } else {
      stage.Init();
      stage.SetSize(32, 32, 0, 0);
      SetNoStage();
    }
  } else {
    SetNoStage();
  }
  services.AllocUndoHistory();
  return ok;
}
