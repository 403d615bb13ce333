/*
 * Brings a whole project into memory in two calls. LoadProject fills the records of cProjectData
 * and drives cProjectServices for databases, palettes and bitmaps; LoadStartStage then deals with
 * the stage to open. Later steps read what earlier ones stored: the transparent colour comes from
 * the system record and the world background from the world map, so the order matters. An
 * unreadable data file is replaced and does not stop the load; only the colour palette, shared
 * bitmap and character bitmap services do, by returning 0.
 */
#include "model/project_load.h"

#include <cstdio>

#include "common/paths.h"
#include "model/project_paths.h"
#include "model/settings_save.h"

namespace {

template <class T>
int LoadOrKeep(T& rec, const cString& path) {
  return LoadRecordSafely(rec, path.GetStr());
}

}  // namespace

// A null root counts as empty, and an empty root gets no separator, so the path stays relative to
// the current folder instead of starting at the filesystem root. Roots "proj" and "proj/" give the
// same result off Windows.
cString ProjectFilePath(const char* lpRoot, const char* lpRelative) {
  std::string s = HostPath(lpRelative);
  std::string root = lpRoot ? lpRoot : "";
#ifdef _WIN32
  const char kSeparator = '\\';
#else
  const char kSeparator = '/';
#endif
  if (!root.empty() && root.back() != '/' && root.back() != '\\') root += kSeparator;
  return cString((root + s).c_str());
}

int LoadProject(cProjectData& data, cProjectServices& services, const char* lpRoot) {
  auto path = [lpRoot](const char* rel) { return ProjectFilePath(lpRoot, rel); };

  // 1. Common-variable names.
  const cString gval = path(ProjectPaths[PP_GVAL_INFO]);
  if (!LoadVarNameList(data.vCommonVarNames, gval.GetStr())) {
    // Built-in sizing applies only when the twin fails too; whichever list results is what the
    // fallback write stores.
    if (!LoadVarNameList(data.vCommonVarNames, path(DefaultTwin(PP_GVAL_INFO)).GetStr()))
      FitList(data.vCommonVarNames, COMMON_VARIABLES);
    WriteFallback(gval.GetStr(), [&](const char* p) {
      return WriteSafely(p, [&](const char* lpHost) { return SaveVarNameList(data.vCommonVarNames, lpHost); });
    });
  }

  // 2. Databases.
  services.LoadDatabases();

  // 3. System data.
  const cString system = path(ProjectPaths[PP_SYSTEM]);
  if (!LoadOrKeep(data.System, system)) {
    if (!LoadOrKeep(data.System, path(DefaultTwin(PP_SYSTEM)))) data.System.SetDefault();
    WriteFallback(system.GetStr(), [&](const char* p) { return SaveSafely(data.System, p); });
  }

  // 4. Common palette.
  const cString palette = path(ProjectPaths[PP_COMMON_PALETTE]);
  if (!services.LoadCommonPalette(palette.GetStr())) {
    if (!services.LoadCommonPalette(path(DefaultTwin(PP_COMMON_PALETTE)).GetStr())) services.InitCommonPalette();
    WriteFallback(palette.GetStr(), [&](const char* p) { return services.SaveCommonPalette(p); });
  }

  // 5. Project options: the constructor's defaults stay when neither file reads.
  const cString option = path(ProjectPaths[PP_PRJ_OPTION]);
  if (!LoadOrKeep(data.PrjOption, option)) {
    LoadOrKeep(data.PrjOption, path(DefaultTwin(PP_PRJ_OPTION)));
    WriteFallback(option.GetStr(), [&](const char* p) { return SaveSafely(data.PrjOption, p); });
  }

  // 6. World map, the same way.
  const cString world = path(ProjectPaths[PP_WORLD_MAP]);
  if (!LoadOrKeep(data.WorldMap, world)) {
    LoadOrKeep(data.WorldMap, path(DefaultTwin(PP_WORLD_MAP)));
    WriteFallback(world.GetStr(), [&](const char* p) { return SaveSafely(data.WorldMap, p); });
  }

  // 7. The default stage: copied from default\stg4\ only when data\stg4\ has none.
  const cString stagePattern = path(ProjectPaths[PP_DEFAULT_STAGE]);
  if (services.FindNewestNumberedFile(stagePattern.GetStr()).IsEmpty()) {
    cString from = services.FindNewestNumberedFile(path(DefaultTwin(PP_DEFAULT_STAGE)).GetStr());
    if (from.IsNotEmpty()) {
      std::string pattern = stagePattern.GetStr();
      // Keeps the source's own number: a file ending in "Default.stg4_007" gives "007", the
      // pattern loses "_***", and the copy is named "Default.stg4_007" under data\stg4\.
      std::string number = from.Raw().substr(from.Size() - 3);
      // The pattern with its three stars replaced: "<...>.stg4" "_" "NNN".
      std::string stem = pattern.substr(0, pattern.size() - 4);
      cString to;
      to.Format("%s_%s", stem.c_str(), number.c_str());
      if (!services.CopyNewFile(from.GetStr(), to.GetStr()))
        ReportF("default stage %s could not be copied to %s", from.GetStr(), to.GetStr());
    }
  }

  // 8 to 10. Colour palette and the second colour table.
  if (!services.LoadColourPalettes()) return 0;

  // 11. Transparent colour of 24-bit bitmaps, blue first.
  services.SetTransparentColor24(data.System.m_byTransB, data.System.m_byTransG, data.System.m_byTransR);

  // 12 and 13. Shared bitmaps: slot 0 the stage background, slot 22 the world map's.
  cString stageBack = services.StageBackPath();
  // An empty name must stay empty: passed through path() it would turn into the root folder
  // itself.
  const cString worldBack =
      data.WorldMap.m_strBackImage.IsNotEmpty() ? path(data.WorldMap.m_strBackImage.GetStr()) : cString();
  // Stopping here or at the next step leaves the stage state unset, while fallback files already
  // written stay on disk.
  if (!services.LoadSharedBitmaps(stageBack.GetStr(), worldBack.GetStr())) return 0;

  // 14. Character-specific bitmaps.
  if (!services.LoadCharaBitmaps()) return 0;

  // 15. No stage is open yet.
  services.SetStageState(0, "");
  return 1;
}

int LoadStartStage(cProjectServices& services, const char* lpStagePath) {
  int ok = 0;
  if (lpStagePath && *lpStagePath) {
    // Recovery comes first because the load reads the same file.
    services.RecoverStageFile(lpStagePath);
    if (services.LoadStage(lpStagePath)) {
      services.SetStageState(1, lpStagePath);
      ok = 1;
    } else {
      // A failed load may have filled part of the stage, so it is emptied before being marked as
      // not loaded.
      services.ResetStage();
      services.SetStageState(0, "");
    }
  } else {
    services.SetStageState(0, "");
  }
  // Runs on every path and comes last, since the history depends on the size of the stage now in
  // place.
  services.AllocUndoHistory();
  return ok;
}
