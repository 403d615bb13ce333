#include "model/stage_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <direct.h>
#else
#include <sys/stat.h>
#endif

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

int RemoveFile(const char* lpPath) { return std::remove(HostPath(lpPath).c_str()) == 0; }

// The work folder exists afterwards.
int EnsureWorkFolder() {
  std::string folder = HostPath(StageWorkFolder());
  folder.pop_back();
#ifdef _WIN32
  return _mkdir(folder.c_str()) == 0 || errno == EEXIST;
#else
  return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
#endif
}

int CopyFileBytes(const std::string& from, const std::string& to) {
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return 0;
  FILE* out = std::fopen(to.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    return 0;
  }
  char buf[65536];
  int ok = 1;
  size_t n;
  while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, out) == n;
  if (std::ferror(in)) ok = 0;
  std::fclose(in);
  if (std::ferror(out)) ok = 0;
  if (std::fclose(out) != 0) ok = 0;
  if (!ok) std::remove(to.c_str());
  return ok;
}

void ReportMoveFailure(const char* lpFrom, const char* lpTo) {
  ReportF("stage file %s could not be moved to %s", lpFrom, lpTo);
}
}  // namespace

const char* StageWorkFolder() { return ProjectPaths[PP_WORK]; }

cString StageFileExtension() {
  cString s;
  s.Format("%s_%03d", STAGE_EXTENSION, nWriteVersion);
  return s;
}

bool StageFileExists(const char* lpPath) { return PathExists(lpPath) != 0; }

int MoveFileReplacing(const char* lpFrom, const char* lpTo) {
  std::string from = HostPath(lpFrom), to = HostPath(lpTo);
  if (!PathExists(lpFrom)) return 0;
  if (PathExists(lpTo) && std::remove(to.c_str()) != 0) return 0;
  if (std::rename(from.c_str(), to.c_str()) == 0) return 1;
  // Another drive: copy, then drop the source.
  if (!CopyFileBytes(from, to)) return 0;
  std::remove(from.c_str());
  return 1;
}

int FindNewestNumberedFile(cString& strOut, const char* lpPath, const char* lpExt) {
  std::string found;
  if (!FindNumberedFile(found, lpPath, lpExt)) return 0;
  strOut.Set(found.c_str());
  return 1;
}

int LoadNewest(cFieldRecord& rec, const char* lpPath, const char* lpExt) {
  cString path;
  if (!FindNewestNumberedFile(path, lpPath, lpExt)) return 0;
  return rec.Load(HostPath(path.GetStr()).c_str());
}

cString NormaliseStagePath(const char* lpPath) {
  const char* p = lpPath ? lpPath : "";
  if (p[0] == '.' && (p[1] == '\\' || p[1] == '/')) p += 2;
  return cString(p);
}

cString StageWorkCopyPath(const char* lpPath) {
  cString s;
  s.Format("%s%s", StageWorkFolder(), FileNamePart(lpPath ? lpPath : ""));
  return s;
}

int RecoverStageFile(const char* lpPath) {
  cString path = NormaliseStagePath(lpPath);
  FILE* fp = OpenLoadFile(HostPath(path.GetStr()).c_str());
  if (!fp) return 1;
  // A save cut off before its first bytes reached the disk leaves a file too
  // short for its version: damaged like one without its end marker.
  const bool bNoVersion = DataReadFailed() != 0;
  if (!bNoVersion && nReadVersion < STAGE_MARKER_CHECKED_SINCE) {
    CloseDataFile(fp);
    return 1;
  }
  unsigned char tail[4] = {};
  int whole = !bNoVersion && std::fseek(fp, -4, SEEK_END) == 0 && std::fread(tail, 1, 4, fp) == 4;
  CloseDataFile(fp);
  uint32_t marker = tail[0] | tail[1] << 8 | tail[2] << 16 | static_cast<uint32_t>(tail[3]) << 24;
  if (whole && marker == STAGE_END_MARKER) return 1;

  cString copy = StageWorkCopyPath(path.GetStr());
  cString text;
  ReportF("stage file %s has no end marker", path.GetStr());
  if (!StageFileExists(copy.GetStr())) {
    // Without a copy the damaged file is all there is: keep it.
    ReportF("no copy %s to restore it from", copy.GetStr());
    ShowMessageBox(text.Format("破損ファイル %s の復旧に失敗しました！", path.GetStr()), "ファイルの復旧", MB_OK);
    return 0;
  }
  if (!RemoveFile(path.GetStr())) {
    ShowMessageBox("破損ファイルの削除に失敗しました！", "ファイルの復旧", MB_OK);
    return 0;
  }
  if (!MoveFileReplacing(copy.GetStr(), path.GetStr())) {
    ReportMoveFailure(copy.GetStr(), path.GetStr());
    ShowMessageBox(text.Format("破損ファイル %s の復旧に失敗しました！", path.GetStr()), "ファイルの復旧", MB_OK);
    return 0;
  }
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
  cString path = NormaliseStagePath(lpPath);
  cString copy = StageWorkCopyPath(path.GetStr());
  bool bHadFile = StageFileExists(path.GetStr());
  if (bHadFile) {
    // A stale copy of an earlier interrupted save is replaced.
    if (!EnsureWorkFolder() || !MoveFileReplacing(path.GetStr(), copy.GetStr())) {
      ReportMoveFailure(path.GetStr(), copy.GetStr());
      return 0;
    }
  }
  if (g_writer(rec, HostPath(path.GetStr()).c_str())) {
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
