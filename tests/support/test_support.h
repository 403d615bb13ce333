// Helpers shared by the tests: a scratch folder, a report file and hook recorders.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const;

 private:
  std::string m_path;
};

// A fresh temp folder made the current folder; the previous one is restored
// before the folder is removed.
class InTempFolder {
 public:
  InTempFolder();
  ~InTempFolder();
  const std::string& Path() const { return m_dir.Path(); }
  std::string File(const std::string& name) const { return m_dir.File(name); }

 private:
  TempDir m_dir;
  std::string m_old;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// The file's lines without their line ends (CR LF or LF).
std::vector<std::string> ReadLines(const std::string& path);

// Starts a fresh report file in a temp folder for the test's lifetime and
// records the close-main-window and message-box hooks.
class ReportCapture {
 public:
  ReportCapture();
  ~ReportCapture();
  std::vector<std::string> Lines() const { return ReadLines(m_dir.File("Report.txt")); }
  bool HasLineContaining(const std::string& text) const;
  int CloseCalls() const;
  int LastCloseWay() const;
  const std::vector<std::string>& Boxes() const;

 private:
  TempDir m_dir;
};

// The file layer's steps while it lives, each as "<step> <host path>" ("flush ...",
// "replace ...", "copy ...", "remove ..."); a step named lpFailStep ("flush"), or that
// step on one file ("replace <host path>"), fails as the system would; so does each of
// failSteps. The hook before it comes back when it goes.
class FileSteps {
 public:
  explicit FileSteps(const char* lpFailStep = nullptr);
  explicit FileSteps(std::vector<std::string> failSteps);
  ~FileSteps();
  const std::vector<std::string>& Steps() const { return m_steps; }

 private:
  static int Record(const char* lpStep, const char* lpHostPath);
  std::vector<std::string> m_steps;
  std::vector<std::string> m_fail;
  void* m_lpOld;
};

// Runs fn on a thread of its own. When it has not returned within nMs (a lock left
// taken, say), every later test would wait for ever too: the test program then ends
// at once, failed, with lpWhy.
void RunOrStopTests(const std::function<void()>& fn, int nMs, const char* lpWhy);

// A host path as a program under Wine names it: drive Z: is the host's root.
std::string WinPath(const std::string& unixPath);

}  // namespace testing_support
