// The stock: a player's status kept from the end of one stage for the start of the
// next, group by group. One table says where each group's value lives; storing and
// restoring both walk it.
#include "game/data/globals.h"
#include "game/data/story.h"

namespace {
// Chooses the branch taken for a group when it is stored or restored. The places after IN_EFFECT
// have no copy function, because their values are single numbers in the stock entry or, for lives,
// also in the story record.
enum eStockPlace {
  IN_RECORD,  // fields of the chara record
  IN_EFFECT,  // the record's chara effect, stored from the live character's
  CURRENT_HP,
  CURRENT_SP,
  REST_TIME,
  LIVES,
  MUSIC
};

// The target comes first. Storing copies from the live record to the entry, restoring the other
// way round.
typedef void (*CopyGroup)(cEdChara& to, const cEdChara& from);

struct STOCKGROUP {
  eStockPlace place;
  CopyGroup Copy;  // IN_RECORD and IN_EFFECT
};

// The row's index is the group number, shared with m_bbStock in the system data and with the saved
// m_anStockMask. Moving a row would give old files and settings another meaning; row 0, for
// example, is the graphic and row 24 the music.
const STOCKGROUP kGroups[STOCK_GROUPS] = {
    {IN_RECORD,
     [](cEdChara& t, const cEdChara& f) {
       t.m_sGraphic = f.m_sGraphic;
       t.m_cGraphicSrc = f.m_cGraphicSrc;
       t.m_sGraphicOffset = f.m_sGraphicOffset;
     }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_sAnimeSet = f.m_sAnimeSet; }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_cZ = f.m_cZ; }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_cTransparent = f.m_cTransparent; }},
    {IN_EFFECT,
     [](cEdChara& t, const cEdChara& f) {
       // Used only when restoring; StoreStock fills these three fields from its arguments instead.
       t.m_sStartEffect = f.m_sStartEffect;
       t.m_cStartEffectMode = f.m_cStartEffectMode;
       t.m_cStartEffectLoop = f.m_cStartEffectLoop;
     }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_cFixedDirection = f.m_cFixedDirection; }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_cFlight = f.m_cFlight; }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_cInvincible = f.m_cInvincible; }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_cGiant = f.m_cGiant; }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_cScrollSync = f.m_cScrollSync; }},
    {IN_RECORD,
     [](cEdChara& t, const cEdChara& f) {
       t.m_cView = f.m_cView;
       t.m_cViewRange = f.m_cViewRange;
     }},
    {CURRENT_HP, nullptr},
    {CURRENT_SP, nullptr},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_nHP = f.m_nHP; }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_nSP = f.m_nSP; }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_cBodyHitRange = f.m_cBodyHitRange; }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_nBodyHitPower = f.m_nBodyHitPower; }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_cBodyHitImpact = f.m_cBodyHitImpact; }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_nDefence = f.m_nDefence; }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_cImpactResistance = f.m_cImpactResistance; }},
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_sStopping = f.m_sStopping; }},
    // Flows are records with nested commands: the vector's assignment copies them deeply.
    {IN_RECORD, [](cEdChara& t, const cEdChara& f) { t.m_vFlows = f.m_vFlows; }},
    {REST_TIME, nullptr},
    {LIVES, nullptr},
    {MUSIC, nullptr},
};

// Asked anew on each store and restore, so a change of the system data's targets takes effect at
// once.
bool IsTarget(int g) { return SystemData.m_bbStock.At(g) != 0; }
}  // namespace

