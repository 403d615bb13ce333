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
#include "common/report.h"
#include "common/sjis.h"
#include "common/wintypes.h"

namespace {
#ifdef _WIN32
const char kSep = '\\';
const char* const kWorkFolder = "data\\work\\";
#else
const char kSep = '/';
const char* const kWorkFolder = "data/work/";
#endif

int DefaultWriter(cFieldRecord& rec, const char* lpPath) { return rec.Save(lpPath); }
STAGEFILEWRITER g_writer = DefaultWriter;

const char* FileNamePart(const char* lpPath) {
  const char* a = SjisFindLastChar(lpPath, '\\');
  const char* b = SjisFindLastChar(lpPath, '/');
  const char* last = a > b ? a : b;
  return last ? last + 1 : lpPath;
}

int MakeFolder(const char* lpPath) {
#ifdef _WIN32
  return _mkdir(lpPath) == 0 || errno == EEXIST;
#else
  return mkdir(lpPath, 0777) == 0 || errno == EEXIST;
#endif
}

// The work folder without its trailing separator exists afterwards.
int EnsureWorkFolder() {
  cString folder(kWorkFolder);
  folder.Raw().pop_back();
  return MakeFolder(folder.GetStr());
}

int CopyFileBytes(const char* lpFrom, const char* lpTo) {
  FILE* in = std::fopen(lpFrom, "rb");
  if (!in) return 0;
  FILE* out = std::fopen(lpTo, "wb");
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
  if (!ok) std::remove(lpTo);
  return ok;
}

void ReportMoveFailure(const char* lpFrom, const char* lpTo) {
  ReportF("stage file %s could not be moved to %s", lpFrom, lpTo);
}
}  // namespace

const char* StageWorkFolder() { return kWorkFolder; }

cString StageFileExtension() {
  cString s;
  s.Format("%s_%03d", STAGE_EXTENSION, nWriteVersion);
  return s;
}

bool StageFileExists(const char* lpPath) {
  FILE* fp = std::fopen(lpPath, "rb");
  if (!fp) return false;
  std::fclose(fp);
  return true;
}

int MoveFileReplacing(const char* lpFrom, const char* lpTo) {
  if (!StageFileExists(lpFrom)) return 0;
  if (StageFileExists(lpTo) && std::remove(lpTo) != 0) return 0;
  if (std::rename(lpFrom, lpTo) == 0) return 1;
  // Another drive: copy, then drop the source.
  if (!CopyFileBytes(lpFrom, lpTo)) return 0;
  std::remove(lpFrom);
  return 1;
}

int FindNewestNumberedFile(cString& strOut, const char* lpPath, const char* lpExt) {
  std::string base = lpPath ? lpPath : "";
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && lpExt) base = base.substr(0, dot + 1) + lpExt;
  for (int n = 999; n >= 0; --n) {
    cString name;
    name.Format("%s_%d%d%d", base.c_str(), n / 100, n / 10 % 10, n % 10);
    if (StageFileExists(name.GetStr())) {
      strOut = name;
      return 1;
    }
  }
  return 0;
}

int LoadNewest(cFieldRecord& rec, const char* lpPath, const char* lpExt) {
  cString path;
  if (!FindNewestNumberedFile(path, lpPath, lpExt)) return 0;
  return rec.Load(path.GetStr());
}

cString NormaliseStagePath(const char* lpPath) {
  const char* p = lpPath ? lpPath : "";
  if (p[0] == '.' && (p[1] == '\\' || p[1] == '/')) p += 2;
  return cString(p);
}

cString StageWorkCopyPath(const char* lpPath) {
  cString s;
  s.Format("%s%s", kWorkFolder, FileNamePart(lpPath ? lpPath : ""));
  return s;
}

int RecoverStageFile(const char* lpPath) {
  cString path = NormaliseStagePath(lpPath);
  FILE* fp = OpenLoadFile(path.GetStr());
  if (!fp) return 1;
  if (nReadVersion < STAGE_MARKER_CHECKED_SINCE) {
    CloseDataFile(fp);
    return 1;
  }
  unsigned char tail[4] = {};
  int whole = std::fseek(fp, -4, SEEK_END) == 0 && std::fread(tail, 1, 4, fp) == 4;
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
  if (std::remove(path.GetStr()) != 0) {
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
  if (g_writer(rec, path.GetStr())) {
    if (bHadFile && std::remove(copy.GetStr()) != 0)
      ShowMessageBox("バックアップファイルの削除に失敗しました！", "エラー", MB_OK);
    return 1;
  }
  ReportF("stage file %s could not be written; the previous file is kept", path.GetStr());
  std::remove(path.GetStr());
  if (bHadFile && !MoveFileReplacing(copy.GetStr(), path.GetStr())) {
    ReportMoveFailure(copy.GetStr(), path.GetStr());
    ReportF("the previous stage file stays in %s", copy.GetStr());
  }
  return 0;
}
