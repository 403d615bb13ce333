// Block characters are met in the order of the character list: of two equal landings the
// first one carries.
#include "game/play/scene/stagescene.h"
#include "tests/game_play/contact_fixture.h"

namespace play_test {
namespace {

class BlockOrderTest : public ContactTest {
 protected:
  void Block(int nId, double x) {
    cEdChara rec = Watched(MakeChara());
    rec.m_cBlock = 1;
    rec.m_cControl = 1;
    cChara& b = AddChara(rec, nId);
    b.m_bPresent = 1;
    Place(b, x, 480);
    SavePosition(b);
  }
  // A character falling onto both blocks at once, and its carrier after the contact.
  int Lands() {
    cEdChara rec = Watched(MakeChara());
    rec.m_cControl = 1;
    cChara& c = AddChara(rec, 50);
    c.m_nWidth = 16;
    c.m_nHeight = 24;
    Place(c, 482, 455);
    SavePosition(c);
    Place(c, 482, 458);
    c.m_dVY = 3;
    EXPECT_EQ(0, SolidContact(c, *m_lpScene));
    return c.m_bRiding ? c.m_nCarrierId : -1;
  }
};

TEST_F(BlockOrderTest, OfTwoEqualLandingsTheFirstInTheListCarries) {
  for (int nFirst : {7, 8}) {
    Block(nFirst, nFirst == 7 ? 472 : 488);
    Block(15 - nFirst, nFirst == 7 ? 488 : 472);
    EXPECT_EQ(nFirst, Lands());
    ClearCharas();
  }
}

}  // namespace
}  // namespace play_test
