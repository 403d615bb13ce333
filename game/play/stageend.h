// The stage end state's frame: caption, results, ranking and carry-over.
#pragma once

class cStageScene;

void StageEnd(cStageScene& scene);
