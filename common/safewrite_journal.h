// The commit record of a save that changes several files together, redone and never
// undone. The save works in a folder of its own: each new file is written whole there under
// the name of the file it replaces and put on the disk; then the record naming them, with
// the size and hash of each, is put on the disk there, last; then each new file takes its
// file's place in the target folder in one step; then the folder goes. A record that is
// whole on the disk stands for its save: whatever stops the replaces (a crash, a power cut,
// a refused step), running its steps again finishes them. One that is not whole was never
// on the disk, so no step began on its word. A record names files by name alone: its steps
// take files of its own folder and put them in one target folder, nowhere else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The new file strName of the save's folder takes the place of the file strName of the
// target folder, which then holds nSize bytes of hash nHash (what the new file held when the
// record was written). A step is done once its new file is gone and its file holds those
// bytes.
struct JOURNALSTEP {
  std::string strName;     // a name alone: no separator, no drive, not "." or ".."
  bool bRecorded = false;  // nSize and nHash given; else WriteJournal takes them from the new file
  uint64_t nSize = 0;
  uint64_t nHash = 0;
};

// The hash a record keeps of a file's bytes.
uint64_t JournalHash(const std::string& bytes);

enum eJournalWrite {
  JOURNAL_NOT_WRITTEN = 0,  // nothing of it is there
  JOURNAL_ON_DISK = 1,      // it is whole on the disk
  JOURNAL_LEFT = 2,         // not known to be on the disk, and what was written could not be removed
};
// Writes the record lpRecord in the save's folder lpFolder where nothing is yet (a file or
// folder of that name is never written over) and puts it on the disk. A step not recorded
// yet records its new file's bytes; a new file that cannot be read, or a step whose name is
// no name alone, writes nothing.
int WriteJournal(const char* lpFolder, const char* lpRecord, const std::vector<JOURNALSTEP>& steps);

enum eJournal {
  JOURNAL_NONE = 0,       // there is none
  JOURNAL_WHOLE = 1,      // it was put on the disk whole: its steps are to be finished
  JOURNAL_NOT_WHOLE = 2,  // anything else of that name: it never was on the disk whole, so no step began
  JOURNAL_HELD = 3,       // a file that cannot be opened now (another program holds it): to be read again
};
// Reads the record lpRecord of the folder lpFolder; lpSteps gets its steps when it is whole.
int ReadJournal(const char* lpFolder, const char* lpRecord, std::vector<JOURNALSTEP>* lpSteps);

// The steps not done yet, in order: a new file in lpFolder that holds the recorded bytes
// takes its file's name in lpTargets in one step (never through a copy). A step that is
// refused, or whose new file or file cannot be read now, does not stop the others, and running
// it again later finishes it: its index goes to lpFailed. Otherwise a step is done only when
// its file holds the recorded bytes; else its bytes are lost (the new file removed or changed
// by someone, or the file changed since) and nothing here can finish it: its index goes to
// lpLost. 1 when every step is done.
int CarryOutJournal(const char* lpFolder, const char* lpTargets, const std::vector<JOURNALSTEP>& steps,
                    std::vector<size_t>* lpFailed, std::vector<size_t>* lpLost = nullptr);

// Whether a whole record can still be finished whole. One none of whose files holds its
// recorded bytes yet, with a new file gone (removed by someone, or by a save given up) while
// its file is there, never can: carrying out the rest would leave some files of the save and
// that one of the set before it.
enum eJournalStart {
  JOURNAL_CAN_FINISH = 0,  // every new file is there, or a step is done already
  JOURNAL_CANNOT_START,    // no step done, and a new file gone while its file is there
  JOURNAL_START_UNTOLD,    // a new file gone, and a file that cannot be read now may hold its bytes
};
int JournalStart(const char* lpFolder, const char* lpTargets, const std::vector<JOURNALSTEP>& steps);
