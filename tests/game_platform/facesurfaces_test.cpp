// The surface calls of the portable face on both back ends: table records, the stage's
// image groups, message lists, links and the flags game code reads.
#include <gtest/gtest.h>

#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"
#include "tests/game_platform/layer_suite.h"

using namespace layer_test;

namespace {

TEST_P(LayerTest, FaceSurfaceCollectionsHoldLayerRecords) {
  EXPECT_EQ(DDTableSurface(ROW_CHARA), &SurfaceData[ROW_CHARA]);
  // The valid rows run from 0 to SURFACE_COUNT - 1, so these are the nearest indexes outside on
  // either side.
  EXPECT_EQ(DDTableSurface(-1), nullptr);
  EXPECT_EQ(DDTableSurface(SURFACE_COUNT), nullptr);

  DDResizeSurfaceVector(&EffectSurfaces, 2);
  ASSERT_EQ(DDSurfaceVectorSize(&EffectSurfaces), 2);
  // The pointers are taken after the resize and are no longer used once the vector is released
  // below.
  DDSURFACEDATA* lpPlain = DDSurfaceVectorAt(&EffectSurfaces, 0);
  DDSURFACEDATA* lpTwin = DDSurfaceVectorAt(&EffectSurfaces, 1);
  EXPECT_TRUE(DDCheckSurfaceError(DDCreateSurfaceFromFile(lpPlain, "chara.bmp", 1, m_nBpp, 0, 0, 0, 0, 0, 0, 0)));
  // The file does not exist, so the twin is left without a picture of its own and can be linked to
  // the plain surface as its substitute.
  EXPECT_FALSE(DDCheckSurfaceError(DDCreateSurfaceFromFile(lpTwin, "missing.bmp", 1, m_nBpp, 1, 0, 0, 0, 0, 0, 0)));
  EXPECT_EQ(DDSurfaceWidth(lpPlain), 32);
  EXPECT_EQ(DDHasDirectDrawSurface(lpPlain), GetParam() == kBackDD);
  EXPECT_EQ(DDHasDirectDrawSurface(lpTwin), 0);
  DDLinkSurface(lpTwin, lpPlain);
  EXPECT_EQ(lpTwin->lpSubstitute, lpPlain);

  EXPECT_EQ(DDIsSurfaceRecreated(lpPlain), 0);
  if (GetParam() == kBackD3D) {
    // The flag is set by hand to stand for a recreated texture, without having to lose the device.
    // Only the Direct3D branch uses lpDT.
    lpPlain->lpDT->bRecreated = 1;
    EXPECT_EQ(DDIsSurfaceRecreated(lpPlain), 1);
    DDClearSurfaceRecreated(lpPlain);
    EXPECT_EQ(lpPlain->lpDT->bRecreated, 0);
  }
  // The link is dropped before the release, so the twin does not keep pointing at a released
  // record.
  DDLinkSurface(lpTwin, nullptr);
  DDReleaseSurfaceVector(&EffectSurfaces);
  DDResizeSurfaceVector(&EffectSurfaces, 0);
  EXPECT_EQ(DDSurfaceVectorSize(&EffectSurfaces), 0);

  ASSERT_TRUE(DDAddListSurface(&MessageSurfaces, &MessageSurfaceDefs, 40, 20, 1, 0, 0, 0));
  DDSURFACEDATA* lpText = DDSurfaceListBack(&MessageSurfaces);
  ASSERT_NE(lpText, nullptr);
  EXPECT_EQ(DDSurfaceWidth(lpText), 40);
  EXPECT_EQ(MessageSurfaceDefs.size(), 1u);
  // Surface and definition are removed together, which keeps the two lists in step.
  EXPECT_TRUE(DDRemoveSurface(&MessageSurfaces, &MessageSurfaceDefs, lpText));
  EXPECT_EQ(DDSurfaceListBack(&MessageSurfaces), nullptr);
  EXPECT_TRUE(MessageSurfaceDefs.empty());

  ASSERT_TRUE(DDAddListSurface(&PictureSurfaces, &PictureSurfaceDefs, 8, 8, 1, 0, 0, 0));
  DDReleaseSurfaceList(&PictureSurfaces);
  DDEmptySurfaceList(&PictureSurfaces);
  // The two calls above take only the surface list, so the definitions have to be cleared
  // separately.
  PictureSurfaceDefs.clear();
  EXPECT_TRUE(PictureSurfaces.empty());
}

}  // namespace
