/*
 * Helpers for tests: temporary folders, whole-file reading and writing, recorders for boxes and
 * file steps, and time-limited waits and thread races. The recorders install plain functions as
 * hooks, which reach their data through globals in this file, so each kind is meant to be alive
 * once at a time. File steps can be refused, stopped or followed by a simulated power cut that
 * takes files back to their last flushed bytes.
 */
#include "tests/support/test_support.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <utility>

#include <sys/stat.h>
#include <time.h>

#include "common/files.h"
#include "common/hooks.h"
#include "common/report.h"

namespace fs = std::filesystem;

namespace testing_support {

namespace {
// State of ReportCapture, reset by its constructor; a way of -1 means no close has been asked for.
int g_closeCalls = 0;
int g_lastWay = -1;
std::vector<std::string> g_boxes;

void RecordClose(int nWay) {
  ++g_closeCalls;
  g_lastWay = nWay;
}
int RecordBox(const char* text, const char* caption, unsigned int) {
  g_boxes.push_back(std::string(caption) + "|" + text);
  return 1;
}
}  // namespace

// create_directory returns false for a folder that already exists, so another run's folder is
// never taken over; the loop then tries a new random name. After 100 failures the process aborts,
// as no test could go on without its folder.
TempDir::TempDir() {
  std::random_device rd;
  for (int i = 0; i < 100; ++i) {
    fs::path p = fs::temp_directory_path() / ("korvane_test_" + std::to_string(rd()));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
      m_path = p.string();
      return;
    }
  }
  std::abort();
}

// The error_code form keeps a failed removal from throwing out of the destructor.
TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(m_path, ec);
}

InTempFolder::InTempFolder() : m_old(fs::current_path().string()) { fs::current_path(m_dir.Path()); }

// Leaves the temporary folder before m_dir is destroyed, so that it is not the current folder
// while being removed.
InTempFolder::~InTempFolder() {
  std::error_code ec;
  fs::current_path(m_old, ec);
}

std::string TempDir::File(const std::string& name) const { return (fs::path(m_path) / name).string(); }

// Makes every folder that SaveFoldersOf names for this path exist already, with a foreign file in
// it. UnblockSavesOf removes these folders with all they hold.
void BlockSavesOf(const std::string& path) {
  for (const std::string& folder : SaveFoldersOf(path.c_str())) {
    fs::create_directories(HostPath(folder.c_str()));
    WriteFile(HostPath((folder + "\\theirs.txt").c_str()), "theirs");
  }
}

void UnblockSavesOf(const std::string& path) {
  for (const std::string& folder : SaveFoldersOf(path.c_str())) fs::remove_all(HostPath(folder.c_str()));
}

