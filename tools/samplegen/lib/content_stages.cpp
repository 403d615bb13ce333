// Stages from their text grids, and the world map from its grid.
#include <map>

#include "model/stage_files.h"
#include "tools/samplegen/lib/artids.h"
#include "tools/samplegen/lib/content.h"
#include "tools/samplegen/lib/sheetrects.h"

namespace {

// One character of a grid: what it places and from which common palette entry.
struct CELLKIND {
  char ch;
  int nLayer;  // 0 block, 1 chara, 2 item
  // Index into the palette list that nLayer selects, so equal numbers on different layers mean
  // different entries.
  int nIndex;
};

// Each character may appear once, over all layers together. The dot is not available, since
// BuildStage skips it as an empty cell before it looks here.
const CELLKIND kCells[] = {
    {'#', 0, BLK_GROUND},  {'B', 0, BLK_BRICK},  {'^', 0, BLK_SPIKES}, {'S', 0, BLK_SPRING},
    {'>', 0, BLK_CONVEYOR}, {'?', 0, BLK_ITEMBOX}, {'"', 0, BLK_GRASS},  {'W', 0, BLK_SWITCH},
    {'=', 0, BLK_BRIDGE},  {'F', 0, BLK_FLAG},   {'C', 0, BLK_CLOUD},
    {'@', 1, PC_HERO},     {'w', 1, PC_WALKER},  {'f', 1, PC_FLYER},   {'t', 1, PC_TURRET},
    {'g', 1, PC_GUIDE},    {'K', 1, PC_BOSS},
    {'o', 2, PI_COIN},     {'h', 2, PI_HEART},   {'G', 2, PI_GOAL},    {'*', 2, PI_GEM},
};

template <class T>
T Placed(const T& entry, int nIndex) {
  // A placed cell follows its common palette entry in every property group.
  T cell = entry;
  cell.m_cInheritSrc = LINK_COMMON;
  // Must be the index the entry was read from, or the cell would carry one entry's values and
  // follow another.
  cell.m_sInheritIdx = static_cast<int16_t>(nIndex);
  for (auto& f : cell.m_bbInherit) f = 1;
  return cell;
}

// Built on the first call and kept. The names are tied to kStageBacks by position, so a reordered
// array needs the same change here.
const std::map<std::string, const char*>& BackNames() {
  static const std::map<std::string, const char*> names = {
      {"sky", kStageBacks[0]}, {"hills", kStageBacks[1]}, {"cave", kStageBacks[2]}};
  return names;
}

}  // namespace

