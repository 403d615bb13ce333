#include "model/stage_files.h"

#include <cstdio>
#include <string>

#include "common/files.h"
#include "common/hooks.h"
#include "common/paths.h"
#include "common/report.h"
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

// A copy an earlier save left in the work folder, marked read-only, would stop every
// later save of the stage: it is kept under a name of its own ("<copy>.old", or
// "<copy>.oldN" when that is taken). 0 when it could not be moved.
int SetStaleCopyAside(const char* lpCopy) {
  std::string kept;
  if (!MoveAsideToFreeName(lpCopy, ".old", kept)) {
    ReportF("stale copy %s is marked read-only and could not be moved aside", lpCopy);
    return 0;
  }
  ReportF("stale copy %s is marked read-only; it is kept as %s", lpCopy, kept.c_str());
  return 1;
}

void ShowRecoveryFailed(const char* lpPath) {
  cString text;
  ShowMessageBox(text.Format("破損ファイル %s の復旧に失敗しました！", lpPath), "ファイルの復旧", MB_OK);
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
  const eStageEnd end = CheckStageEnd(path.GetStr());
  // A file too short for its version is damaged like one without its end marker.
  if (end != STAGE_END_MISSING && end != STAGE_END_NO_VERSION) return 1;

  const cString copy = StageWorkCopyPath(path.GetStr(), lpRoot);
  ReportF("stage file %s has no end marker", path.GetStr());
  if (!IsFile(copy.GetStr())) {
    // Without a copy the damaged file is all there is: keep it.
    ReportF("no copy %s to restore it from", copy.GetStr());
    ShowRecoveryFailed(path.GetStr());
    return 0;
  }
  if (!RemoveFile(path.GetStr())) {
    ShowMessageBox("破損ファイルの削除に失敗しました！", "ファイルの復旧", MB_OK);
    return 0;
  }
  if (!MoveFileReplacing(copy.GetStr(), path.GetStr())) {
    ReportMoveFailure(copy.GetStr(), path.GetStr());
    ShowRecoveryFailed(path.GetStr());
    return 0;
  }
  cString text;
  ShowMessageBox(text.Format("破損ファイル %s を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…",
                             path.GetStr()),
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
  // Moved aside and made anew, a file marked read-only would lose its mark: it is left
  // as it is, as the file layer leaves one it would replace.
  if (bHadFile && IsReadOnlyFile(path.GetStr())) return 0;
  if (bHadFile) {
    // A stale copy of an earlier interrupted save is replaced; one marked read-only is
    // moved aside first.
    if (IsReadOnlyFile(copy.GetStr()) && !SetStaleCopyAside(copy.GetStr())) return 0;
    if (!MakeFolder(StageWorkFolder()) || !MoveFileReplacing(path.GetStr(), copy.GetStr())) {
      ReportMoveFailure(path.GetStr(), copy.GetStr());
      return 0;
    }
  }
  // The new file is on the disk before its copy goes: a power cut leaves the one or the other.
  if (g_writer(rec, path.GetStr()) && FlushFile(path.GetStr())) {
    if (bHadFile && !RemoveFile(copy.GetStr()))
      ShowMessageBox("バックアップファイルの削除に失敗しました！", "エラー", MB_OK);
    return 1;
  }
  ReportF("stage file %s could not be written; the previous file is kept", path.GetStr());
  RemoveFile(path.GetStr());
  if (bHadFile && !MoveFileReplacing(copy.GetStr(), path.GetStr())) {
    ReportMoveFailure(copy.GetStr(), path.GetStr());
    ReportF("the previous stage file stays in %s", copy.GetStr());
  }
  return 0;
}
