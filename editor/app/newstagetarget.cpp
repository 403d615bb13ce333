/*
 * Carries out the new-stage dialog's steps on the stage document and the configuration. Templates
 * load straight into the stage, while a palette file is first read into a separate document,
 * m_paletteFile, and swapped in by ApplyPalette. m_bPaletteFileRead ties those two steps together:
 * it says that a palette read aside is waiting to be used.
 */
#include "editor/app/newstagetarget.h"

#include <string>

#include "common/paths.h"
#include "common/safewrite.h"
#include "common/win/filedlg.h"
#include "editor/app/stagehooks.h"
#include "editor/core/currentstage.h"
#include "editor/core/stageload.h"
#include "editor/core/writefailure.h"
#include "model/palette_common.h"
#include "model/placeable_inherit.h"
#include "model/stage_files.h"

namespace {
// Every entry of the common palette's vector, entry 0 as new and the others
// linked back to their common entry with the defaults for new stage-palette data.
template <class T>
void CopyCommon(cCheckedVector<T>& to, const cCheckedVector<T>& from, int nSource, const cFlagList& flags) {
  to = from;
  if (to.empty()) return;
  // Entry 0 gets no link. The others link to the common entry of the same number, so stage entry 5
  // inherits from common entry 5.
  to[0] = T();
  for (int i = 1; i < to.Size(); ++i) SetInherit(&to[i], T::KIND, nSource, static_cast<int16_t>(i), flags);
}

// The open dialog, its choice made relative to the current folder.
int Browse(cString* lpPath, const char* lpFolder, const char* lpTitle, const char* lpFilter, const char* lpDefExt) {
  char buffer[MAX_PATH];
  // On a cancelled dialog, as on a path that cannot be made relative, *lpPath keeps its value.
  if (!OpenFileDialog(GetActiveWindow(), buffer, MAX_PATH, lpFolder, lpTitle, lpFilter, lpDefExt, 0, nullptr)) return 0;
  std::string path = buffer;
  // A file on another drive has no relative path: nothing is taken.
  if (!MakeRelativePath(path)) return 0;
  lpPath->Set(path.c_str());
  return 1;
}

// Pairs of label and pattern, each ended by a null; the literal's own terminator adds the second
// null that closes the list.
const char STAGE_FILTER[] = "StageFile ( *.stg4_* )\0*.stg4_*\0";
const char PALETTE_FILTER[] = "PaletteFile ( *.plt4 )\0*.plt4\0";
}  // namespace

// The result points into cfg, which must outlive the dialog using it.
NEWSTAGECHOICES NewStageChoices(cEdEditConfig& cfg) {
  return {&cfg.m_strNewStageBase, &cfg.m_nNewStagePalette, &cfg.m_strNewStagePaletteFile};
}

cEditorNewStage::cEditorNewStage(cEdStage& stage, cEdEditConfig& cfg, const char* lpConfigPath,
                                 const cEdPrjOption& option)
    : m_stage(stage), m_cfg(cfg), m_strConfigPath(lpConfigPath), m_option(option) {}

int cEditorNewStage::IsStageOpen() { return GetStageState().bStageLoaded; }

// The leading :: reaches the global function; without it the method would call itself without end.
void cEditorNewStage::ShowProgress(const char* lpText, const char* lpCaption) { ::ShowProgress(lpText, lpCaption); }

void cEditorNewStage::CloseProgress() { ::CloseProgress(); }

void cEditorNewStage::ResetUndo() { ResetUndoHistory(); }

int cEditorNewStage::LoadTemplate(const char* lpPath) {
  cString path;
  // Fails both when no numbered file is found and when the one found does not load.
  if (!FindNumberedFile(path, lpPath, STAGE_EXTENSION)) return 0;
  return LoadStageInto(m_stage, path.GetStr());
}

void cEditorNewStage::InitDefault() {
  m_stage.Init();
  m_stage.Adjust();
}

int cEditorNewStage::ApplyPalette(int nSource, const char* lpPaletteFile) {
  switch (nSource) {
    case NEWSTAGE_PALETTE_EMPTY:
      m_stage.m_vPalBlocks.Reset(1);
      m_stage.m_vPalCharas.Reset(1);
      m_stage.m_vPalItems.Reset(1);
      return 1;
    case NEWSTAGE_PALETTE_COMMON: {
      cEdCommonPalette& common = GetCommonPalette();
      // The scope object lives until the return and so covers all three copies.
      cStagePaletteScope scope(m_stage);
      CopyCommon(m_stage.m_vPalBlocks, common.m_vBlocks, m_option.m_nSrcNewBlock, m_option.m_bbNewBlock);
      CopyCommon(m_stage.m_vPalCharas, common.m_vCharas, m_option.m_nSrcNewChara, m_option.m_bbNewChara);
      CopyCommon(m_stage.m_vPalItems, common.m_vItems, m_option.m_nSrcNewItem, m_option.m_bbNewItem);
      return 1;
    }
    case NEWSTAGE_PALETTE_FILE:
      // Normally the dialog has already had the file read; otherwise it is read here, before the
      // stage is touched. The flag is cleared because the swaps leave the stage's old palettes in
      // m_paletteFile, and a second call must not take those for the file's.
      if (!m_bPaletteFileRead && !ReadPaletteFile(lpPaletteFile)) return 0;
      m_bPaletteFileRead = 0;
      m_stage.m_vPalBlocks.swap(m_paletteFile.m_vPalBlocks);
      m_stage.m_vPalCharas.swap(m_paletteFile.m_vPalCharas);
      m_stage.m_vPalItems.swap(m_paletteFile.m_vPalItems);
      // The links are refreshed after the swaps, so that they are worked out against the new
      // palettes.
      m_stage.RefreshStageBlockLinks();
      m_stage.RefreshStageCharaLinks();
      m_stage.RefreshStageItemLinks();
      return 1;
  }
  // Source 0 and unknown numbers change nothing and count as success.
  return 1;
}

int cEditorNewStage::ReadPaletteFile(const char* lpPaletteFile) {
  // A failed read clears the flag too, so a palette read earlier is not applied in its place.
  m_bPaletteFileRead = m_paletteFile.ReadPaletteFile(lpPaletteFile);
  return m_bPaletteFileRead;
}

void cEditorNewStage::Adjust() { m_stage.Adjust(); }

// The stage is marked new before the configuration is saved, and the outcome of the save does not
// undo it.
void cEditorNewStage::Finish() {
  SetNewStage();
  SaveSettingsOrTell(m_cfg, m_strConfigPath.GetStr());
}

int cEditorNewStage::BrowseTemplate(cString* lpPath) {
  // No default extension is given, as the pattern ends in a wildcard.
  return Browse(lpPath, "data\\stg4\\", "ステージの選択", STAGE_FILTER, nullptr);
}

int cEditorNewStage::BrowsePaletteFile(cString* lpPath) {
  return Browse(lpPath, "data\\plt4\\", "ステージパレットの選択", PALETTE_FILTER, STAGE_PALETTE_EXTENSION);
}
