// Commands stored by older versions: parameters renumbered and inserted as the
// tables they index grew.
#include <cstdint>

#include "model/behaviour_command.h"

void cEdCommand::PadParams(int nCount) {
  if (m_vParams.Size() < nCount) m_vParams.resize(static_cast<size_t>(nCount), 0);
}

void cEdCommand::InsertParam(int nPos, int nLength, int32_t nValue) {
  m_vParams.resize(static_cast<size_t>(nLength), 0);
  for (int i = nLength - 1; i > nPos; --i) m_vParams[i] = m_vParams[i - 1];
  m_vParams[nPos] = nValue;
}

namespace {
// A row inserted at nFrom moves a stored row at or after it up one; the largest
// number a file can hold names no row and stays as it is.
void ShiftRow(int32_t& nRow, int nFrom) {
  if (nRow >= nFrom && nRow < INT32_MAX) ++nRow;
}

// Character status rows inserted at nFrom, on both sides of "ステータスの操作".
void ShiftStatusParams(cCheckedVector<int32_t>& p, int nFrom) {
  if (p[0] == 0 && p[3] != 2) ShiftRow(p[4], nFrom);
  if (p[6] == 2 && p[12] != 2) ShiftRow(p[13], nFrom);
}
}  // namespace

void cEdCommand::Upgrade(int v) {
  if (v >= DATA_VERSION) return;
  const int kind = CharaKind();

  if (v <= 144 && kind == CMD_STAGE_CLEAR) m_vParams.resize(5, 0);
  if (v < 166 && kind == CMD_PLAY_BGM) {
    m_vParams.resize(2, 0);
    m_vParams[1] = 1;  // older music always looped
  }
  // Short lists are padded first, so that every step reads real slots.
  if (v < 168 && kind == CMD_STATUS_OP) {
    PadParams(14);
    ShiftStatusParams(m_vParams, 10);
  }
  if (v < 189 && kind == CMD_SET_TARGET) InsertParam(2, 10, 0);
  if (v < 194 && kind == CMD_SHOW_PICTURE) InsertParam(6, 11, 1);
  if (v < 195 && (kind == CMD_RUN_CHARAEFFECT || kind == CMD_RUN_SCREFFECT)) InsertParam(1, 3, 0);
  if (v < 203 && m_cNumbering == CMD_NUMBERING_CHARA) {
    if (kind == CMD_SUMMON_CHARA || kind == CMD_SUMMON_ITEM) m_vParams.clear();
    if (kind == CMD_FLOW_OP) m_vParams.resize(3, 0);
  }
  if (v < 203 && kind == CMD_STATUS_OP) {
    PadParams(14);
    ShiftStatusParams(m_vParams, 5);
  }
  if (v < 210 && kind == CMD_STATUS_OP2) {
    PadParams(2);
    if (m_vParams[0] != 2) ShiftRow(m_vParams[1], 6);
  }
  if (v < SHOT_GRAPHIC_SHIFT_VERSION && kind == CMD_CHANGE_GRAPHIC) {
    PadParams(2);
    if (m_vParams[0] == 3) m_vParams[1] = ShiftedShotGraphic(m_vParams[1]);
  }
  // The steps below need the parameter object; a command stored without one gets
  // a current default object from Adjust, which needs no upgrade.
  if (v < 220 && m_cNumbering == CMD_NUMBERING_CHARA && kind == CMD_SHOT && m_pShot) {
    m_pShot->m_sGraphic = static_cast<int16_t>(ShiftedShotGraphic(m_pShot->m_sGraphic));
  }
  if (v < 514 && m_cNumbering == CMD_NUMBERING_CHARA && kind == CMD_MOVE_CHARGE && m_pMove) {
    m_pMove->m_sAngle = 0;
    m_pMove->m_sAnglePerClone = 0;
    m_pMove->m_bReverseRotation = 1;
  }
}
