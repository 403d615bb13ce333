// The stage editing state of the editor: which stage file is open.
#pragma once

#include "common/cstring.h"
#include "model/project_load.h"

// The current stage file; empty while the open stage has no file yet.
extern cString strStagePath;
// A stage is open (loaded or newly made).
extern int bStageLoaded;

// The project load's services for the editor: the stage state it sets is the
// editor's own.
class cEditorProjectServices : public cModelProjectServices {
 public:
  void SetStageState(int bLoaded, const char* lpPath) override;
};
