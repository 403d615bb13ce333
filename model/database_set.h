// The ten databases of the open project: built-in defaults, loading with the
// fallback to default\ and to the built-ins, and saving of all ten files.
#pragma once

#include <string>
#include <vector>

#include "common/safewrite_journal.h"
#include "model/behaviour_limits.h"
#include "model/database_elements.h"

// What a database file held.
struct DBFILEHELD {
  enum eHeld {
    MISSING,  // no file
    BYTES,    // strBytes
    UNKNOWN,  // it could not be read, or it changed while it was read
  };
  int nHeld = UNKNOWN;
  std::string strBytes;
  // The set holds a fallback in place of what the file held (damaged, or unreadable then),
  // and the fallback was not written over it.
  bool bFellBack = false;
};

// The save of the database files that stands under a root: its folder, and the steps of its
// whole record (none when no save stands).
struct DBSTANDING {
  std::string strFolder;
  std::vector<JOURNALSTEP> steps;
};

// Once loaded, the set is what records check their database references against.
class cDatabaseSet : public cFieldRecord, public cDatabaseLimits {
 public:
  // In the order of loading and saving. Other records hold indices into
  // these and check them against each vector's Size().
  cCheckedVector<cEdAnimeSet> m_vAnimeSet;
  cCheckedVector<cEdAnime> m_vAnime;
  cCheckedVector<cEdBmpCharaExc> m_vBmpCharaExc;
  cCheckedVector<cEdSwordType> m_vSwordType;
  cCheckedVector<cEdEffect> m_vEffect;
  cCheckedVector<cEdCharaEffect> m_vCharaEffect;
  cCheckedVector<cEdScrEffect> m_vScrEffect;
  cCheckedVector<cEdPicture> m_vPicture;
  cCheckedVector<cEdSound> m_vSound;
  cCheckedVector<cEdBgm> m_vBgm;

  cDatabaseSet();
  ~cDatabaseSet() override;
  // The set itself is never stored.
  void DefineFields(int nVersion) override { ClearFields(); }
  // The built-in default elements (a set of its own, read from no file).
  void Init();
  // Both loads hold the ten files against every other program (data\database\Commit.lock)
  // while they first finish a save that was stopped or refused (its folder,
  // data\database\Commit.saving, holds a whole record) or remove the folder of one stopped
  // before its record was whole, and then read the files. When the files stay held by
  // another program for longer than the lock wait, or that save cannot be finished, nothing is
  // finished (a report line says so), and a file whose new bytes still wait in the folder of a
  // whole record is read from its new file: the set read is always the one the save that
  // stands holds. Nothing beside the files but a save's own files in its folder is moved or
  // removed: what else lies in that folder keeps it, no save's from then on (a report line
  // names it); a record an earlier build left beside them (Commit.jnl, Commit.plan) is
  // reported, not followed.
  //
  // For each database: data\database\, else default\database\, else the
  // built-in count; a fallback result is written to data\database\ at once
  // (only while the files are held and hold one whole save), a damaged data file kept as
  // "<name>.damaged" beside it. Both folders lie under lpRoot ("": the current folder). Then
  // the set becomes the installed database limits. Returns 1.
  int LoadAll(const char* lpRoot = "");
  // The game's load: the ten data\database\ files under lpRoot in order (held and read as
  // LoadAll does), no fallback. At the first that cannot be opened or is damaged a box
  // names it once the files are let go, and 0 is returned, no later file opened. Element 0 of the two effect
  // databases becomes no effect (an empty one gets that element, with a report
  // line); then the set becomes the installed database limits. 1 on success.
  int LoadForPlay(const char* lpRoot = "");
  // Writes the ten files under lpRoot, all or none, also across a crash or a power cut: a
  // file whose bytes would not change is left alone; the others are written whole, under
  // their own names, into a folder of the save's own made beside them where nothing was
  // (data\database\Commit.saving, or .saving2 to .saving4 while something else has that),
  // checked (not marked read-only, no folder in their place) and put on the disk, then the
  // save's record (each file with the size and hash of its new bytes) is put on the disk
  // there, last; before that any failure changes no file: DATABASE_NOT_SAVED, each file at
  // fault reported and its path appended to lpFailed. From the record on the save stands and
  // is never undone: each new file takes its file's place in one step, and a file that
  // refuses its new bytes keeps the old ones until the next save or load finishes the save
  // (DATABASE_SAVE_WAITS, its path appended to lpWaiting); then the folder goes. A record
  // that could be neither put on the disk nor removed, and does not read whole, is given up
  // (DATABASE_NOT_SAVED): no later load carries it out.
  // DATABASE_SAVED when the files hold the set. The save holds the files as the loads do, and
  // finishes a save left unfinished first. It is refused whole, before any file is written,
  // when another program holds the files past the wait, when that earlier save cannot be
  // finished, and when a file, that save finished, no longer holds what the set was read from
  // (see m_read): written, the set would undo what was saved since. A file the set holds a
  // fallback for is written over only when it was damaged and still holds those bytes, which
  // are first kept as "<name>.damaged" beside it; one that could not be read refuses the
  // save. lpRefusal gets why (eDatabaseRefusal).
  int SaveAll(const char* lpRoot = "", std::vector<std::string>* lpFailed = nullptr,
              std::vector<std::string>* lpWaiting = nullptr, int* lpRefusal = nullptr);
  // The ten databases become copies of other's.
  void CopyElementsFrom(const cDatabaseSet& other);
  // Sum of the display times of a sword type's positions, capped at 9999.
  int GetSwordTime(int nSwordType) const;

