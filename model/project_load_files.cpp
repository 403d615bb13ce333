// The project load's services that the model itself can give: the data
// files, the databases, the common palette and the stage; and the load of a
// project folder without an editor (tools and tests).
#include <filesystem>
#include <string>
#include <system_error>

#include "common/paths.h"
#include "model/palette_common.h"
#include "model/project_load.h"
#include "model/settings_save.h"
#include "model/stage_files.h"
#include "model/stage_save.h"

namespace fs = std::filesystem;

cString cProjectServices::FindNewestNumberedFile(const char* lpPattern) {
  cString found;
  if (!lpPattern || !::FindNewestNumberedFile(found, lpPattern, STAGE_EXTENSION)) return cString();
  return found;
}

int cProjectServices::CopyNewFile(const char* lpFrom, const char* lpTo) {
  std::error_code ec;
  if (PathExists(lpTo)) return 0;
  return fs::copy_file(HostPath(lpFrom), HostPath(lpTo), fs::copy_options::none, ec) && !ec ? 1 : 0;
}

void cModelProjectServices::LoadDatabases() { LoadModelDatabases(); }

int cModelProjectServices::LoadCommonPalette(const char* lpPath) { return GetCommonPalette().Load(lpPath); }

void cModelProjectServices::InitCommonPalette() { GetCommonPalette().Init(); }

int cModelProjectServices::SaveCommonPalette(const char* lpPath) { return SaveSafely(GetCommonPalette(), lpPath); }

void cModelProjectServices::SetStageState(int bLoaded, const char* lpPath) {
  m_bStageLoaded = bLoaded;
  m_strStagePath.Set(lpPath);
}

void cModelProjectServices::RecoverStageFile(const char* lpPath) { ::RecoverStageFile(lpPath); }

int cModelProjectServices::LoadStage(const char* lpPath) { return GetCurrentStage().Load(HostPath(lpPath).c_str()); }

void cModelProjectServices::ResetStage() {
  cEdStage& stage = GetCurrentStage();
  stage.Init();
  stage.SetSize(32, 32, 0, 0);
}

int LoadProjectFolder(const char* lpFolder, cProjectData& data, cModelProjectServices& services) {
  // Every project path is relative to the current folder, the project folder.
  std::error_code ec;
  const fs::path previous = fs::current_path(ec);
  if (lpFolder && *lpFolder) {
    fs::current_path(HostPath(lpFolder), ec);
    if (ec) {
      ReportF("project folder %s cannot be opened", lpFolder);
      return 0;
    }
  }
  int ok = LoadProject(data, services, "");
  fs::current_path(previous, ec);
  return ok;
}
