// Stage files on disk: numbered names, the work-folder copy that stands while a save
// is under way, and the recovery of a file found cut short. Paths here are project paths ('\' separators, relative to the project
// folder or under a root).
#pragma once

#include <string>

#include "common/cstring.h"
#include "model/record.h"

#define STAGE_EXTENSION "stg4"

// The last four bytes of a stage file from version 173 on.
enum { STAGE_END_MARKER = 123456789, STAGE_MARKER_SINCE = 173, STAGE_MARKER_CHECKED_SINCE = 174 };

// The folder that holds the previous stage file while a save replaces it.
const char* StageWorkFolder();

// "stg4_543": the stage extension, an underscore and the writer's version.
cString StageFileExtension();

// A path as the stage functions use it: a leading ".\" dropped.
cString NormaliseStagePath(const char* lpPath);
// 1 when the file's name ends in the stage extension, an underscore and three digits.
int IsStageFileName(const char* lpPath);
// The copy a save keeps of a stage file while it replaces it: the stage's path below
// data\ under the work folder, its name marked as no stage's is (data\stg4\a.stg4_543 has
// data\work\stg4\a.stg4_543.copy), so two stages of one name never share one and a stage
// kept in the work folder is never one; the work folder lies under lpRoot. Empty for a
// path that has no such copy: not a stage file, not below data\, or not inside the project.
cString StageWorkCopyPath(const char* lpPath, const char* lpRoot = "");

// What the end of a stage file says about it.
enum eStageEnd {
  STAGE_END_UNOPENED = 0,  // the file cannot be opened
  STAGE_END_OLD,           // a version before the marker was checked
  STAGE_END_WHOLE,         // the marker is there
  STAGE_END_MISSING,       // version 174 or later without the marker
  STAGE_END_NO_VERSION     // too short to hold its version
};
eStageEnd CheckStageEnd(const char* lpPath);

// Checks the end marker of a stage file of version 174 or later and restores a
// damaged one (or one too short to hold its version) from its own whole copy in the work
// folder, which takes its name in one step ("破損ファイル %s を復旧しました！"). A missing
// file is never made from a copy: a save never leaves one missing, so a copy beside it is
// stale. A relative lpPath and the work folder lie under lpRoot. 1 when the file is whole
// or was restored (or cannot be opened, or is missing: nothing to check), 0 when it is
// damaged and stays so.
int RecoverStageFile(const char* lpPath, const char* lpRoot = "");

// Writes the record over lpPath so that the name holds the whole previous file or the
// whole new one at every moment: the new bytes are written as every file's are (cSaveFolder:
// in a folder of the save's own beside the stage, put on the disk, then in the stage's
// place in one step). For a stage file below data\ a copy of the previous file stands in
// the work folder while the save is under way (StageWorkCopyPath), on the disk before
// anything else is written; a stale copy there is cleared first (one that may be the only
// whole stage of its name is kept as "<copy>.old"). What a stopped save left beside the
// stage goes with the next save. Two saves of one stage at once (two editors) follow one
// another, the later waiting for the earlier to end (cSaveFolder::BeginInTurn on the copy's
// path). A file marked read-only is left as it is. 1 on success; 0
// when the file was left as it was, with lpUnmade (when given) set to the file of the work
// folder, or the save's folder, that could not be made, or left empty.
int SaveStageSafely(cFieldRecord& rec, const char* lpPath, std::string* lpUnmade = nullptr);

// Test hook: the routine that writes the file (cFieldRecord::Save by default).
typedef int (*STAGEFILEWRITER)(cFieldRecord& rec, const char* lpPath);
STAGEFILEWRITER SetStageFileWriter(STAGEFILEWRITER fn);