  // cDatabaseLimits: element counts by DB_*, and the sword positions.
  int Size(int nDatabase) const override;
  int SwordPositions(int nSwordType) const override;
  int SwordPositionTime(int nSwordType, int nPosition) const override;

 private:
  // f(vector, path entry, built-in count) for the ten databases in file order,
  // until f returns false; false then.
  template <class F>
  bool ForEachDatabase(F f);
  void ClearEffectEntryZero();
  // read(standing) reads the set into the ten vectors and m_read; without the hold (bHeld
  // false) it runs again until no save changed a file during it, up to the lock wait. What
  // read returned.
  template <class Reader>
  bool ReadUntilNoSaveStood(const char* lpRoot, bool bHeld, Reader read);
  template <class T>
  void LoadOne(cCheckedVector<T>& v, int nPath, int nBuiltIn, const char* lpRoot, bool bWrite,
               const DBSTANDING& standing, DBFILEHELD* lpHeld);
  // What each database file held, in file order, when the set was read from it (or from the
  // new file of a save that stood, which the file was to hold), or once the set was saved.
  // The set is written only over files that still hold that, so it never undoes what
  // another program saved since, however long ago that save was finished. None: a set of
  // its own, read from no file, written whole (so is a set saved under another root than
  // the one it was read from, m_strReadRoot).
  std::vector<DBFILEHELD> m_read;
  std::string m_strReadRoot;
};

// What SaveAll did.
enum eDatabaseSave {
  DATABASE_NOT_SAVED = 0,   // refused whole: no file changed
  DATABASE_SAVED = 1,       // the ten files hold the set
  DATABASE_SAVE_WAITS = 2,  // it stands; files not replaced yet are at the next save or load
};

// Why SaveAll refused a save whole.
enum eDatabaseRefusal {
  DATABASE_WRITE_FAILED = 0,  // a file at fault, each named in lpFailed
  DATABASE_FILES_HELD,        // another program holds the files: lpFailed names the lock file
  DATABASE_EARLIER_WAITS,     // an earlier save that stands cannot be finished yet: its files
                              // that refuse their new bytes, or its record that cannot be read
                              // now, are in lpFailed and lpWaiting
  DATABASE_SET_OUTDATED,      // files changed (another program's save) since the set was read
                              // from them: lpFailed names them; only a set read again saves
  DATABASE_FILE_NOT_READ,     // files (in lpFailed) the set holds defaults for, as they could not be read
                              // when the set was: written, their data would be lost
};

// The lock file both programs hold the database files by, under a project root.
std::string DatabaseLockPath(const char* lpRoot = "");
// How long a load or a save waits for another program to let the database files go, in
// ms (a few seconds); returns the wait it replaces. For tests.
int SetDatabaseLockWait(int nMs);

// The project's databases, one instance for the program.
extern cDatabaseSet Database;
