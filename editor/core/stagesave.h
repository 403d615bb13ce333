// The stage window's file commands: open a stage, save it in place or under
// a new name, load and save a stage palette, and the save prompt.
#pragma once

#include <string>

#include "common/cstring.h"
#include "common/hooks.h"

// One file dialog as a command asks for it.
struct FILEDIALOGSPEC {
  const char* lpFolder = "";  // initial folder
  const char* lpTitle = "";
  std::string strFilterCaption;
  std::string strPattern;  // the wildcard, such as "*.plt4"
  const char* lpDefExt = "";  // save dialogs only
};

// What the file commands need of the stage window.
class cStageFileUI {
 public:
  virtual ~cStageFileUI() = default;
  // path: the initial name in, the chosen file out. 0 when cancelled.
  virtual int OpenFileDialog(std::string& path, const FILEDIALOGSPEC& spec) = 0;
  virtual int SaveFileDialog(std::string& path, const FILEDIALOGSPEC& spec) = 0;
  // Reads the file lpPath into the current stage, which changes only when it was
  // read whole; the reader shows its own box.
  virtual int ReadStage(const char* lpPath) = 0;
  virtual void ShowProgress(const char* lpText, const char* lpCaption) {}
  virtual void CloseProgress() {}
  virtual void ResetUndo() {}
  virtual void AllocUndo() {}
  virtual void UpdateTitle() {}
  // The window the commands' questions and warnings belong to (the stage window): they
  // are its boxes, and it has the keyboard again when they go. Null: the main window.
  virtual BOXOWNER BoxOwner() { return nullptr; }
  // The project option for the older-version file of a stage saved anew:
  // 0 move it to data\stg4\old_ver\, 1 keep it, 2 delete it.
  virtual int OldStageFileRule() { return 0; }
};

// "data\stg4\old_ver\".
const char* OldStageFolder();
// "data\CommonPalette.cplt4".
const char* CommonPaletteFile();
// The common palette to its file; the modified flag is cleared when it was written,
// a failure is told (box and report line naming the file). 1 when written. bWithStage: the
// write that comes with a stage save or test play, skipped while the file was not read and
// the palette is unchanged.
int SaveCommonPaletteFile(int bWithStage = 0);

// Warns when no player is placed and goes on, keeps only the last player,
// then writes the stage over its file when the overwrite flag is set and the
// file carries the current extension (nothing when the stage is unmodified),
// else asks for a file (with overwrite, the current name under the current
// extension), saves there and deals with the older-version file as the
// project says. A failed write is reported, the stage stays modified and no
// file is moved. 1 when nothing is left to save.
int SaveStage(int bOverwrite, cStageFileUI& ui);
// What SaveStage came to: a failed write has been told already, a cancelled
// dialog has not.
enum { STAGESAVE_CANCELLED = 0, STAGESAVE_DONE = 1, STAGESAVE_FAILED = 2 };
int SaveStageResult(int bOverwrite, cStageFileUI& ui);
// The stage window's save commands: the common palette, then the stage (SaveStage),
// which goes on when the palette could not be written. 1 when both are saved.
int SaveStageCommand(int bOverwrite, cStageFileUI& ui);
// Asks to save a modified stage, then a modified common palette. 0 when the
// user cancels or a save asked for failed (the window stays open).
int ConfirmSave(cStageFileUI& ui);
// Asks to save first, then opens the chosen stage; a stage that cannot be
// read leaves the open one and its undo history as they were. 1 when the
// chosen stage is open (its history then freed).
int LoadStage(cStageFileUI& ui);
// A stage palette file into the current stage, which is then modified; a file
// that cannot be read changes nothing and is reported. 1 when it was read.
int LoadStagePalette(cStageFileUI& ui);
// The current stage's palettes to a file; 1 when written.
int SaveStagePalette(cStageFileUI& ui);
