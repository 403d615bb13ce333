/*
 * Builds behaviour records from short argument lists. Command builders go through Cmd or ItemCmd
 * to FillParams, which sizes the parameter list from the table row of the kind; text, move and
 * shot data are then added to the record. Condition and key builders set just the fields they need
 * and leave the others as the constructor made them. Flow gathers finished commands under one
 * trigger.
 */
#include "tools/samplegen/lib/behaviour.h"

#include <stdexcept>

namespace {

// Throws logic_error when the numbering has no such kind or when more parameters are given than
// its row allows, so a wrong call stops the generator.
void FillParams(cEdCommand& c, int nNumbering, int nKind, std::initializer_list<int> params) {
  const CMDKINDROW* row = CommandKindRow(nNumbering, nKind);
  if (!row || static_cast<int>(params.size()) > row->nParams)
    throw std::logic_error("command kind " + std::to_string(nKind) + " takes fewer parameters");
  c.m_cNumbering = static_cast<int8_t>(nNumbering);
  c.m_cKind = static_cast<int8_t>(nKind);
  // The list takes the row's full length, so a short call is filled up with zeros: {2, 1} for a
  // kind of five parameters becomes 2, 1, 0, 0, 0.
  c.m_vParams.assign(static_cast<size_t>(row->nParams), 0);
  int i = 0;
  for (int p : params) c.m_vParams[i++] = p;
}

}  // namespace

cEdCommand Cmd(int nKind, std::initializer_list<int> params) {
  cEdCommand c;
  FillParams(c, CMD_NUMBERING_CHARA, nKind, params);
  return c;
}

// Callers pass the character kind in both cases; the offset is taken off here, before the table
// lookup.
cEdCommand ItemCmd(int nCharaKind, std::initializer_list<int> params) {
  cEdCommand c;
  FillParams(c, CMD_NUMBERING_ITEM, nCharaKind - ITEM_CMD_OFFSET, params);
  return c;
}

cEdCommand Code(const std::string& text, bool bItem) {
  cEdCommand c = bItem ? ItemCmd(CMD_RUN_CODE) : Cmd(CMD_RUN_CODE);
  c.m_strText.Set(text.c_str());
  return c;
}

// The kind's row must have room for ten parameters. The ninth is 0 for nMode 1 and 1 for the other
// modes, and nTime is stored whatever the mode.
cEdCommand Message(const std::string& text, int nPosition, int nMode, int nTime) {
  // Key-ended messages always pause the game; timed ones here do too.
  cEdCommand c = Cmd(CMD_MESSAGE, {nPosition, 0, 0, 0, 0, 1, nMode, nTime, nMode == 1 ? 0 : 1, 1});
  c.m_strText.Set(text.c_str());
  return c;
}

// Distance and top speed get fixed starting values; a caller that wants others changes them
// through m_pMove. Speed and time must fit 16 bits.
cEdCommand MoveCmd(int nKind, int nDirection, int nSpeed, int nTime) {
  cEdCommand c = Cmd(nKind);
  NewShared(c.m_pMove);
  c.m_pMove->m_cDirection = static_cast<int8_t>(nDirection);
  c.m_pMove->m_sSpeed = static_cast<int16_t>(nSpeed);
  c.m_pMove->m_sDistance = 4;
  c.m_pMove->m_sMaxSpeed = 200;
  c.m_sTime = static_cast<int16_t>(nTime);
  return c;
}

cEdCommand ShotCmd(int nKind) {
  cEdCommand c = Cmd(nKind);
  NewShared(c.m_pShot);
  c.m_pShot->m_cCount = 1;
  return c;
}

// nAmount is signed and the operator adds, so a negative amount takes away. Eighteen parameters
// are passed, and the seventeenth is 0 for the system and 1 for other owners.
cEdCommand StatusAdd(int nOwner, int nRow, int nAmount, bool bItem) {
  // Left: a status (or system value) of the owner; operator "＋"; right: a constant.
  std::initializer_list<int> p = {0, 0, 0, nOwner, nRow, 1, 0, nAmount, 0, 0, 0, 0, 0, 0, 0, 0, nOwner == 2 ? 0 : 1, 0};
  return bItem ? ItemCmd(CMD_STATUS_OP, p) : Cmd(CMD_STATUS_OP, p);
}

// Has the same 1 to 1 range as KeyPressed; m_bNoUpperBound alone turns a press into a hold.
cEdKeyCond KeyHeld(int nKey) {
  cEdKeyCond k;
  k.m_vKeys[nKey] = 1;
  k.m_sPressMin = 1;
  k.m_sPressMax = 1;
  k.m_bNoUpperBound = 1;
  return k;
}

cEdKeyCond KeyPressed(int nKey) {
  cEdKeyCond k;
  k.m_vKeys[nKey] = 1;
  k.m_sPressMin = 1;
  k.m_sPressMax = 1;
  return k;
}

namespace {
cEdCond VarCond(int nKind, int nNumber, int nComparison, int nValue) {
  cEdCond c;
  c.m_cKind = static_cast<int8_t>(nKind);
  c.m_sNumber = static_cast<int16_t>(nNumber);
  c.m_cOperator = static_cast<int8_t>(nComparison);
  c.m_nValue = nValue;
  return c;
}
}  // namespace

cEdCond StageVarCond(int nNumber, int nComparison, int nValue) { return VarCond(COND_STAGE_VAR, nNumber, nComparison, nValue); }
cEdCond CommonVarCond(int nNumber, int nComparison, int nValue) { return VarCond(COND_COMMON_VAR, nNumber, nComparison, nValue); }

// The situation number goes into the left index, not m_sNumber, and the operator field serves as
// the negation flag.
cEdCond SituationCond(int nSituation, bool bNot) {
  cEdCond c;
  c.m_cKind = COND_SITUATION;
  c.m_cLeftIndex = static_cast<int8_t>(nSituation);
  c.m_cOperator = bNot ? 1 : 0;
  return c;
}

cEdCond DistanceCond(int nHbl) {
  cEdCond c;
  c.m_cKind = COND_DISTANCE;
  c.m_nValue = nHbl;
  return c;
}

cEdFlow Flow(int nTrigger, std::initializer_list<cEdCommand> commands) {
  cEdFlow f;
  f.m_cTrigger = static_cast<int8_t>(nTrigger);
  for (const cEdCommand& c : commands) f.m_vCommands.push_back(c);
  return f;
}
