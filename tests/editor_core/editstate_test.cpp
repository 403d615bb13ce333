#include "editor/core/editstate.h"

#include <gtest/gtest.h>

namespace {

// A rebuilt stage window keeps the stage, the common palette and the world map, so
// their unsaved changes must still be asked about when the editor is left.
TEST(EditStateRebuild, KeepsEveryModifiedFlagAndResetsTheRest) {
  const int flags[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {0, 0, 0}};
  for (const auto& f : flags) {
    EditState es;
    es.bStageModified = f[0];
    es.bCommonPaletteModified = f[1];
    es.bWorldMapModified = f[2];
    es.nPenWidth = 5;
    es.nRangeX = 3;
    es.ResetForRebuild();
    EXPECT_EQ(es.bStageModified, f[0]);
    EXPECT_EQ(es.bCommonPaletteModified, f[1]);
    EXPECT_EQ(es.bWorldMapModified, f[2]);
    EXPECT_EQ(es.nPenWidth, 1);
    EXPECT_EQ(es.nRangeX, -1);
  }
}

}  // namespace
