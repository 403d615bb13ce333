// Fixtures for the placeable-record tests: registered palettes and databases,
// records with every field set, and byte tables of stored records.
#pragma once

#include <cstdio>
#include <string>

#include "model/behaviour_limits.h"
#include "model/placeable_block.h"
#include "model/placeable_chara.h"
#include "model/placeable_item.h"
#include "model/placeable_palette.h"
#include "tests/model/behaviour_test_bytes.h"

namespace placeable_test {

using namespace behaviour_test;

// Common and stage palettes of the three kinds, registered for the test's lifetime,
// and databases large enough for every reference the filled records hold.
class PaletteFixture {
 public:
  cCheckedVector<cEdBlock> vCommonBlocks, vStageBlocks;
  cCheckedVector<cEdChara> vCommonCharas, vStageCharas;
  cCheckedVector<cEdItem> vCommonItems, vStageItems;
  cDatabaseCounts db;

  explicit PaletteFixture(int nEntries = 6);
  ~PaletteFixture();

 private:
  PALETTEVECTORS m_oldCommon, m_oldStage;
  ScopedDatabaseLimits m_install{&db};
};

// Every registered field and every list set to values that depend on nSeed (1 to 3),
// none of them a default; links into the fixture's palettes (entry 1 to 3) and
// references inside its databases.
void Fill(cEdBlock& b, int nSeed);
void Fill(cEdChara& c, int nSeed);
void Fill(cEdItem& it, int nSeed);

// Base part (registered fields and strings) of rec as stored by data version nVersion.
std::string BasePart(cFieldRecord& rec, int nVersion);

// Equality plus the members that equality ignores.
template <class T>
bool SameWithPosition(const T& a, const T& b) {
  return a == b && a.m_sX == b.m_sX && a.m_sY == b.m_sY;
}

}  // namespace placeable_test
