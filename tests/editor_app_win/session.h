// The editor started for real on a copy of the sample project in a fresh current
// folder, and taken down again; boxes answered from a script.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace editor_test {

using testing_support::WinPath;
std::string SampleDir();
std::string GameExe();
std::string EditorExe();

// Boxes go to a recorder that answers from a queue (IDOK once it is empty).
class cBoxScript {
 public:
  cBoxScript();
  ~cBoxScript();
  void Answer(int nAnswer) { s_answers.push_back(nAnswer); }
  const std::vector<std::string>& Boxes() const { return s_boxes; }
  bool Shown(const std::string& textPart) const;

 private:
  static int Record(const char* lpText, const char* lpCaption, unsigned int uType);
  static std::deque<int> s_answers;
  static std::vector<std::string> s_boxes;
  void* m_lpOld;
};

// For the scope, boxes go through the program's own hook (user32's box, owned as the
// editor asks) instead of the recorder's; the error box keeps its way.
class cProgramBoxes {
 public:
  cProgramBoxes();
  ~cProgramBoxes();
  cProgramBoxes(const cProgramBoxes&) = delete;
  cProgramBoxes& operator=(const cProgramBoxes&) = delete;

 private:
  void* m_lpOld;
};

// A copy of the sample project as the current folder.
class cProjectFolder {
 public:
  explicit cProjectFolder(bool bSample = true);
  ~cProjectFolder();
  const std::string& Path() const { return m_dir.Path(); }
  std::string File(const std::string& name) const { return m_dir.File(name); }
  // The stage the next start opens.
  void RememberStage(const char* lpPath);

 private:
  testing_support::TempDir m_dir;
  std::string m_old;
};

// Whatever the editor's start-up made is taken down: its windows, its quit message.
void TakeDownEditor();

// What is queued (500 messages at most) as the editor's loop takes it: the window list
// first, so a sheet that has ended is found and deleted.
void PumpEditor();

// Closes the sheet, with a message queued for the loop to find it ended by.
void CloseSheet(HWND hSheet, const std::function<void(HWND)>& close);

}  // namespace editor_test
