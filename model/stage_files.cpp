#include "model/stage_files.h"

#include <cstdio>
#include <string>

#include "common/files.h"
#include "common/hooks.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/safewrite.h"
#include "common/sjis.h"
#include "common/wintypes.h"
#include "model/project_paths.h"

namespace {
int DefaultWriter(cFieldRecord& rec, const char* lpPath) { return rec.Save(lpPath); }
STAGEFILEWRITER g_writer = DefaultWriter;

const char* FileNamePart(const char* lpPath) {
  const char* a = SjisFindLastChar(lpPath, '\\');
  const char* b = SjisFindLastChar(lpPath, '/');
  const char* last = a > b ? a : b;
  return last ? last + 1 : lpPath;
}

void ReportMoveFailure(const char* lpFrom, const char* lpTo) {
  ReportF("stage file %s could not be moved to %s", lpFrom, lpTo);
}

// A file that a save or a restore may take as the stage: its end marker is there, or its
// version is too old to carry one.
bool IsWholeStage(eStageEnd end) { return end == STAGE_END_WHOLE || end == STAGE_END_OLD; }

// A copy kept under a name of its own ("<copy>.old", or "<copy>.oldN" when that is taken).
// 0 when it could not be moved.
int SetStaleCopyAside(const char* lpCopy, const char* lpWhy) {
  std::string kept;
  if (!MoveAsideToFreeName(lpCopy, ".old", kept)) {
    ReportF("stale copy %s %s and could not be moved aside", lpCopy, lpWhy);
    return 0;
  }
  ReportF("stale copy %s %s; it is kept as %s", lpCopy, lpWhy, kept.c_str());
  return 1;
}

// A copy in the work folder that a stopped save left makes way for this save's own. It is
// removed while the stage file is whole; beside a damaged stage file it may be the only
// whole stage of that name, and one marked read-only cannot be removed: those are kept
// aside. 0 when the way is not clear.
int ClearStaleCopy(const char* lpCopy, const char* lpPath) {
  if (!IsFile(lpCopy)) return 1;
  if (IsReadOnlyFile(lpCopy)) return SetStaleCopyAside(lpCopy, "is marked read-only");
  if (!IsWholeStage(CheckStageEnd(lpPath)) && IsWholeStage(CheckStageEnd(lpCopy)))
    return SetStaleCopyAside(lpCopy, "may be the only whole stage of its name");
  if (RemoveFile(lpCopy)) return 1;
  ReportF("stale copy %s could not be removed", lpCopy);
  return 0;
}

// The copy of the previous file that stands in the work folder while a save is under way,
// on the disk before anything else is written. 1 when it is.
int MakeWorkCopy(const char* lpPath, const char* lpCopy) {
  if (!ClearStaleCopy(lpCopy, lpPath)) return 0;
  if (!MakeFolder(StageWorkFolder()) || !CopyNewFile(lpPath, lpCopy)) {
    ReportF("stage file %s could not be copied to %s", lpPath, lpCopy);
    return 0;
  }
  if (FlushFile(lpCopy)) return 1;
  ReportF("the copy %s of stage file %s could not be put on the disk", lpCopy, lpPath);
  RemoveFile(lpCopy);
  return 0;
}

// The file a save writes the new bytes of a stage into beside it: the first free name of
// "<stage>.new", "<stage>.new2" ... "<stage>.new99", made here so that no file of the user's
// is written over, nor removed after a failure. "" when none could be made.
std::string MakeFreshStageFile(const char* lpPath) {
  for (int n = 1; n <= 99; ++n) {
    const std::string name = std::string(lpPath) + ".new" + (n == 1 ? "" : std::to_string(n));
    if (PathExists(name.c_str())) continue;
    FILE* fp = CreateNewFileAt(name.c_str());
    if (!fp) break;
    // Made and empty: the writer opens it by its name.
    std::fclose(fp);
    return name;
  }
  ReportF("no file beside stage file %s could be made for its new bytes", lpPath);
  return "";
}

// A file cut short is damaged; a missing one was lost by a save that was stopped.
const char* RecoveredKind(bool bMissing) { return bMissing ? "消失ファイル" : "破損ファイル"; }

void ShowRecoveryFailed(const char* lpPath, bool bMissing) {
  cString text;
  ShowMessageBox(text.Format("%s %s の復旧に失敗しました！", RecoveredKind(bMissing), lpPath), "ファイルの復旧", MB_OK);
}
}  // namespace

const char* StageWorkFolder() { return ProjectPaths[PP_WORK]; }

cString StageFileExtension() {
  cString s;
  s.Format("%s_%03d", STAGE_EXTENSION, nWriteVersion);
  return s;
}

cString NormaliseStagePath(const char* lpPath) {
  const char* p = lpPath ? lpPath : "";
  if (p[0] == '.' && (p[1] == '\\' || p[1] == '/')) p += 2;
  return cString(p);
}

