// Loading of a whole project folder in its fixed order: every data file
// falls back to its default\ twin, then to built-in defaults, and a fallback
// result is written under data\ at once. The subsystems that live elsewhere
// (databases, common palette, stage, bitmaps, stage editing state) are
// reached through cProjectServices.
#pragma once

#include "model/editconfig.h"
#include "model/gvalinfo.h"
#include "model/prjoption.h"
#include "model/system_record.h"
#include "model/worldmap.h"

// The project documents that this module loads itself.
struct cProjectData {
  cVarNameList vCommonVarNames;
  cEdSystem System;
  cEdPrjOption PrjOption;
  cEdWorldMap WorldMap;
};

class cProjectServices {
 public:
  virtual ~cProjectServices() = default;

  // The ten databases with their own per-file fallbacks.
  virtual void LoadDatabases() = 0;
  // The common palette: load (0 when the file cannot be used), built-in
  // default, save (0 when it could not be written).
  virtual int LoadCommonPalette(const char* lpPath) = 0;
  virtual void InitCommonPalette() = 0;
  virtual int SaveCommonPalette(const char* lpPath) = 0;

  // The newest "<stem>NNN" file beside the pattern "<stem>***" (three digits),
  // or an empty text when there is none.
  virtual cString FindNewestNumberedFile(const char* lpPattern);
  // Copies a file; never replaces an existing destination. 1 when copied.
  virtual int CopyNewFile(const char* lpFrom, const char* lpTo);

  // Colour palette and second colour table ("bmp\plt\Palette.bmp",
  // "bmp\plt\Palette2.bmp"), with their error boxes; 0 stops the load.
  virtual int LoadColourPalettes() { return 1; }
  virtual void SetTransparentColor24(int nBlue, int nGreen, int nRed) {}
  // The first background picture of the current stage (shared bitmap slot 0).
  virtual cString StageBackPath() { return cString(); }
  // The 32 shared bitmaps and the composites; 0 stops the load.
  virtual int LoadSharedBitmaps(const char* lpStageBack, const char* lpWorldBack) { return 1; }
  // Character-specific bitmaps of the database; 0 stops the load.
  virtual int LoadCharaBitmaps() { return 1; }

  // Stage editing state: loaded flag and current stage path.
  virtual void SetStageState(int bLoaded, const char* lpPath) {}
  // Start stage: damaged-file recovery, load, reset to an empty 32 x 32
  // stage, and the undo history for the stage's undo count and size.
  virtual void RecoverStageFile(const char* lpPath) {}
  virtual int LoadStage(const char* lpPath) { return 0; }
  virtual void ResetStage() {}
  virtual void AllocUndoHistory() {}
};

// A project path of the path table under a root folder ("" = the current
// folder); separators become '/' off Windows.
cString ProjectFilePath(const char* lpRoot, const char* lpRelative);

// 1 on success, 0 when the editor cannot go on.
int LoadProject(cProjectData& data, cProjectServices& services, const char* lpRoot = "");
// 1 when the remembered stage was loaded, 0 when an empty stage is open.
int LoadStartStage(cProjectServices& services, const char* lpStagePath);

// The global database set with its fallbacks; scene music is then held to
// the BGM database.
void LoadModelDatabases();

// What the model itself gives: the global databases, common palette and
// current stage; the stage editing state kept here. Colour palettes, bitmaps
// and the undo history belong to the editor, which derives from this.
class cModelProjectServices : public cProjectServices {
 public:
  int m_bStageLoaded = 0;
  cString m_strStagePath;

  void LoadDatabases() override;
  int LoadCommonPalette(const char* lpPath) override;
  void InitCommonPalette() override;
  int SaveCommonPalette(const char* lpPath) override;
  void SetStageState(int bLoaded, const char* lpPath) override;
  void RecoverStageFile(const char* lpPath) override;
  int LoadStage(const char* lpPath) override;
  void ResetStage() override;
};

// A whole project folder without an editor (tools and tests): the current
// folder becomes the project folder for the load and is restored after it.
int LoadProjectFolder(const char* lpFolder, cProjectData& data, cModelProjectServices& services);
