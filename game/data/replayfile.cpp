#include "game/data/replayfile.h"

#include <memory>

#include "common/files.h"
#include "common/safewrite.h"
#include "model/record.h"

namespace {
int WriteReplay(FILE* fp, cReplayLog& log, cGameStage& stage, cGameStage& settings, cStoryData& story) {
  return stage.WriteWithSettings(fp, settings) && log.Write(fp) && story.Write(fp);
}
}  // namespace

int SaveReplayFile(cReplayLog& log, const char* lpPath, cGameStage& stage, cGameStage& settings, cStoryData& story) {
  if (!lpPath || !*lpPath) return 0;
  return WriteSafely(lpPath, [&](const char* lpFresh) {
    FILE* fp = OpenSaveFile(lpFresh);
    if (!fp) return 0;
    const int ok = WriteReplay(fp, log, stage, settings, story);
    return CloseDataFile(fp) && ok ? 1 : 0;
  });
}

namespace {
int ReadReplay(cReplayLog& log, const char* lpPath, cGameStage& stage, cGameStage& settings, cStoryData& story) {
  FILE* fp = OpenLoadFile(lpPath);
  if (!fp) return 0;
  auto fresh = std::make_unique<cGameStage>();
  cReplayLog freshLog;
  cStoryData freshStory(story);
  const bool bStory = static_cast<unsigned>(DataReadVersion(fp)) >= REPLAY_STORY_SINCE;
  int ok = fresh->Read(fp) && freshLog.Read(fp) && (!bStory || freshStory.Read(fp)) && !DataReadFailed();
  CloseDataFile(fp);
  if (!ok) return 0;
  stage.TakeFrom(*fresh);
  settings.CopySettings(stage);
  settings.ReleaseCells();
  log = freshLog;
  if (bStory) story = freshStory;
  return 1;
}
}  // namespace

int LoadReplayFile(cReplayLog& log, const char* lpPath, cGameStage& stage, cGameStage& settings, cStoryData& story) {
  if (!lpPath) return 0;
  // An empty path reads "err", as every data file's load does: no file of its own to clean after.
  if (!*lpPath) return ReadReplay(log, lpPath, stage, settings, story);
  auto read = [&](const char* lpFile) { return ReadReplay(log, lpFile, stage, settings, story); };
  if (read(lpPath)) {
    CleanStoppedSaves(lpPath);
    return 1;
  }
  // A read the close stopped says nothing of the file, nor of a new file a save left for it:
  // taken for one not whole, that would be removed.
  if (DataReadStopRequested()) return 0;
  return LoadFreshFile(lpPath, read);
}
