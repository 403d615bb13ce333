/*
 * Holds the one edited stage and, apart from it, the record of its file; the setters change only
 * that record.
 */
#include "editor/core/currentstage.h"

namespace {
STAGESTATE g_state;
}

cEdStage& GetCurrentStage() {
  static cEdStage* stage = [] {
    static cEdStage s;
    // Runs once, on the first call, so the palettes are registered before a caller gets the stage.
    SetStagePalette(s.PaletteVectors());
    return &s;
  }();
  return *stage;
}

const STAGESTATE& GetStageState() { return g_state; }

void SetNoStage() { g_state = STAGESTATE(); }

void SetStageFile(const char* lpPath, int bNumbered) {
  g_state.strStagePath.Set(lpPath ? lpPath : "");
  g_state.bNumbered = bNumbered;
  g_state.bStageLoaded = 1;
}

void SetNewStage() {
  g_state = STAGESTATE();
  g_state.bStageLoaded = 1;
}