void cStoryData::StoreStock(int nPlayer, const cEdChara& rec, int nHP, int nSP, int16_t sEffect, int8_t cEffect1,
                            int8_t cEffect2, int nRestTime, int nLife, int nBgm) {
  // Set even if no group is a target; the mask then decides what can be restored.
  m_bStock = 1;
  // One entry per player: a second hero stores beside the first.
  if (nPlayer >= m_Stock.Size()) m_Stock.resize(static_cast<size_t>(nPlayer) + 1);
  // Taken after the resize, which may move the entries and leave an earlier reference dangling.
  cStockEntry& e = m_Stock.At(nPlayer);
  for (int g = 0; g < STOCK_GROUPS; ++g) {
    // A group that is no target keeps both its old value in the entry and its old mask flag.
    if (!IsTarget(g)) continue;
    const STOCKGROUP& row = kGroups[g];
    switch (row.place) {
      case IN_RECORD: row.Copy(e.m_Chara, rec); break;
      case IN_EFFECT:
        e.m_Chara.m_sStartEffect = sEffect;
        e.m_Chara.m_cStartEffectMode = cEffect1;
        e.m_Chara.m_cStartEffectLoop = cEffect2;
        break;
      case CURRENT_HP: e.m_nHP = nHP; break;
      case CURRENT_SP: e.m_nSP = nSP; break;
      case REST_TIME: e.m_nRestTime = nRestTime; break;
      case LIVES: e.m_nLife = nLife; break;
      case MUSIC: e.m_nBgm = nBgm; break;
    }
    // The mask is one list for all players, not one per entry.
    m_anStockMask.At(g) = 1;
  }
}

// Before the first store this changes nothing, so the hero starts with the values already in rec.
void cStoryData::RestoreStock(int nPlayer, cEdChara& rec, int* lpRestTime, int* lpMusic) {
  if (!m_bStock) return;
  for (int g = 0; g < STOCK_GROUPS; ++g) {
    // Both are needed: the group must be a target now, and it must have been stored and not reset
    // by a death since.
    if (!IsTarget(g) || !m_anStockMask.At(g)) continue;
    const STOCKGROUP& row = kGroups[g];
    const cStockEntry& e = m_Stock.At(nPlayer);
    switch (row.place) {
      case IN_RECORD:
      case IN_EFFECT:
        row.Copy(rec, e.m_Chara);
        // A stored graphic of 0 is turned into 1 here, in group 0 only; the entry itself keeps its
        // 0.
        if (g == 0 && rec.m_sGraphic == 0) rec.m_sGraphic = 1;
        break;
      case CURRENT_HP:
      case CURRENT_SP: break;  // the live hero's, through RestoreStockHpSp
      case REST_TIME:
        if (lpRestTime) *lpRestTime = e.m_nRestTime;
        break;
      // Lives go straight into the story record, so a restore overwrites the present count without
      // any argument showing it.
      case LIVES: m_nLife = e.m_nLife; break;
      case MUSIC:
        if (lpMusic) *lpMusic = e.m_nBgm;
        break;
    }
  }
}

// Kept apart from RestoreStock because current HP and SP belong to the live hero, not to the chara
// record. Either pointer may be null, and that value is then skipped.
void cStoryData::RestoreStockHpSp(int nPlayer, int* lpHP, int* lpSP) {
  if (!m_bStock) return;
  for (int g = 0; g < STOCK_GROUPS; ++g) {
    const eStockPlace place = kGroups[g].place;
    // The groups are found by their place, not by fixed numbers, so this follows the table.
    if ((place != CURRENT_HP && place != CURRENT_SP) || !IsTarget(g) || !m_anStockMask.At(g)) continue;
    const cStockEntry& e = m_Stock.At(nPlayer);
    if (place == CURRENT_HP && lpHP) *lpHP = e.m_nHP;
    if (place == CURRENT_SP && lpSP) *lpSP = e.m_nSP;
  }
}

// Only the mask flags are cleared. The values stay in the entries and m_bStock stays set, so
// groups not listed are still restored, and the next StoreStock makes a cleared group valid again
// if it is a target.
void cStoryData::ResetStockAfterDeath() {
  const cByteList& reset = SystemData.m_bbResetOnDeath;
  for (int i = 0; i < reset.Size(); ++i)
    if (reset[i]) m_anStockMask.At(i) = 0;
}
