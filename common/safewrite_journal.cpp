#include "common/safewrite_journal.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/bmpfile.h"
#include "common/files.h"
#include "common/report.h"
#include "common/sjis.h"

namespace {

// A text file of CR LF lines: the head, one line per step (the name, and the size and hash
// of the bytes its file is to hold), and an end line that counts the steps and sums every
// byte before it, so a record cut anywhere is known. Names are Shift-JIS, whose bytes never
// stand for a tab, a CR or an LF.
const char kJournalHead[] = "commit record 3";
const char kLineEnd[] = "\r\n";

uint32_t JournalSum(const std::string& bytes) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  return h;
}

std::string EndLine(size_t nSteps, const std::string& before) {
  char buf[64];
  FormatBounded(buf, sizeof buf, "end\t%lu\t%08lx", static_cast<unsigned long>(nSteps),
                static_cast<unsigned long>(JournalSum(before)));
  return buf;
}

// The tab-separated fields of a line.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
    out.push_back(line.substr(from, tab - from));
  out.push_back(line.substr(from));
  return out;
}

// 1 when text is not empty and each of its bytes is one of lpBytes.
bool AllOf(const std::string& text, const char* lpBytes) {
  return !text.empty() && text.find_first_not_of(lpBytes) == std::string::npos;
}

// A name of a file in one folder: a separator (not a trail byte 0x5C), a drive or a dot
// name would lead a step elsewhere.
bool IsNameAlone(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char* p = name.c_str(); *p; p = SjisNext(p))
    if (*p == '\\' || *p == '/' || *p == ':') return false;
  return true;
}

// The steps of a whole record's text; false when it is not whole.
bool ParseJournal(const std::string& text, std::vector<JOURNALSTEP>* lpSteps) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t end; (end = text.find(kLineEnd, from)) != std::string::npos; from = end + 2)
    lines.push_back(text.substr(from, end - from));
  // Nothing may follow the last line end, and the end line is the last line.
  if (from != text.size() || lines.size() < 2 || lines.front() != kJournalHead) return false;
  const std::string& last = lines.back();
  const std::string before = text.substr(0, text.size() - last.size() - 2);
  if (last != EndLine(lines.size() - 2, before)) return false;
  std::vector<JOURNALSTEP> steps;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::vector<std::string> f = Fields(lines[i]);
    if (f.size() != 4 || f[0] != "move" || !IsNameAlone(f[1])) return false;
    JOURNALSTEP s{f[1], true, 0, 0};
    // Digits only, as written: the library would also take a sign or leading blanks.
    if (!AllOf(f[2], "0123456789") || f[2].size() > 20 || f[3].size() != 16 || !AllOf(f[3], "0123456789abcdef"))
      return false;
    s.nSize = std::strtoull(f[2].c_str(), nullptr, 10);
    s.nHash = std::strtoull(f[3].c_str(), nullptr, 16);
    if (s.nSize == ULLONG_MAX) return false;
    steps.push_back(s);
  }
  *lpSteps = steps;
  return true;
}

// What a file holds of a step's recorded bytes.
enum eHolds { HOLDS_NOT = 0, HOLDS_THEM, HOLDS_UNREAD };
int Holds(const std::string& path, const JOURNALSTEP& step);

}  // namespace