cString StageWorkCopyPath(const char* lpPath, const char* lpRoot) {
  cString s;
  s.Format("%s%s", JoinPath(lpRoot, StageWorkFolder()).c_str(), FileNamePart(lpPath ? lpPath : ""));
  return s;
}

eStageEnd CheckStageEnd(const char* lpPath) {
  FILE* fp = OpenLoadFile(lpPath);
  if (!fp) return STAGE_END_UNOPENED;
  // A save cut off before its first bytes reached the disk leaves a file too
  // short for its version.
  if (DataReadFailed()) {
    CloseDataFile(fp);
    return STAGE_END_NO_VERSION;
  }
  if (nReadVersion < STAGE_MARKER_CHECKED_SINCE) {
    CloseDataFile(fp);
    return STAGE_END_OLD;
  }
  unsigned char tail[4] = {};
  int whole = std::fseek(fp, -4, SEEK_END) == 0 && std::fread(tail, 1, 4, fp) == 4;
  CloseDataFile(fp);
  uint32_t marker = tail[0] | tail[1] << 8 | tail[2] << 16 | static_cast<uint32_t>(tail[3]) << 24;
  return whole && marker == STAGE_END_MARKER ? STAGE_END_WHOLE : STAGE_END_MISSING;
}

int RecoverStageFile(const char* lpPath, const char* lpRoot) {
  const cString path(JoinPath(lpRoot, NormaliseStagePath(lpPath).GetStr()).c_str());
  const cString copy = StageWorkCopyPath(path.GetStr(), lpRoot);
  // A copy in the work folder means that a save of the file was stopped: a missing file
  // is restored from it as a damaged one is.
  const bool bMissing = !PathExists(path.GetStr());
  if (bMissing) {
    if (!IsFile(copy.GetStr())) return 1;
    ReportF("stage file %s is missing; a save of it was stopped", path.GetStr());
  } else {
    // A file too short for its version is damaged like one without its end marker.
    const eStageEnd end = CheckStageEnd(path.GetStr());
    if (end != STAGE_END_MISSING && end != STAGE_END_NO_VERSION) return 1;
    ReportF("stage file %s has no end marker", path.GetStr());
  }
  if (!IsFile(copy.GetStr())) {
    // Without a copy the damaged file is all there is: keep it.
    ReportF("no copy %s to restore it from", copy.GetStr());
    ShowRecoveryFailed(path.GetStr(), bMissing);
    return 0;
  }
  if (!IsWholeStage(CheckStageEnd(copy.GetStr()))) {
    ReportF("its copy %s is not whole either; both are left as they are", copy.GetStr());
    ShowRecoveryFailed(path.GetStr(), bMissing);
    return 0;
  }
  // The copy takes the name in one step: the name holds the damaged file (or none) or
  // the whole copy at every moment, and the copy is never lost on the way.
  if (!MoveFileReplacing(copy.GetStr(), path.GetStr())) {
    ReportMoveFailure(copy.GetStr(), path.GetStr());
    ShowRecoveryFailed(path.GetStr(), bMissing);
    return 0;
  }
  cString text;
  ShowMessageBox(text.Format("%s %s を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…",
                             RecoveredKind(bMissing), path.GetStr()),
                 "ファイルの復旧", MB_OK);
  return 1;
}

STAGEFILEWRITER SetStageFileWriter(STAGEFILEWRITER fn) {
  STAGEFILEWRITER old = g_writer;
  g_writer = fn ? fn : DefaultWriter;
  return old;
}

int SaveStageSafely(cFieldRecord& rec, const char* lpPath) {
  const cString path = NormaliseStagePath(lpPath);
  const cString copy = StageWorkCopyPath(path.GetStr());
  const bool bHadFile = PathExists(path.GetStr()) != 0;
  // Replaced, a file marked read-only would lose its mark: it is left as it is, as the
  // file layer leaves one it would replace.
  if (bHadFile && IsReadOnlyFile(path.GetStr())) return 0;
  if (bHadFile && !MakeWorkCopy(path.GetStr(), copy.GetStr())) return 0;
  // The new bytes whole on the disk beside the file, then in its place in one step: the
  // name holds the whole old file or the whole new one at every moment.
  const std::string fresh = MakeFreshStageFile(path.GetStr());
  if (!fresh.empty() && g_writer(rec, fresh.c_str()) && FlushFile(fresh.c_str()) &&
      MoveFileReplacing(fresh.c_str(), path.GetStr())) {
    if (bHadFile && !RemoveFile(copy.GetStr())) {
      ReportF("copy %s of the previous stage file could not be removed", copy.GetStr());
      ShowMessageBox("バックアップファイルの削除に失敗しました！", "エラー", MB_OK);
    }
    return 1;
  }
  if (!fresh.empty()) RemoveFile(fresh.c_str());
  if (bHadFile) {
    ReportF("stage file %s could not be written; the previous file is kept", path.GetStr());
    if (!RemoveFile(copy.GetStr())) ReportF("its copy %s could not be removed", copy.GetStr());
  } else {
    ReportF("stage file %s could not be written; no file of that name was made", path.GetStr());
  }
  return 0;
}
