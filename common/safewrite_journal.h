// Several files that must change together, redone and never undone. Each new file is
// written whole beside its file and put on the disk; then a journal naming them is put on
// the disk; then each new file takes its file's place; then the journal goes. A journal
// that is whole on the disk stands for its save: whatever stops the replaces (a crash, a
// power cut, a refused step), running its steps again finishes them. One that is not whole
// was never on the disk, so no step began on its word. The journal names its files
// relative to a root, so a folder that is moved keeps it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// strSource takes the place of strTarget, which then holds nSize bytes of hash nHash (what
// the source held when the journal was written). A step is done once its source is gone and
// its target holds those bytes.
struct JOURNALSTEP {
  std::string strTarget;
  std::string strSource;
  bool bRecorded = false;  // nSize and nHash given; else WriteJournal takes them from the source
  uint64_t nSize = 0;
  uint64_t nHash = 0;
};

// The hash a journal records of a file's bytes.
uint64_t JournalHash(const std::string& bytes);

enum eJournalWrite {
  JOURNAL_NOT_WRITTEN = 0,  // nothing of it is there
  JOURNAL_ON_DISK = 1,      // it is whole on the disk
  JOURNAL_LEFT = 2,         // not known to be on the disk, and what was written could not be removed
};
// Writes the journal lpJournal under lpRoot where nothing is yet (a file or folder of that
// name is never written over) and puts it on the disk. A step not recorded yet records its
// source's bytes; a source that cannot be read writes nothing.
int WriteJournal(const char* lpRoot, const char* lpJournal, const std::vector<JOURNALSTEP>& steps);

enum eJournal {
  JOURNAL_NONE = 0,        // there is none
  JOURNAL_WHOLE = 1,       // it was put on the disk whole: its steps are to be finished
  JOURNAL_TORN = 2,        // a journal cut short: it never was on the disk whole, so no step began
  JOURNAL_UNREADABLE = 3,  // there, but no journal (or a folder): not to be followed nor removed
  JOURNAL_HELD = 4,        // a file that cannot be opened now (another program holds it): to be read again
};
// Reads the journal lpJournal under lpRoot; lpSteps gets its steps when it is whole.
int ReadJournal(const char* lpRoot, const char* lpJournal, std::vector<JOURNALSTEP>* lpSteps);

// The steps not done yet, in order: a source that is there takes its target's name in
// one step (never through a copy). A step that is refused does not stop the others, and
// running it again later finishes it: its index goes to lpFailed. A step whose source is
// gone is done only when its target holds the recorded bytes; else its bytes are lost (the
// new file removed by someone, or the target changed since) and nothing here can finish
// it: its index goes to lpLost. 1 when every step is done.
int CarryOutJournal(const char* lpRoot, const std::vector<JOURNALSTEP>& steps, std::vector<size_t>* lpFailed,
                    std::vector<size_t>* lpLost = nullptr);
