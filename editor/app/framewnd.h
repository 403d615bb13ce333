// The editor's hidden main window: it owns the stage window, ends the program when it
// goes, hides and restores the editor's windows as one, and takes the game's reply.
#pragma once

#include <windows.h>

#include "common/win/window.h"

class cStageWnd;

class cFrameWnd : public WINDOW_CLASS {
 public:
  ~cFrameWnd() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCreate(WPARAM wParam, LPARAM lParam) override;

  void Setup(cWindowList* lpList);
  void CreateStageWnd();
  void RestoreWindows();
  void OnGameMessage(const COPYDATASTRUCT* lpData);
  void Rebuild(WPARAM wParam);
  // The stage window goes with its window (the program's end, a test's tidy-up).
  void DeleteStageWnd();

  cStageWnd* StageWnd() const { return m_pStageWnd; }

 private:
  void OnActivateApp(WPARAM wParam, LPARAM lParam);

  cStageWnd* m_pStageWnd = nullptr;
};

LRESULT CALLBACK FrameWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
