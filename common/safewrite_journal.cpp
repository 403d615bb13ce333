#include "common/safewrite_journal.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/bmpfile.h"
#include "common/files.h"
#include "common/report.h"

namespace {

// A text file of CR LF lines: the head, one line per step (target, source, and the size and
// hash of the bytes the target is to hold), and an end line that counts the
// steps and sums every byte before it, so a journal cut anywhere is known. Paths are
// Shift-JIS, whose bytes never stand for a tab, a CR or an LF.
const char kJournalHead[] = "database files journal 2";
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

// The steps of a whole journal's text; false when it is not whole.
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
    if (f.size() != 5 || f[0] != "move" || f[1].empty() || f[2].empty()) return false;
    JOURNALSTEP s{f[1], f[2], true, 0, 0};
    // Digits only, as written: the library would also take a sign or leading blanks.
    if (!AllOf(f[3], "0123456789") || f[3].size() > 20 || f[4].size() != 16 || !AllOf(f[4], "0123456789abcdef"))
      return false;
    s.nSize = std::strtoull(f[3].c_str(), nullptr, 10);
    s.nHash = std::strtoull(f[4].c_str(), nullptr, 16);
    if (s.nSize == ULLONG_MAX) return false;
    steps.push_back(s);
  }
  *lpSteps = steps;
  return true;
}

// A journal cut short, as a crash or a power cut leaves one: it begins as every journal
// does (or its bytes never reached the disk: none, or only NULs). Any other file of
// that name is not one, and nothing here may remove it.
bool IsCutJournal(const std::string& text) {
  const std::string head = std::string(kJournalHead) + kLineEnd;
  if (text.find_first_not_of('\0') == std::string::npos) return true;
  const size_t n = std::min(head.size(), text.size());
  return text.compare(0, n, head, 0, n) == 0;
}

}  // namespace

uint64_t JournalHash(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a, 64 bits
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

int WriteJournal(const char* lpRoot, const char* lpJournal, const std::vector<JOURNALSTEP>& steps) {
  std::string text = std::string(kJournalHead) + kLineEnd;
  for (JOURNALSTEP s : steps) {
    if (!s.bRecorded) {
      std::string bytes;
      if (!ReadWholeFile(JoinPath(lpRoot, s.strSource.c_str()).c_str(), &bytes)) return JOURNAL_NOT_WRITTEN;
      s.nSize = bytes.size();
      s.nHash = JournalHash(bytes);
    }
    char record[64];
    std::snprintf(record, sizeof record, "\t%llu\t%016llx", static_cast<unsigned long long>(s.nSize),
                  static_cast<unsigned long long>(s.nHash));
    text += "move\t" + s.strTarget + "\t" + s.strSource + record + kLineEnd;
  }
  text += EndLine(steps.size(), text) + kLineEnd;
  const std::string path = JoinPath(lpRoot, lpJournal);
  FILE* fp = CreateNewFileAt(path.c_str());
  if (!fp) return JOURNAL_NOT_WRITTEN;
  const bool bWritten = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
  if (std::fclose(fp) == 0 && bWritten && FlushFile(path.c_str())) return JOURNAL_ON_DISK;
  return RemoveFile(path.c_str()) ? JOURNAL_NOT_WRITTEN : JOURNAL_LEFT;
}

int ReadJournal(const char* lpRoot, const char* lpJournal, std::vector<JOURNALSTEP>* lpSteps) {
  const std::string path = JoinPath(lpRoot, lpJournal);
  if (!PathExists(path.c_str())) return JOURNAL_NONE;
  std::string text;
  if (!IsFile(path.c_str())) return JOURNAL_UNREADABLE;
  if (!ReadWholeFile(path.c_str(), &text)) return JOURNAL_HELD;
  if (ParseJournal(text, lpSteps)) return JOURNAL_WHOLE;
  return IsCutJournal(text) ? JOURNAL_TORN : JOURNAL_UNREADABLE;
}

int CarryOutJournal(const char* lpRoot, const std::vector<JOURNALSTEP>& steps, std::vector<size_t>* lpFailed,
                    std::vector<size_t>* lpLost) {
  int ok = 1;
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string target = JoinPath(lpRoot, steps[i].strTarget.c_str());
    const std::string source = JoinPath(lpRoot, steps[i].strSource.c_str());
    if (PathExists(source.c_str())) {
      if (RenameReplacing(source.c_str(), target.c_str())) continue;
      ok = 0;
      if (lpFailed) lpFailed->push_back(i);
      continue;
    }
    std::string now;
    const bool bRead = ReadWholeFile(target.c_str(), &now) != 0;
    if (bRead && now.size() == steps[i].nSize && JournalHash(now) == steps[i].nHash) continue;
    ok = 0;
    // A target there that cannot be read for now may yet hold them: told again later.
    std::vector<size_t>* lpOut = !bRead && PathExists(target.c_str()) ? lpFailed : lpLost ? lpLost : lpFailed;
    if (lpOut) lpOut->push_back(i);
  }
  return ok;
}
