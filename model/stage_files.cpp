#include "model/stage_files.h"

#include <cstdio>
#include <string>

#include "common/files.h"
#include "common/hooks.h"
#include "common/paths.h"
#include "common/projectpath.h"
#include "common/report.h"
#include "common/safewrite.h"
#include "common/sjis.h"
#include "common/wintypes.h"
#include "model/project_paths.h"

namespace {
const char kWorkCopyMark[] = ".copy";

int DefaultWriter(cFieldRecord& rec, const char* lpPath) { return rec.Save(lpPath); }
STAGEFILEWRITER g_writer = DefaultWriter;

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
// on the disk before anything else is written (a copy takes its name only once it is there).
// 1 when it is.
int MakeWorkCopy(const char* lpPath, const char* lpCopy) {
  if (CopyNewFile(lpPath, lpCopy)) return 1;
  ReportF("stage file %s could not be copied to %s", lpPath, lpCopy);
  return 0;
}

void ShowRecoveryFailed(const char* lpPath) {
  cString text;
  ShowMessageBox(text.Format("破損ファイル %s の復旧に失敗しました！", lpPath), "ファイルの復旧", MB_OK);
}

// The folder part of a path, its final '\' kept.
std::string FolderOf(const std::string& path) {
  return path.substr(0, static_cast<size_t>(FileNameOf(path.c_str()) - path.c_str()));
}

// The copy of the previous file in the work folder, made and on the disk, with what a
// stopped save left in its way cleared first. 0 with lpUnmade naming the copy when it
// cannot be made.
int PrepareWorkCopy(const char* lpPath, const std::string& copy, std::string* lpUnmade) {
  int ok = ClearStaleCopy(copy.c_str(), lpPath);
  if (ok && !MakeFolder(FolderOf(copy).c_str())) {
    ReportF("the work folder %s could not be made", FolderOf(copy).c_str());
    ok = 0;
  }
  ok = ok && MakeWorkCopy(lpPath, copy.c_str());
  if (!ok && lpUnmade) *lpUnmade = copy;
  return ok;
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

int IsStageFileName(const char* lpPath) {
  const char* name = FileNameOf(lpPath);
  const char* dot = SjisFindLastChar(name, '.');
  if (!dot) return 0;
  static const char kExt[] = STAGE_EXTENSION "_";
  const std::string ext = dot + 1;
  if (ext.size() != sizeof kExt - 1 + 3) return 0;
  for (size_t i = 0; i < ext.size(); ++i) {
    const char c = ext[i];
    const char folded = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (i < sizeof kExt - 1 ? folded != kExt[i] : (c < '0' || c > '9')) return 0;
  }
  return 1;
}

cString StageWorkCopyPath(const char* lpPath, const char* lpRoot) {
  const cString path = NormaliseStagePath(lpPath);
  std::string below;
  if (ClassifyProjectPath(path.GetStr()) != PROJECT_PATH_INSIDE || !IsStageFileName(path.GetStr()) ||
      !PathBelow(path.GetStr(), "data", &below))
    return cString();
  // The name ends in a mark no stage file's name carries, so that a stage kept in the work
  // folder is never taken for a copy.
  return cString(JoinPath(lpRoot, (StageWorkFolder() + below + kWorkCopyMark).c_str()).c_str());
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
  if (DataReadVersion(fp) < STAGE_MARKER_CHECKED_SINCE) {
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
  const cString rel = NormaliseStagePath(lpPath);
  const cString path(JoinPath(lpRoot, rel.GetStr()).c_str());
  const cString copy = StageWorkCopyPath(rel.GetStr(), lpRoot);
  if (!PathExists(path.GetStr())) {
    // A save never leaves its stage missing: the user removed or renamed it, and a copy
    // of it is from an older save. It is never brought back under the name.
    if (copy.IsNotEmpty() && PathExists(copy.GetStr()))
      ReportF("stage file %s is missing; the copy %s of an earlier save is left as it is", path.GetStr(),
              copy.GetStr());
    return 1;
  }
  // A file too short for its version is damaged like one without its end marker.
  const eStageEnd end = CheckStageEnd(path.GetStr());
  if (end != STAGE_END_MISSING && end != STAGE_END_NO_VERSION) return 1;
  ReportF("stage file %s has no end marker", path.GetStr());
  if (copy.IsEmpty()) {
    // Only a stage file inside the project, below data\, has a copy of its own; anything
    // else is never written from the work folder.
    CheckProjectPath(rel.GetStr(), "stage file to restore");
    ReportF("stage file %s has no copy of its own in the work folder", path.GetStr());
    ShowRecoveryFailed(path.GetStr());
    return 0;
  }
  if (!IsFile(copy.GetStr())) {
    // Without a copy the damaged file is all there is: keep it.
    ReportF("no copy %s to restore it from", copy.GetStr());
    ShowRecoveryFailed(path.GetStr());
    return 0;
  }
  if (!IsWholeStage(CheckStageEnd(copy.GetStr()))) {
    ReportF("its copy %s is not whole either; both are left as they are", copy.GetStr());
    ShowRecoveryFailed(path.GetStr());
    return 0;
  }
  // The copy takes the name in one step: the name holds the damaged file or the whole
  // copy at every moment, and the copy is never lost on the way.
  const int moved = MoveFileReplacing(copy.GetStr(), path.GetStr());
  if (moved == MOVE_FAILED) {
    ReportMoveFailure(copy.GetStr(), path.GetStr());
    ShowRecoveryFailed(path.GetStr());
    return 0;
  }
  // Restored through a copy of it, the copy stays as a stale one: the next save clears it.
  if (moved == MOVE_SOURCE_LEFT) ReportF("the copy %s stays in the work folder until the next save", copy.GetStr());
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

namespace {
// How long a save of a stage waits for another program's save of the same stage to end.
const int kOtherSaveWaitMs = 10000;

// The save itself, the work copy (when copy is not empty) its own meanwhile.
int SaveStageHoldingItsCopy(cFieldRecord& rec, const cString& path, const std::string& copy, std::string* lpUnmade) {
  const bool bHadFile = PathExists(path.GetStr()) != 0;
  // Replaced, a file marked read-only would lose its mark: it is left as it is, as the
  // file layer leaves one it would replace.
  if (bHadFile && IsReadOnlyFile(path.GetStr())) return 0;
  // A stale copy goes before a stage of its name is made anew, so that it never stands
  // for the new stage.
  if (!copy.empty() && !bHadFile && !ClearStaleCopy(copy.c_str(), path.GetStr())) {
    if (lpUnmade) *lpUnmade = copy;
    return 0;
  }
  const bool bCopy = bHadFile && !copy.empty();
  if (bCopy && !PrepareWorkCopy(path.GetStr(), copy, lpUnmade)) return 0;
  cSaveFolder slot;
  int done = 0;
  if (slot.Begin(path.GetStr())) done = slot.Finish(g_writer(rec, slot.Fresh().c_str()));
  else if (lpUnmade) *lpUnmade = SaveFoldersOf(path.GetStr()).front();
  if (!done)
    ReportF("stage file %s could not be written; %s", path.GetStr(),
            bHadFile ? "the previous file is kept" : "no file of that name was made");
  // The copy goes once the stage's name holds a whole file again, the new one or the old.
  if (bCopy && !RemoveFile(copy.c_str())) {
    if (!done) {
      ReportF("its copy %s could not be removed", copy.c_str());
    } else {
      ReportF("copy %s of the previous stage file could not be removed", copy.c_str());
      ShowMessageBox("バックアップファイルの削除に失敗しました！", "エラー", MB_OK);
    }
  }
  return done;
}

}  // namespace

int SaveStageSafely(cFieldRecord& rec, const char* lpPath, std::string* lpUnmade) {
  if (lpUnmade) lpUnmade->clear();
  const cString path = NormaliseStagePath(lpPath);
  const std::string copy = StageWorkCopyPath(path.GetStr()).GetStr();
  // Saves of one stage (two editors on one project) follow one another, so that neither takes
  // the other's copy for a stale one nor finds its name taken. Without a work folder there is
  // no copy to share: a save that needs one is refused as it would be.
  cSaveFolder turn;
  if (!copy.empty() && MakeFolder(FolderOf(copy).c_str()) && !turn.BeginInTurn(copy.c_str(), kOtherSaveWaitMs)) {
    ReportF("stage file %s could not be written: its copy %s is another save's", path.GetStr(), copy.c_str());
    if (lpUnmade) *lpUnmade = copy;
    return 0;
  }
  const int done = SaveStageHoldingItsCopy(rec, path, copy, lpUnmade);
  turn.Finish(0);
  return done;
}