uint64_t JournalHash(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a, 64 bits
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

int WriteJournal(const char* lpFolder, const char* lpRecord, const std::vector<JOURNALSTEP>& steps) {
  std::string text = std::string(kJournalHead) + kLineEnd;
  for (JOURNALSTEP s : steps) {
    if (!IsNameAlone(s.strName)) return JOURNAL_NOT_WRITTEN;
    if (!s.bRecorded) {
      std::string bytes;
      if (!ReadWholeFile(JoinPath(lpFolder, s.strName.c_str()).c_str(), &bytes)) return JOURNAL_NOT_WRITTEN;
      s.nSize = bytes.size();
      s.nHash = JournalHash(bytes);
    }
    char record[64];
    std::snprintf(record, sizeof record, "\t%llu\t%016llx", static_cast<unsigned long long>(s.nSize),
                  static_cast<unsigned long long>(s.nHash));
    text += "move\t" + s.strName + record + kLineEnd;
  }
  text += EndLine(steps.size(), text) + kLineEnd;
  const std::string path = JoinPath(lpFolder, lpRecord);
  FILE* fp = CreateNewFileAt(path.c_str());
  if (!fp) return JOURNAL_NOT_WRITTEN;
  const bool bWritten = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
  if (std::fclose(fp) == 0 && bWritten && FlushFile(path.c_str())) return JOURNAL_ON_DISK;
  return RemoveFile(path.c_str()) ? JOURNAL_NOT_WRITTEN : JOURNAL_LEFT;
}

int ReadJournal(const char* lpFolder, const char* lpRecord, std::vector<JOURNALSTEP>* lpSteps) {
  const std::string path = JoinPath(lpFolder, lpRecord);
  if (!PathExists(path.c_str())) return JOURNAL_NONE;
  if (!IsFile(path.c_str())) return JOURNAL_NOT_WHOLE;
  std::string text;
  // One that cannot be opened now may be whole: it is never taken for one that is not.
  if (!ReadWholeFile(path.c_str(), &text)) return JOURNAL_HELD;
  return ParseJournal(text, lpSteps) ? JOURNAL_WHOLE : JOURNAL_NOT_WHOLE;
}

namespace {
int Holds(const std::string& path, const JOURNALSTEP& step) {
  if (!PathExists(path.c_str())) return HOLDS_NOT;
  std::string bytes;
  if (!IsFile(path.c_str())) return HOLDS_UNREAD;
  if (!ReadWholeFile(path.c_str(), &bytes)) return HOLDS_UNREAD;
  return bytes.size() == step.nSize && JournalHash(bytes) == step.nHash ? HOLDS_THEM : HOLDS_NOT;
}
}  // namespace

int JournalStart(const char* lpFolder, const char* lpTargets, const std::vector<JOURNALSTEP>& steps) {
  // A file whose new file is gone keeps the bytes of the set before the save; one that is
  // missing as well is no file of either set.
  bool bGone = false;
  for (const JOURNALSTEP& s : steps)
    if (!PathExists(JoinPath(lpFolder, s.strName.c_str()).c_str()) &&
        PathExists(JoinPath(lpTargets, s.strName.c_str()).c_str()))
      bGone = true;
  // The files are read only when it can matter.
  if (!bGone) return JOURNAL_CAN_FINISH;
  bool bUnread = false;
  for (const JOURNALSTEP& s : steps) {
    const int now = Holds(JoinPath(lpTargets, s.strName.c_str()), s);
    if (now == HOLDS_THEM) return JOURNAL_CAN_FINISH;
    if (now == HOLDS_UNREAD) bUnread = true;
  }
  return bUnread ? JOURNAL_START_UNTOLD : JOURNAL_CANNOT_START;
}

int CarryOutJournal(const char* lpFolder, const char* lpTargets, const std::vector<JOURNALSTEP>& steps,
                    std::vector<size_t>* lpFailed, std::vector<size_t>* lpLost) {
  int ok = 1;
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string target = JoinPath(lpTargets, steps[i].strName.c_str());
    const std::string source = JoinPath(lpFolder, steps[i].strName.c_str());
    // Only the recorded bytes take the file's place: a new file that holds anything else (cut
    // by a power cut that its flush did not precede) never does.
    const int fresh = Holds(source, steps[i]);
    if (fresh == HOLDS_THEM) {
      if (RenameReplacing(source.c_str(), target.c_str())) continue;
      ok = 0;
      if (lpFailed) lpFailed->push_back(i);
      continue;
    }
    const int now = Holds(target, steps[i]);
    if (now == HOLDS_THEM) continue;
    ok = 0;
    // A file there that cannot be read for now may yet hold them: told again later.
    std::vector<size_t>* lpOut = fresh == HOLDS_UNREAD || now == HOLDS_UNREAD ? lpFailed : lpLost ? lpLost : lpFailed;
    if (lpOut) lpOut->push_back(i);
  }
  return ok;
}
