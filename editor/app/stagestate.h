// The stage editing state of the editor: which stage file is open.
#pragma once

#include "common/cstring.h"

// The current stage file; empty while the open stage has no file yet.
extern cString strStagePath;
// A stage is open (loaded or newly made).
extern int bStageLoaded;
