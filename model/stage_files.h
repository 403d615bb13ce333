// Stage files on disk: numbered names, the work-folder copy that stands while a save
// is under way, and the recovery of a file that an interrupted save left cut short or
// missing. Paths here are project paths ('\' separators, relative to the project
// folder or under a root).
#pragma once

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
// The work-folder copy of a stage file: the work folder (under lpRoot) and
// the file's name.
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
// damaged one (or one too short to hold its version), or a missing one, from its
// whole copy in the work folder, which takes its name in one step; the box says which of
// the two it was ("破損ファイル" or "消失ファイル"). A relative lpPath
// and the work folder lie under lpRoot. 1 when the file is whole or was restored (or
// cannot be opened, or is missing with no copy: nothing to check), 0 when it is
// damaged or missing and stays so.
int RecoverStageFile(const char* lpPath, const char* lpRoot = "");

// Writes the record over lpPath so that the name holds the whole previous file or the
// whole new one at every moment: while the save is under way a copy of the previous
// file stands in the work folder (a stale copy there is replaced, or kept aside as
// "<copy>.old" when it is marked read-only or the file is damaged); the new bytes are
// written to a file made beside it under the first free name of "<lpPath>.new",
// "<lpPath>.new2" ... (a user's file of such a name is neither written over nor removed),
// put on the disk and take the name in one step; the copy is removed once they stand. A
// file marked read-only is left as it is. 1 on success; 0 when the file was left as it was.
int SaveStageSafely(cFieldRecord& rec, const char* lpPath);

// Test hook: the routine that writes the file (cFieldRecord::Save by default).
typedef int (*STAGEFILEWRITER)(cFieldRecord& rec, const char* lpPath);
STAGEFILEWRITER SetStageFileWriter(STAGEFILEWRITER fn);
