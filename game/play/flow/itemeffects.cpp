// The item command table, the run of an effect list, the flow change and the taken item
// rising above the hero.
#include "game/play/flow/itemeffects.h"

#include "game/play/flow/commands.h"
#include "game/play/objects/message.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_command.h"

namespace {

enum { ITEM_KIND_MESSAGE = 4 };
enum { TAKEN_ITEM_FRAMES = 30 };

int NoEffect(cStageScene&, cPlayer&, const cEdCommand&) { return 0; }
int FlowChange(cStageScene& scene, cPlayer& hero, const cEdCommand& c) { return ItemFlowChange(scene, hero, c, 0); }

template <int (*Body)(cStageScene&, cCharaBase&, const cEdCommand&)>
int On(cStageScene& scene, cPlayer& hero, const cEdCommand& c) {
  return Body(scene, hero, c);
}

// The run passes the item's chain itself.
int Message(cStageScene& scene, cPlayer& hero, const cEdCommand& c) {
  const int nChain = scene.m_nItemChain;
  MessageBody(scene, hero, c, nChain);
  scene.m_nItemChain = 1;
  return 0;
}

}  // namespace

const ITEMCOMMANDKIND ItemCommandTable[ITEM_CMD_KINDS] = {
    {&ItemCommandKind[0], NoEffect},
    {&ItemCommandKind[1], FlowChange},
    {&ItemCommandKind[2], On<StageClearBody>},
    {&ItemCommandKind[3], On<GameWaitBody>},
    {&ItemCommandKind[4], Message},
    {&ItemCommandKind[5], On<WarpBody>},
    {&ItemCommandKind[6], On<SetTargetBody>},
    {&ItemCommandKind[7], On<StatusBody>},
    {&ItemCommandKind[8], On<Status2Body>},
    {&ItemCommandKind[9], On<GetItemBody>},
    {&ItemCommandKind[10], On<ChangeGraphicBody>},
    {&ItemCommandKind[11], On<ChangeAnimeSetBody>},
    {&ItemCommandKind[12], On<RunAnimeBody>},
    {&ItemCommandKind[13], On<RunEffectBody>},
    {&ItemCommandKind[14], On<RunCharaEffectBody>},
    {&ItemCommandKind[15], On<RunScreenEffectBody>},
    {&ItemCommandKind[16], On<ShowPictureBody>},
    {&ItemCommandKind[17], On<ScreenColorBody>},
    {&ItemCommandKind[18], On<ChangeBackBody>},
    {&ItemCommandKind[19], On<PlaySoundBody>},
    {&ItemCommandKind[20], On<PlayBgmBody>},
    {&ItemCommandKind[21], On<RunCodeBody>},
};

const char* const FlowChangeOperationText[3 + 1] = {"追加", "変更", "削除", ""};
const char* const FlowChangeFlowText[1 + 26 + 1] = {"全て削除", "A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                    "J",        "K", "L", "M", "N", "O", "P", "Q", "R", "S",
                                                    "T",        "U", "V", "W", "X", "Y", "Z", ""};

int cPlayer::RunItemEffects(cStageScene& scene, const cCheckedVector<cEdCommand>& effects) {
  scene.m_nItemChain = 0;
  // By index: a body never changes the list, but the list is re-measured each time.
  for (int i = 0; i < effects.Size(); ++i) {
    const cEdCommand& c = effects[i];
    // Kinds outside the table do not occur in valid data; they do nothing.
    const int nKind = c.m_cKind >= 0 && c.m_cKind < ITEM_CMD_KINDS ? c.m_cKind : 0;
    const int nResult = ItemCommandTable[nKind].lpBody(scene, *this, c);
    if (m_nHP <= 0) return 2;
    if (nResult != 0) return nResult;
  }
  return m_nHP <= 0 ? 2 : 0;
}

int ItemFlowChange(cStageScene& scene, cPlayer& hero, const cEdCommand& c, int bApplyNow) {
  if (!bApplyNow && !scene.Player().empty() && &hero == &scene.Player()[0] && hero.m_nFlowWalks > 0) {
    // The hero's flow vector is being walked: growing or shrinking it now would leave
    // the walk on a moved flow. The copy owns its flows; the item may be gone by then.
    hero.m_vPendingItemCommands.push_back(c);
    return 0;
  }
  const int nFacing = hero.m_Def.m_cFacingRight;
  switch (CommandParam(c, 0)) {
    case FLOWCHANGE_ADD:
      hero.InsertFlows(scene, c.m_vFlows, nFacing, 1, -1);
      break;
    case FLOWCHANGE_REPLACE: {
      const int i = hero.RemoveFlowsById(CommandParam(c, 1), 1);
      hero.InsertFlows(scene, c.m_vFlows, nFacing, 1, i);
      break;
    }
    case FLOWCHANGE_DELETE:
      hero.RemoveFlowsById(CommandParam(c, 1), 1);
      break;
    default:
      break;
  }
  return 0;
}

void cPlayer::ApplyPendingItemCommands(cStageScene& scene) {
  // Taken out first: each is applied at once and nothing is added meanwhile.
  std::vector<cEdCommand> pending;
  pending.swap(m_vPendingItemCommands);
  for (const auto& c : pending) ItemFlowChange(scene, *this, c, 1);
}

void cPlayer::ShowTakenItem(cStageScene& scene, int nGraphicKind, int nGraphic, int nThird) {
  scene.Live().Messages().emplace_back(scene, MSG_ITEM, "", nGraphicKind, nGraphic, nThird, POS_ABOVE_HERO, 0, 0, 0,
                                       0, 0, MSG_TIMED, TAKEN_ITEM_FRAMES, 0, m_nId, 0, 0);
}
