/*
 * Records each replay request by name and answers both with the recorder's preset nReplayAnswer,
 * opening no dialog.
 */
#include "game/seam/replayrequest.h"

#include "game/seam/null/recorder.h"

using namespace nullplatform;

int RequestOpenReplay() {
  RecordCall("RequestOpenReplay()");
  return Recorder().nReplayAnswer;
}

int RequestSaveReplay(int nSlot) {
  RecordCall("RequestSaveReplay(%d)", nSlot);
  return Recorder().nReplayAnswer;
}
