// Several files that must change together. Each new file is written whole beside its
// file and put on the disk; then a journal naming them is put on the disk; then each new
// file takes its file's place; then the journal goes. Whatever moment a crash or a power
// cut stops this at, the next load finds either no whole journal (nothing was replaced:
// the new files are dropped) or a whole one (it finishes the replaces it names). The
// journal names its files relative to a root, so a folder that is moved keeps it.
#pragma once

#include <string>
#include <vector>

// strSource takes the place of strTarget; with no source, strTarget is removed. A step
// is done once its source is gone (or, with no source, its target).
struct JOURNALSTEP {
  std::string strTarget;
  std::string strSource;
};

// Writes the journal lpJournal under lpRoot whole beside it, puts it on the disk and lets
// it take the place of the journal there, in one step. 1 when it is on the disk; else
// nothing of it is left, and a journal that was there stays as it was.
int WriteJournal(const char* lpRoot, const char* lpJournal, const std::vector<JOURNALSTEP>& steps);

enum eJournal {
  JOURNAL_NONE = 0,        // there is none
  JOURNAL_WHOLE = 1,       // it was put on the disk whole: its steps are to be finished
  JOURNAL_TORN = 2,        // it is not whole: it was never put in place, so no step began
  JOURNAL_UNREADABLE = 3,  // it is there but cannot be read: whether it is whole is unknown
};
// Reads the journal lpJournal under lpRoot; lpSteps gets its steps when it is whole.
int ReadJournal(const char* lpRoot, const char* lpJournal, std::vector<JOURNALSTEP>* lpSteps);

// The steps not done yet, in order: a source that is there takes its target's place, a
// target with no source is removed. Running it again after it was stopped finishes it.
// The indices of the steps that could not be done go to lpFailed; 1 when none.
int CarryOutJournal(const char* lpRoot, const std::vector<JOURNALSTEP>& steps, std::vector<size_t>* lpFailed);
