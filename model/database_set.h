// The ten databases of the open project: built-in defaults, loading with the
// fallback to default\ and to the built-ins, and saving of all ten files.
#pragma once

#include <string>
#include <vector>

#include "model/behaviour_limits.h"
#include "model/database_elements.h"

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
  // The built-in default elements.
  void Init();
  // Both loads first finish a save of the ten files that a crash stopped (its journal,
  // data\database\Commit.jnl, is whole: every replace it names is done) or drop what
  // it left (no whole journal: no file was replaced), each with a report line, so
  // that they read the ten files of one save.
  //
  // For each database: data\database\, else default\database\, else the
  // built-in count; a fallback result is written to data\database\ at once,
  // a damaged data file being kept beside it as "<name>.damaged". Both folders
  // lie under lpRoot ("": the current folder). Then the set becomes the
  // installed database limits. Returns 1.
  int LoadAll(const char* lpRoot = "");
  // The game's load: the ten data\database\ files under lpRoot in order, no
  // fallback. At the first that cannot be opened or is damaged a box names it
  // and 0 is returned, no later file opened. Element 0 of the two effect
  // databases becomes no effect (an empty one gets that element, with a report
  // line); then the set becomes the installed database limits. 1 on success.
  int LoadForPlay(const char* lpRoot = "");
  // Writes the ten files under lpRoot, all or none, also across a crash: a file whose
  // bytes would not change is left alone, and the others are replaced only when every
  // one of them can be (not marked read-only, no folder in its place, its new content
  // written whole), under a journal that the next load finishes. 1 when the files hold
  // the set. Otherwise none changed; each file at fault is reported, and its path
  // appended to lpFailed when given. When a replace is refused after others were done,
  // those get their old bytes back; one that could not be put back keeps the new bytes
  // and its path is appended to lpKeptNew (when the put-back's own journal could be put
  // on the disk, it stays, and the next load or save tries the put-back again).
  int SaveAll(const char* lpRoot = "", std::vector<std::string>* lpFailed = nullptr,
              std::vector<std::string>* lpKeptNew = nullptr);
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
  template <class T>
  void LoadOne(cCheckedVector<T>& v, int nPath, int nBuiltIn, const char* lpRoot);
};

// The project's databases, one instance for the program.
extern cDatabaseSet Database;
