// Every file the game reads, cut short at every length: refused, with nothing
// read past its end (the sanitizers watch the reads).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/data/documents.h"
#include "game/data/stage.h"
#include "game/data/systemdata.h"
#include "model/database_set.h"
#include "model/stage_document.h"
#include "tests/game_data/fixture.h"

using gamedata_test::GameDataTest;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Loads every prefix of bytes shorter than the whole; the whole must load.
void ExpectPrefixesRefused(const std::string& what, const std::string& bytes,
                           const std::function<int(const char*)>& load) {
  TempDir dir;
  const std::string path = dir.File("cut.dat");
  WriteFile(path, bytes);
  // The whole file has to load first; otherwise a loader that refuses everything would pass. For
  // the global targets it also means that the cut files arrive on top of loaded data.
  ASSERT_EQ(load(path.c_str()), 1) << what << " whole";
  // Testing before the decrement keeps the unsigned counter from wrapping: 100 bytes give 99 down
  // to 0, the empty file included. The order matters, because shrinking the same file keeps each
  // prefix intact, while growing it again would fill in zeros.
  for (size_t n = bytes.size(); n-- > 0;) {
    std::filesystem::resize_file(path, n);
    EXPECT_EQ(load(path.c_str()), 0) << what << " cut at " << n;
  }
}

// Returns the bytes of a record as its own Save writes them. EXPECT is used because ASSERT cannot
// return from a function with a result.
template <class T>
std::string Saved(T& rec) {
  TempDir dir;
  const std::string path = dir.File("f.dat");
  EXPECT_EQ(rec.Save(path.c_str()), 1);
  return ReadFile(path);
}

// The same for database vectors, which are written by a free function and not by a Save method.
template <class T>
std::string SavedVector(cCheckedVector<T>& v) {
  TempDir dir;
  const std::string path = dir.File("v.dat");
  EXPECT_EQ(SaveRecordVector(path.c_str(), v), 1);
  return ReadFile(path);
}

// A chara with a flow, a key condition and a command with move, shot and a nested flow.
cEdChara BusyChara() {
  // Lists and pointers are filled so that cuts also fall inside the nested records, not just in
  // the fixed fields of an empty chara.
  cEdChara c;
  c.m_sGraphic = 2;
  c.m_strName.Set("忙しい");
  c.m_vCond.resize(1);
  c.m_vFlows.resize(1);
  cEdFlow& f = c.m_vFlows[0];
  f.m_vConds.resize(1);
  f.m_vKeyConds.resize(1);
  f.m_vCommands.resize(1);
  cEdCommand& cmd = f.m_vCommands[0];
  cmd.m_cKind = 11;
  NewShared(cmd.m_pMove);
  NewShared(cmd.m_pShot);
  cmd.m_strText.Set("S1 = S1 + 1");
  // Flows hold commands and commands hold flows again; this makes the reader go round that loop a
  // second time before the file ends.
  cmd.m_vFlows.resize(1);
  cmd.m_vFlows[0].m_vConds.resize(1);
  return c;
}

}  // namespace

TEST_F(GameDataTest, CutStageFilesAreRefused) {
  cEdStage ed;
  // The size is set before any cell is addressed; the coordinates used below, at most 14, fit
  // within 20 by 15.
  ed.SetSize(20, 15, 0, 0);
  ed.m_vPalCharas.resize(3);
  // Only the last palette entry is filled, so cuts are tried in plain records and in a full one.
  ed.m_vPalCharas[2] = BusyChara();
  cEdChara hero = BusyChara();
  hero.m_cControl = 0;
  ed.m_vCharas[ed.CellIndex(2, 3)] = hero;
  cEdBlock b;
  b.m_sGraphic = 4;
  b.m_vCond.resize(1);
  ed.m_vBlocks[ed.CellIndex(0, 14)] = b;
  cEdItem it;
  it.m_sGraphic = 5;
  it.m_vCommands.resize(1);
  ed.m_vItems[ed.CellIndex(5, 5)] = it;
  ed.m_vBacks[0].m_strImage.Set("bmp\\back\\a.bmp");
  // A new stage for each length, so nothing left from an earlier load can influence the result.
  ExpectPrefixesRefused("stage", Saved(ed), [](const char* p) {
    cGameStage st;
    return st.Load(p);
  });
}

TEST_F(GameDataTest, CutSystemWorldMapAndCommonPaletteFilesAreRefused) {
  cEdSystem sys;
  // The bytes come from the editor's class and are read by the game's global object, which is used
  // again for each length.
  ExpectPrefixesRefused("system", Saved(sys), [](const char* p) { return SystemData.Load(p); });
  cEdWorldMap map;
  map.m_vEvents.resize(1);
  map.m_vEvents[0].m_nX = 3;
  ExpectPrefixesRefused("world map", Saved(map), [](const char* p) { return WorldMap.Load(p); });
  cEdCommonPalette pal;
  // The second chara is the full one, so the reader must get past a default record to reach it.
  pal.m_vCharas.resize(2);
  pal.m_vCharas[1] = BusyChara();
  pal.m_vBlocks.resize(2);
  pal.m_vItems.resize(2);
  ExpectPrefixesRefused("common palette", Saved(pal), [](const char* p) { return CommonPaletteData.Load(p); });
}

TEST_F(GameDataTest, CutDatabaseFilesAreRefused) {
  cDatabaseSet db;
  // These two vectors are given entries here; the others are saved with what a new cDatabaseSet
  // holds.
  db.m_vAnimeSet.resize(2);
  db.m_vSwordType.resize(2);
  // Relies on a new set already having an effect 1. Its frames put a list inside a list, so some
  // cuts fall between the frames of one effect.
  db.m_vEffect[1].m_vFrame.resize(3);
  // From here on each vector is saved from the local db and loaded into its counterpart in the
  // global Database. The pair in each call must name the same member, since the record type
  // decides how the bytes are read.
  ExpectPrefixesRefused("anime sets", SavedVector(db.m_vAnimeSet),
                        [](const char* p) { return LoadRecordVector(p, Database.m_vAnimeSet); });
  ExpectPrefixesRefused("animes", SavedVector(db.m_vAnime),
                        [](const char* p) { return LoadRecordVector(p, Database.m_vAnime); });
  ExpectPrefixesRefused("chara bitmaps", SavedVector(db.m_vBmpCharaExc),
                        [](const char* p) { return LoadRecordVector(p, Database.m_vBmpCharaExc); });
  ExpectPrefixesRefused("swords", SavedVector(db.m_vSwordType),
                        [](const char* p) { return LoadRecordVector(p, Database.m_vSwordType); });
  ExpectPrefixesRefused("effects", SavedVector(db.m_vEffect),
                        [](const char* p) { return LoadRecordVector(p, Database.m_vEffect); });
  ExpectPrefixesRefused("chara effects", SavedVector(db.m_vCharaEffect),
                        [](const char* p) { return LoadRecordVector(p, Database.m_vCharaEffect); });
  ExpectPrefixesRefused("screen effects", SavedVector(db.m_vScrEffect),
                        [](const char* p) { return LoadRecordVector(p, Database.m_vScrEffect); });
  ExpectPrefixesRefused("pictures", SavedVector(db.m_vPicture),
                        [](const char* p) { return LoadRecordVector(p, Database.m_vPicture); });
  ExpectPrefixesRefused("sounds", SavedVector(db.m_vSound),
                        [](const char* p) { return LoadRecordVector(p, Database.m_vSound); });
  ExpectPrefixesRefused("music", SavedVector(db.m_vBgm),
                        [](const char* p) { return LoadRecordVector(p, Database.m_vBgm); });
}
