// References of a command into the databases and the palettes, checked against
// their current sizes.
#include "model/behaviour_command.h"

int cEdCommand::CharaKind() const {
  if (!CommandKindRow(m_cNumbering, m_cKind)) return -1;
  return m_cNumbering != CMD_NUMBERING_CHARA ? ItemKindToChara(m_cKind) : m_cKind;
}

namespace {
// Parameter 0 of these kinds names an element of a database.
struct DBPARAMRULE {
  int nKind;  // character numbering
  int nDatabase;
  int nReset;  // value given to a reference outside the database
};
const DBPARAMRULE kDbParamRules[] = {
    {CMD_CHANGE_ANIMESET, DB_ANIMESET, 0}, {CMD_RUN_ANIME, DB_ANIME, 1},        {CMD_RUN_EFFECT, DB_EFFECT, 1},
    {CMD_RUN_CHARAEFFECT, DB_CHARAEFFECT, 1}, {CMD_RUN_SCREFFECT, DB_SCREFFECT, 1}, {CMD_SHOW_PICTURE, DB_PICTURE, 1},
    {CMD_PLAY_SOUND, DB_SOUND, 1},         {CMD_PLAY_BGM, DB_BGM, 1},
};
}  // namespace

void cEdCommand::Adjust() {
  // A kind outside its numbering's table is read as "no command".
  if (!CommandKindRow(m_cNumbering, m_cKind)) m_cKind = CMD_NONE;
  const int kind = CharaKind();
  const cDatabaseLimits* db = GetDatabaseLimits();

  if (db && OutOfRange(m_sAnime, db->Size(DB_ANIME))) m_sAnime = 0;
  if (db && OutOfRange(m_sSound, db->Size(DB_SOUND))) m_sSound = 0;
  m_vParams.resize(static_cast<size_t>(CommandKindRow(m_cNumbering, m_cKind)->nParams), 0);

  // Every reader of a move or shot kind expects its object.
  switch (CommandObject(m_cNumbering, m_cKind)) {
    case CMDOBJ_MOVE:
      if (!m_pMove) NewShared(m_pMove);
      break;
    case CMDOBJ_SHOT:
      if (!m_pShot) NewShared(m_pShot);
      break;
  }

  if (db && kind == CMD_SWORD && m_cNumbering == CMD_NUMBERING_CHARA) {
    if (OutOfRange(m_pShot->m_cMovement, db->Size(DB_SWORDTYPE))) m_pShot->m_cMovement = 0;
    m_sTime = static_cast<int16_t>(SwordTime(*db, m_pShot->m_cMovement));
  }
  if (db) {
    for (const DBPARAMRULE& r : kDbParamRules)
      if (kind == r.nKind && OutOfRange(m_vParams[0], db->Size(r.nDatabase))) m_vParams[0] = r.nReset;
  }

  for (auto& f : m_vFlows) f.Adjust();
}

void cEdCommand::AdjustPaletteRef(const PALETTECOUNTS& palettes) {
  const int kind = CharaKind();
  if (m_cNumbering == CMD_NUMBERING_CHARA && m_pShot) {
    cEdShot& s = *m_pShot;
    if ((kind == CMD_SHOT || kind == CMD_SWORD) && (s.m_cItemSource == 1 || s.m_cItemSource == 2)) {
      int palette = s.m_cItemSource == 1 ? PALETTE_COMMON : PALETTE_STAGE;
      if (OutOfRange(s.m_sItemIndex, palettes.nItem[palette])) {
        s.m_cItemSource = 0;
        s.m_sItemIndex = 0;
      }
    }
    if ((kind == CMD_SUMMON_BLOCK || kind == CMD_SUMMON_CHARA || kind == CMD_SUMMON_ITEM) &&
        (s.m_cSummonPalette == PALETTE_COMMON || s.m_cSummonPalette == PALETTE_STAGE)) {
      const int* counts = kind == CMD_SUMMON_BLOCK   ? palettes.nBlock
                          : kind == CMD_SUMMON_CHARA ? palettes.nChara
                                                     : palettes.nItem;
      if (OutOfRange(s.m_sSummonIndex, counts[s.m_cSummonPalette])) s.m_sSummonIndex = 1;
    }
  }
  // "アイテムの取得" in either numbering.
  if (kind == CMD_GET_ITEM && m_vParams.Size() >= 2 && (m_vParams[0] == PALETTE_COMMON || m_vParams[0] == PALETTE_STAGE)) {
    if (OutOfRange(m_vParams[1], palettes.nItem[m_vParams[0]])) m_vParams[1] = 1;
  }
  for (auto& f : m_vFlows) f.AdjustPaletteRef(palettes);
}