// Reads the header lines, collects the grid, sizes the stage and then fills its cells from the
// palette. For the name c01-1 it reads stages/c01-1.txt and the text stage.c01-1. Faults go to
// SourceFault, which must not return: the lines after it use the iterator or pointer just tested.
std::unique_ptr<cEdStage> BuildStage(const std::string& dataDir, const std::string& name, const cTextTable& texts,
                                     cEdCommonPalette& pal) {
  const std::string path = dataDir + "/stages/" + name + ".txt";
  std::vector<SOURCELINE> lines = ReadSourceLines(path);
  auto stage = std::make_unique<cEdStage>();
  cEdStage& st = *stage;
  st.Init();
  st.m_strName.Set(texts.Get("stage." + name).c_str());
  st.m_nMusic = BGM_STAGE;
  st.m_bLoopMusic = 1;
  st.m_bStageImage = 1;
  // Switched on for every stage; without a "time" line the limit keeps the value it has after
  // Init.
  st.m_bTimeLimit = 1;
  // The list must have its full size before SVAR_SWITCH can index it.
  st.m_vVarNames.Reset(STAGE_VAR_NAMES);
  st.m_vVarNames[SVAR_SWITCH].m_strName.Set(texts.Get("var.switch").c_str());

  std::vector<SOURCELINE> grid;
  bool inGrid = false;
  for (const SOURCELINE& l : lines) {
    // After "grid" no line is read as a setting, so "time" and "backs" have to stand above it.
    // Rows are kept whole, not split into words, and empty lines are dropped.
    if (inGrid) {
      if (!l.text.empty()) grid.push_back(l);
      continue;
    }
    std::vector<std::string> w = SplitWords(l.text);
    if (w.empty()) continue;
    if (w[0] == "grid") {
      inGrid = true;
    } else if (w[0] == "time" && w.size() == 2) {
      st.m_nTimeLimit = ParseInt(w[1], path, l.nLine);
    } else if (w[0] == "backs" && w.size() >= 2) {
      // The line replaces the list, so the backgrounds named here are the only ones left and a
      // later "backs" line wins over an earlier one.
      st.m_vBacks.clear();
      for (size_t i = 1; i < w.size(); ++i) {
        auto it = BackNames().find(w[i]);
        if (it == BackNames().end()) SourceFault(path, l.nLine, "no background \"" + w[i] + "\"");
        cEdStageBack b;
        b.m_strImage.Set(it->second);
        // Word 0 is the keyword, so i == 1 is the first background. With "backs sky hills" the sky
        // scrolls at 0.1 and the hills at 0.4.
        b.m_dScrollX = i == 1 ? 0.1 : 0.4;
        b.m_dScrollY = 0.0;
        st.m_vBacks.push_back(b);
      }
    } else {
      // Also reached by a known word with the wrong number of values, such as "time" alone.
      SourceFault(path, l.nLine, "expected \"time N\", \"backs NAME...\" or \"grid\"");
    }
  }
  // Has to come before the width is taken from grid[0], which does not exist in an empty grid.
  if (grid.size() < STAGE_MIN_HEIGHT) SourceFault(path, 0, "the grid needs at least 15 rows");
  const int h = static_cast<int>(grid.size()), w = static_cast<int>(grid[0].text.size());
  if (w < STAGE_MIN_WIDTH || w > STAGE_MAX_SIDE || h > STAGE_MAX_SIDE) SourceFault(path, grid[0].nLine, "bad grid size");
  // The size must be set before the loop below, which addresses cells through CellIndex.
  if (!st.SetSize(w, h, 0, 0)) SourceFault(path, 0, "the stage cannot take that size");

  int heroes = 0;
  for (int y = 0; y < h; ++y) {
    const SOURCELINE& row = grid[y];
    // Checked before any cell of the row is read, since x runs to the first row's width.
    if (static_cast<int>(row.text.size()) != w) SourceFault(path, row.nLine, "rows differ in length");
    for (int x = 0; x < w; ++x) {
      char ch = row.text[x];
      if (ch == '.') continue;
      const CELLKIND* kind = nullptr;
      for (const CELLKIND& k : kCells)
        if (k.ch == ch) kind = &k;
      if (!kind) SourceFault(path, row.nLine, std::string("unknown cell '") + ch + "'");
      // One index serves the block, character and item layers alike.
      int cell = st.CellIndex(x, y);
      if (kind->nLayer == 0) {
        st.m_vBlocks[cell] = Placed(pal.m_vBlocks.At(kind->nIndex), kind->nIndex);
      } else if (kind->nLayer == 1) {
        st.m_vCharas[cell] = Placed(pal.m_vCharas.At(kind->nIndex), kind->nIndex);
        if (kind->nIndex == PC_HERO) ++heroes;
      } else {
        st.m_vItems[cell] = Placed(pal.m_vItems.At(kind->nIndex), kind->nIndex);
      }
    }
  }
  // Known only after the whole grid is read: no hero and two heroes both fail.
  if (heroes != 1) SourceFault(path, 0, "a stage needs exactly one hero '@'");
  st.ClampScrollLimits();
  return stage;
}