// A file that can't be opened gives an empty string, the same as an empty file. Binary mode keeps
// the bytes as stored.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Splits at \n and drops one \r before it: "a\r\n\r\nb" gives "a", "" and "b". A last line without
// \n is kept as it stands, and a closing \n adds no empty line.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::string all = ReadFile(path), cur;
  for (char c : all) {
    if (c == '\n') {
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

ReportCapture::ReportCapture() {
  InitReport(m_dir.File("Report.txt").c_str());
  g_closeCalls = 0;
  g_lastWay = -1;
  g_boxes.clear();
  SetCloseMainWindowHook(RecordClose);
  SetMessageBoxHook(RecordBox);
}

// Clears the hooks to null rather than to what was set before, and points the report away from its
// file while the temporary folder still exists.
ReportCapture::~ReportCapture() {
  SetCloseMainWindowHook(nullptr);
  SetMessageBoxHook(nullptr);
  InitReport("");
}

bool ReportCapture::HasLineContaining(const std::string& text) const {
  for (const auto& l : Lines())
    if (l.find(text) != std::string::npos) return true;
  return false;
}

int ReportCapture::CloseCalls() const { return g_closeCalls; }
int ReportCapture::LastCloseWay() const { return g_lastWay; }
const std::vector<std::string>& ReportCapture::Boxes() const { return g_boxes; }

// Expects an absolute path: "/tmp/a" becomes "Z:\tmp\a", Z: being the drive under which Wine shows
// the host's root.
std::string WinPath(const std::string& unixPath) {
  std::string s = "Z:" + unixPath;
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

namespace {
const void* g_lpOwnerWindow = nullptr;
std::string g_ownerName;
std::vector<std::string> g_ownedBoxes;
std::vector<int> g_ownedAnswers;

// Answers are used up in the order Answer queued them; once none are left, each box gets IDOK.
int NextOwnedAnswer() {
  if (g_ownedAnswers.empty()) return 1;  // IDOK
  const int n = g_ownedAnswers.front();
  g_ownedAnswers.erase(g_ownedAnswers.begin());
  return n;
}
int RecordOwnedBox(const char* lpText, const char* lpCaption, unsigned int) {
  const void* owner = GetBoxOwner();
  // The named window is compared first, so if it was given as null, a box without an owner gets
  // its name and not "main".
  const std::string who = owner == g_lpOwnerWindow ? g_ownerName : owner ? "other" : "main";
  g_ownedBoxes.push_back(who + "|" + lpCaption + "|" + lpText);
  return NextOwnedAnswer();
}
// Shares the list and the answers with RecordOwnedBox, so Boxes() shows both kinds in the order
// they appeared.
int RecordActiveBox(const char* lpText) {
  g_ownedBoxes.push_back(std::string("active|エラー|") + lpText);
  return NextOwnedAnswer();
}
}  // namespace

BoxOwners::BoxOwners(const void* lpWindow, const char* lpName) {
  g_lpOwnerWindow = lpWindow;
  g_ownerName = lpName;
  g_ownedBoxes.clear();
  g_ownedAnswers.clear();
  m_lpOldBox = reinterpret_cast<void*>(SetMessageBoxHook(RecordOwnedBox));
  m_lpOldError = reinterpret_cast<void*>(SetErrorBoxHook(RecordActiveBox));
}

BoxOwners::~BoxOwners() {
  SetMessageBoxHook(reinterpret_cast<MessageBoxHook>(m_lpOldBox));
  SetErrorBoxHook(reinterpret_cast<ErrorBoxHook>(m_lpOldError));
}

void BoxOwners::Answer(int nAnswer) { g_ownedAnswers.push_back(nAnswer); }

const std::vector<std::string>& BoxOwners::Boxes() const { return g_ownedBoxes; }

namespace {
FileSteps* g_lpFileSteps = nullptr;
}  // namespace

// Null records the steps and refuses none.
FileSteps::FileSteps(const char* lpFailStep)
    : FileSteps(lpFailStep ? std::vector<std::string>{lpFailStep} : std::vector<std::string>()) {}

FileSteps::FileSteps(std::vector<std::string> failSteps) : m_fail(std::move(failSteps)) {
  m_lpOld = reinterpret_cast<void*>(SetFileStepFault(Record));
  g_lpFileSteps = this;
}

FileSteps::~FileSteps() {
  SetFileStepFault(reinterpret_cast<FileStepFault>(m_lpOld));
  g_lpFileSteps = nullptr;
}

// A step is its kind, a space and the path. An entry in m_fail may be the kind alone, refusing
// every such step, or the full text, refusing it for one path. Reads are not noted but can still
// be refused.
int FileSteps::Record(const char* lpStep, const char* lpHostPath) {
  if (!g_lpFileSteps) return 0;
  const std::string step = std::string(lpStep) + " " + lpHostPath;
  if (std::string(lpStep) != "read") g_lpFileSteps->m_steps.push_back(step);
  for (const std::string& fail : g_lpFileSteps->m_fail)
    if (fail == lpStep || fail == step) return 1;
  return 0;
}

namespace {
FileStepScript* g_lpStepScript = nullptr;
}  // namespace

// The constructing thread becomes the owner, whose steps are the ones scripted. m_seen holds one
// counter per refusal.
FileStepScript::FileStepScript(size_t nStop, std::vector<Refusal> refuse, size_t nRefuseFrom)
    : m_owner(std::this_thread::get_id()),
      m_nStop(nStop),
      m_nRefuseFrom(nRefuseFrom),
      m_refuse(std::move(refuse)),
      m_seen(m_refuse.size(), 0) {
  m_lpOld = reinterpret_cast<void*>(SetFileStepFault(Hook));
  g_lpStepScript = this;
}

FileStepScript::~FileStepScript() {
  SetFileStepFault(reinterpret_cast<FileStepFault>(m_lpOld));
  g_lpStepScript = nullptr;
}

int FileStepScript::OtherSteps(const std::string& kind) {
  // Other threads count in Hook under the same lock. A kind not yet seen reads as 0.
  std::lock_guard<std::mutex> hold(m_otherLock);
  return m_others[kind];
}

int FileStepScript::Hook(const char* lpStep, const char* lpHostPath) {
  FileStepScript* s = g_lpStepScript;
  // Steps of other threads are only counted by kind and let through, so their timing can't shift
  // the owner's step numbers.
  if (s && std::this_thread::get_id() != s->m_owner) {
    std::lock_guard<std::mutex> hold(s->m_otherLock);
    ++s->m_others[lpStep];
    return 0;
  }
  if (s && !s->bReads && std::string(lpStep) == "read") return 0;
  return Step(std::string(lpStep) + " " + lpHostPath);
}

int FileStepScript::Step(const std::string& step) {
  FileStepScript* s = g_lpStepScript;
  if (!s) return 0;
  if (s->onStep) s->onStep(s->m_steps.size(), step);
  // Stop is thrown before the step is noted: with m_nStop 2, steps 0 and 1 pass, the third throws
  // and m_steps holds two.
  if (s->m_steps.size() == s->m_nStop) throw Stop{};
  s->m_steps.push_back(step);
  // The size now includes this step, so m_nRefuseFrom 2 refuses from index 2 onwards.
  int refused = s->m_steps.size() > s->m_nRefuseFrom ? 1 : 0;
  // A refusal with nTime 2 hits only the second occurrence of its step, one with 0 or less hits
  // each. A later match overrides an earlier answer, and also the refusal by number above.
  for (size_t i = 0; i < s->m_refuse.size(); ++i)
    if (s->m_refuse[i].strStep == step && (++s->m_seen[i] == s->m_refuse[i].nTime || s->m_refuse[i].nTime <= 0))
      refused = s->m_refuse[i].nAnswer;
  if (!refused && !s->m_strDisk.empty()) s->DiskStep(step);
  return refused;
}

namespace {
// A file's identity on this host: its inode, which a move keeps.
bool FileIdentity(const std::string& host, unsigned long long* lpId) {
  struct stat st;
  if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *lpId = static_cast<unsigned long long>(st.st_ino);
  return true;
}

// Every file below the folder, by identity, with its bytes.
std::map<unsigned long long, std::pair<std::string, std::string>> FilesBelow(const std::string& root) {
  std::map<unsigned long long, std::pair<std::string, std::string>> out;
  std::error_code ec;
  // An error ends the walk instead of throwing, leaving the files found so far.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    unsigned long long id;
    const std::string host = it->path().string();
    if (FileIdentity(host, &id)) out[id] = {host, ReadFile(host)};
  }
  return out;
}
}  // namespace

void FileStepScript::WatchDisk(const std::string& hostRoot) {
  // With m_strDisk left empty, Step never calls DiskStep.
  if (!kPowerCutPlayed) return;
  m_strDisk = hostRoot;
  m_onDisk.clear();
  // Whatever is there at the start counts as already flushed.
  for (const auto& f : FilesBelow(hostRoot)) m_onDisk[f.first] = f.second.second;
}

// What a step the script let go ahead does to the disk: a flush puts the file's bytes there;
// a file removed or replaced is gone, and its identity may be given to a new file.
void FileStepScript::DiskStep(const std::string& step) {
  // Cuts at the first space only, so a path containing spaces stays whole.
  const size_t space = step.find(' ');
  if (space == std::string::npos) return;
  const std::string kind = step.substr(0, space), host = step.substr(space + 1);
  unsigned long long id;
  if (!FileIdentity(host, &id)) return;
  if (kind == "flush") m_onDisk[id] = ReadFile(host);
  else if (kind == "remove" || kind == "replace") m_onDisk.erase(id);
}

void FileStepScript::DropUnflushed(bool bLoseNew) {
  ASSERT_TRUE(kPowerCutPlayed) << "a power cut is played on native hosts only";
  ASSERT_FALSE(m_strDisk.empty()) << "no disk watched";
  // Files keep their present names, since moves are followed by identity; only contents go back. A
  // file flushed as "ab" and since grown to "abcd" becomes "ab" again. One never flushed is
  // removed if bLoseNew is set, otherwise emptied.
  for (const auto& f : FilesBelow(m_strDisk)) {
    const auto was = m_onDisk.find(f.first);
    if (was == m_onDisk.end() && bLoseNew) {
      fs::remove(f.second.first);
      continue;
    }
    const std::string onDisk = was == m_onDisk.end() ? std::string() : was->second;
    if (f.second.second != onDisk) WriteFile(f.second.first, onDisk);
  }
}

::testing::AssertionResult WaitFailure(const cWaitLimit& limit, const WaitSeen& seen) {
  ::testing::AssertionResult failed = ::testing::AssertionFailure();
  failed << "not so after waiting " << limit.ElapsedMs() << " ms";
  if (seen) failed << "; last seen: " << seen();
  return failed;
}

::testing::AssertionResult WaitUntil(const std::function<bool()>& done, const WaitSeen& seen) {
  const cWaitLimit limit;
  for (;;) {
    // The condition is asked before the limit, so it is tried at least once, and once more after
    // the sleep that overran the limit.
    if (done()) return ::testing::AssertionSuccess();
    if (limit.Passed()) return WaitFailure(limit, seen);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Counts processor time of the calling thread only; time spent sleeping or blocked is not in it.
double ThreadCpuMs() {
  timespec t = {};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

void RunOrStopTests(const std::function<void()>& fn, const char* lpWhy) {
  std::atomic<bool> bDone{false};
  std::thread runner([&] {
    fn();
    bDone = true;
  });
  const cWaitLimit limit;
  while (!bDone && !limit.Passed()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // A hung thread can't be stopped, and joining it would hang too, so the whole process ends with
  // code 1. _Exit flushes no streams, hence the fflush before it.
  if (!bDone) {
    std::printf("FAILED: %s; the tests stop here\n", lpWhy);
    std::fflush(stdout);
    std::_Exit(1);
  }
  runner.join();
}

std::vector<int> RaceTwoSavers(int nSaves, const std::function<int(int, int)>& save, const std::function<void()>& look,
                               const char* lpWhy) {
  std::atomic<int> ready{0};
  std::atomic<bool> bDone{false};
  std::vector<int> saved(2, 0);
  // A gate for the two savers and the looker: each spins until all three have arrived, so that the
  // saves really overlap.
  auto together = [&ready] {
    ++ready;
    while (ready < 3) std::this_thread::yield();
  };
  // Each saver adds up its results in its own element, so the vector needs no lock.
  auto saver = [&](int who) {
    together();
    for (int n = 0; n < nSaves; ++n) saved[static_cast<size_t>(who)] += save(who, n);
  };
  RunOrStopTests(
      [&] {
        std::thread a(saver, 0), b(saver, 1);
        std::thread looker([&] {
          together();
          while (!bDone) look();
        });
        // The looker runs until bDone, so the savers are joined first and the flag set before the
        // looker is joined.
        a.join();
        b.join();
        bDone = true;
        looker.join();
      },
      lpWhy);
  return saved;
}

// This guard and the error log one below end by setting an empty path, not the former one, so an
// outer guard does not get its file back.
cReportInto::cReportInto(const std::string& path) : m_bOpened(InitReport(path.c_str()) != 0) {}
cReportInto::~cReportInto() { InitReport(""); }

cErrorLogInto::cErrorLogInto(const std::string& path) { InitErrorLog(1, path.c_str()); }
cErrorLogInto::~cErrorLogInto() { InitErrorLog(0, ""); }

}  // namespace testing_support
