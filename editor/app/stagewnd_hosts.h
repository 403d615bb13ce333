// What the stage window gives the editing rules: the mouse tools' host, the file
// commands' dialogs and reader, and test play's program services.
#pragma once

#include "editor/app/stagewnd.h"
#include "editor/core/maptools.h"
#include "editor/core/stagesave.h"
#include "editor/core/testplay.h"

// Passes the mouse tools' requests to the stage window or to the editor's global functions, and
// keeps no state of its own.
class cStageWnd::cToolHost : public cMapToolHost {
 public:
  explicit cToolHost(cStageWnd& wnd) : m_wnd(wnd) {}
  int IsShiftDown() override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void RepaintPalettes() override;
  void FocusStageWindow() override;
  void OpenCellEditor(int nLayer) override;
  void OutOfMemory() override;

 private:
  // A plain reference: the window owns its hosts, so they must not be used after it is gone.
  cStageWnd& m_wnd;
};

// Loading, saving and the question about unsaved changes all run through this one object, and so
// does the save that test play makes.
class cStageWnd::cFileUI : public cStageFileUI {
 public:
  explicit cFileUI(cStageWnd& wnd) : m_wnd(wnd) {}
  int OpenFileDialog(std::string& path, const FILEDIALOGSPEC& spec) override;
  int SaveFileDialog(std::string& path, const FILEDIALOGSPEC& spec) override;
  int ReadStage(const char* lpPath) override;
  void ShowProgress(const char* lpText, const char* lpCaption) override;
  void CloseProgress() override;
  void ResetUndo() override;
  void AllocUndo() override;
  void UpdateTitle() override;
  int OldStageFileRule() override;
  // Asked for at each box, since the host can be built before the window has a handle.
  BOXOWNER BoxOwner() override { return m_wnd.GetHwnd(); }

 private:
  cStageWnd& m_wnd;
};

// Gathers the files, clock, saving and process start that test play needs, so that its rules make
// no system calls for them.
class cStageWnd::cGameHost : public cTestPlayHost {
 public:
  explicit cGameHost(cStageWnd& wnd) : m_wnd(wnd) {}
  int FindFiles(const char* lpPattern, std::vector<std::string>& names) override;
  int ReadStringBlock(const char* lpProgram, int nBlock, std::string& bytes) override;
  int FileExists(const char* lpPath) override;
  uint32_t Now() override;
  int SaveStage() override;
  int SaveCommonPalette() override;
  void ResetUndo() override;
  void AllocUndo() override;
  int StartProgram(const char* lpProgram, const char* lpParameters) override;
  void Deactivate() override;
  BOXOWNER BoxOwner() override { return m_wnd.GetHwnd(); }

 private:
  cStageWnd& m_wnd;
};

// The file dialogs the stage window's commands show; tests put answers in their place.
typedef int (*STAGEFILEDIALOG)(HWND hOwner, int bSave, std::string& path, const FILEDIALOGSPEC& spec);
// Returns the dialog used until now, so that a test can put it back.
STAGEFILEDIALOG SetStageFileDialog(STAGEFILEDIALOG fn);
