// Loading of a whole project folder in its fixed order: every data file
// falls back to its default\ twin, then to built-in defaults, and a fallback
// result is written under data\ at once. Every file is read under the
// project's root folder; the current folder is never changed. The editor's
// own parts (colour palettes, bitmaps, undo history) are reached through
// cProjectServices.
#pragma once

#include "model/editconfig.h"
#include "model/gvalinfo.h"
#include "model/prjoption.h"
#include "model/system_record.h"
#include "model/worldmap.h"

// The project documents that this module loads itself. While a load's data
// lives, its project options are the templates that palettes with fewer than
// two entries take their entry 1 from.
struct cProjectData {
  cVarNameList vCommonVarNames;
  cEdSystem System;
  cEdPrjOption PrjOption;
  cEdWorldMap WorldMap;

  cProjectData() = default;
  cProjectData(const cProjectData&) = delete;
  cProjectData& operator=(const cProjectData&) = delete;
  ~cProjectData();
};

// The defaults are what the model gives: the global databases and common
// palette. The editor derives to add its bitmaps, palettes and undo history.
class cProjectServices {
 public:
  virtual ~cProjectServices() = default;

  // The ten databases with their own per-file fallbacks, under lpRoot.
  virtual void LoadDatabases(const char* lpRoot);
  // The common palette: load (0 when the file cannot be used), built-in
  // default, save (0 when it could not be written).
  virtual int LoadCommonPalette(const char* lpPath);
  virtual void InitCommonPalette();
  virtual int SaveCommonPalette(const char* lpPath);

  // Colour palette and second colour table (the two paths given), with their
  // error boxes; 0 stops the load.
  virtual int LoadColourPalettes(const char* lpPalette, const char* lpPalette2) { return 1; }
  virtual void SetTransparentColor24(int nBlue, int nGreen, int nRed) {}
  // The 32 shared bitmaps and the composites, the table's files under lpRoot;
  // an empty background path releases its slot. 0 stops the load.
  virtual int LoadSharedBitmaps(const char* lpRoot, const char* lpStageBack, const char* lpWorldBack) { return 1; }
  // Character-specific bitmaps of the database, under lpRoot; 0 stops the load.
  virtual int LoadCharaBitmaps(const char* lpRoot) { return 1; }
  // The undo history of the editing state for the current stage's undo
  // count and size.
  virtual void AllocUndoHistory();
};

// 1 on success, 0 when the editor cannot go on. lpRoot: the project folder
// ("" = the current folder). The project options are read before the palettes
// and installed as their templates (SetNewPaletteData).
int LoadProject(cProjectData& data, cProjectServices& services, const char* lpRoot = "");
// The remembered stage (a path relative to the project folder) as the
// current stage: 1 when it was loaded, 0 when an empty 32 x 32 stage is open.
int LoadStartStage(cProjectServices& services, const char* lpStagePath, const char* lpRoot = "");
