// Stand-ins for the item effects, so that the pick-up rules are seen apart from them.
// Each records its call.
#include <string>

#include "game/play/contact/contact.h"
#include "game/play/contact/damage.h"
#include "game/play/objects/player.h"
#include "tests/game_play/contact_fixture.h"

namespace play_test {
cStandIns& StandIns() {
  static cStandIns s;
  return s;
}
}  // namespace play_test

using play_test::StandIns;

int cPlayer::RunItemEffects(cStageScene&, const cCheckedVector<cEdCommand>& list) {
  StandIns().vCalls.push_back("effects " + std::to_string(list.Size()));
  ChangeHP(-StandIns().nItemHpLoss, 1, 0);
  return StandIns().nItemResult;
}

void cPlayer::ShowTakenItem(cStageScene&, int nGraphicKind, int nGraphic, int nThird) {
  StandIns().vCalls.push_back("show " + std::to_string(nGraphicKind) + " " + std::to_string(nGraphic) + " " +
                              std::to_string(nThird));
}