// Works like BuildStage, but cells become chip numbers, and digits also create events. The map is
// filled in place, so on a fault the caller's world is left partly built.
void BuildWorldMap(cEdWorldMap& world, const std::string& dataDir, const cTextTable& texts) {
  const std::string path = dataDir + "/world.txt";
  // Chips by letter; digits are events standing on road.
  const std::map<char, int> chips = {{'~', CHIP_WATER}, {'T', CHIP_TREE}, {'M', CHIP_MOUNTAIN}, {'R', CHIP_ROCK},
                                     {'X', CHIP_WALL},  {'.', CHIP_GRASS}, {'+', CHIP_ROAD},    {':', CHIP_SAND},
                                     {'H', CHIP_BRIDGE}, {'*', CHIP_FLOWERS}};
  struct EVENTDEF {
    // Has to equal the path under which WriteRecords saves the stage, extension included.
    const char* stage;
    int nNeed;
    int nGraphic;
    int nGameClear;
  };
  // World n leads to its stage file; each opens once the one before it is cleared.
  const EVENTDEF events[] = {
      {"data\\stg4\\c01-1.stg4", 0, EV_STAGE, 0},
      {"data\\stg4\\c02-1.stg4", 1, EV_STAGE, 0},
      {"data\\stg4\\c03-1.stg4", 2, EV_CASTLE, 2},
  };
  std::vector<SOURCELINE> rows;
  for (const SOURCELINE& l : ReadSourceLines(path))
    if (!l.text.empty() && l.text[0] != ';') rows.push_back(l);
  if (rows.size() < 15) SourceFault(path, 0, "the map needs at least 15 rows");
  const int w = static_cast<int>(rows[0].text.size()), h = static_cast<int>(rows.size());
  world.Init();
  world.m_strName.Set(texts.Get("world.name").c_str());
  world.m_bBackImage = 1;
  world.m_strBackImage.Set(SHEET_WORLD_BACK);
  world.m_nBackColour = 16 + 16 * 6 + 8;
  for (int i = 0; i < WORLDMAP_CHIP_KINDS; ++i) {
    world.m_vChips[i].m_nGraphic = i;
    // Relies on the order of the chip constants: those numbered below CHIP_GRASS block the way,
    // and it and those after it can be walked on.
    world.m_vChips[i].m_bImpassable = i < CHIP_GRASS ? 1 : 0;
  }
  // A width under 20 is refused before SetSize is tried. The chips are cleared and written only
  // after the size is set.
  if (w < 20 || !world.SetSize(w, h)) SourceFault(path, rows[0].nLine, "bad map size");
  world.ClearChips();
  bool start = false;
  int found = 0;
  for (int y = 0; y < h; ++y) {
    if (static_cast<int>(rows[y].text.size()) != w) SourceFault(path, rows[y].nLine, "rows differ in length");
    for (int x = 0; x < w; ++x) {
      char ch = rows[y].text[x];
      if (ch == '@') {
        world.m_nStartX = x;
        world.m_nStartY = y;
        start = true;
        // Neither '@' nor a digit is in the chip table, so their branches lay the road themselves.
        world.Chip(x, y) = CHIP_ROAD;
      } else if (ch >= '1' && ch <= '3') {
        int n = ch - '0';
        // Digits start at 1 and the array at 0: '2' gives n = 2 and events[1], which leads to
        // c02-1 and needs world 1.
        const EVENTDEF& d = events[n - 1];
        cEdWorldEvent ev;
        ev.m_strName.Set(texts.Get("world.event" + std::to_string(n)).c_str());
        ev.m_vEntries.Reset(1);
        // Refers to the entry inside ev, so it has to be filled before ev is handed to SetEvent.
        cEdWorldEventEntry& e = ev.m_vEntries[0];
        e.m_nType = WORLD_EVENT_WORLD;
        e.m_nGraphic = d.nGraphic;
        e.m_nWorld = n;
        e.m_bReplayable = 1;
        e.m_nGameClear = d.nGameClear;
        e.m_nNeedWorld = d.nNeed;
        e.m_strWorldName.Set(texts.Get("world.caption" + std::to_string(n)).c_str());
        e.m_strStage.Set(d.stage);
        world.SetEvent(ev, x, y);
        world.Chip(x, y) = CHIP_ROAD;
        ++found;
      } else {
        auto it = chips.find(ch);
        if (it == chips.end()) SourceFault(path, rows[y].nLine, std::string("unknown map cell '") + ch + "'");
        world.Chip(x, y) = it->second;
      }
    }
  }
  if (!start || found != 3) SourceFault(path, 0, "the map needs a start '@' and the events 1 to 3");
}
