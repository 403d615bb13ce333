/*
 * Turns one stored command into its list line. CommandRowText empties the row and picks a
 * formatter by the list and the kind byte; Run wraps the row, command and context in a cCmdLine,
 * and the formatter appends to the row piece by piece: time prefix first, then the frame with the
 * kind's name, then the parameters. The pieces only append, so the order of calls is the order of
 * the text. Table lookups go through helpers such as Choice, Element and Row, which test the range
 * and give the placeholder or null for a bad index.
 */
#include "editor/core/cmdsummary.h"

#include "common/numberformat.h"
#include "editor/controls/pure/strprintf.h"
#include "model/behaviour_choices.h"
#include "model/behaviour_status.h"
#include "model/database_set.h"
#include "model/palette_common.h"
#include "model/stage_document.h"

// Needs the header's extern declaration above it: a const at namespace scope otherwise has
// internal linkage, and other files could not link to it.
const char kCmdTextUnknown[] = "(不明)";

// Stores addresses and copies nothing: the database, palettes, stage and names must outlive the
// context, and a switch to another stage object needs a new one. The variable names share the
// palettes' two slots, common and stage.
CMDTEXTCONTEXT MakeCmdTextContext(const cDatabaseSet& db, const cEdCommonPalette& common, const cEdStage& stage,
                                  const cVarNameList& commonNames) {
  CMDTEXTCONTEXT ctx;
  ctx.lpDatabase = &db;
  ctx.lpBlocks[PALETTE_COMMON] = &common.m_vBlocks;
  ctx.lpCharas[PALETTE_COMMON] = &common.m_vCharas;
  ctx.lpItems[PALETTE_COMMON] = &common.m_vItems;
  ctx.lpBlocks[PALETTE_STAGE] = &stage.m_vPalBlocks;
  ctx.lpCharas[PALETTE_STAGE] = &stage.m_vPalCharas;
  ctx.lpItems[PALETTE_STAGE] = &stage.m_vPalItems;
  ctx.lpVarNames[PALETTE_COMMON] = &commonNames;
  ctx.lpVarNames[PALETTE_STAGE] = &stage.m_vVarNames;
  return ctx;
}

// Dots divided by dots a frame give frames, and six frames make a tenth of a second at 60 frames a
// second. Speed 20 and distance 3 in half blocks: 48 dots / 2 = 24 frames, / 6 = 4. Speed 0 would
// divide by zero and gives 0.
double StraightMoveEstimate(int nSpeed, int nDistance, int nDistanceUnit) {
  if (nSpeed == 0) return 0;
  const double d = nDistanceUnit == 1 ? nDistance : nDistance * 16.0;
  return d / (nSpeed / 10.0) / 6;
}

// The cast comes before the division, so fractions survive. From 0 to 360 degrees at speed 30: 12
// * 10 / 6 = 20. The difference is signed and not wrapped at 360.
double CircleMoveEstimate(int nSpeed, int nStartAngle, int nEndAngle) {
  if (nSpeed == 0) return 0;
  return static_cast<double>(nEndAngle - nStartAngle) / nSpeed * 10 / 6;
}

namespace {

// The row under construction and the command it describes.
class cCmdLine {
 public:
  // Holds references only, so the row, command and context must outlive the line; Run builds it on
  // the stack for one call.
  cCmdLine(cString& row, const cEdCommand& cmd, const CMDTEXTCONTEXT& ctx) : m_row(row), m_cmd(cmd), m_ctx(ctx) {}

  cString& Row() { return m_row; }
  // Appends the bytes as they are, with no format parsing, so a lone "%" can be passed here but
  // not as a StrPrintf format.
  void AddText(const char* lpText) { m_row.Raw() += lpText; }

  // A parameter the vector does not hold reads as 0.
  int P(int i) const { return i >= 0 && i < m_cmd.m_vParams.Size() ? m_cmd.m_vParams.At(i) : 0; }
  // Null when the command carries no such part; the formatters test for it and fall back to
  // MissingPart.
  const cEdMove* Move() const { return m_cmd.m_pMove.get(); }
  const cEdShot* Shot() const { return m_cmd.m_pShot.get(); }
  const cEdCommand& Cmd() const { return m_cmd; }
  const CMDTEXTCONTEXT& Ctx() const { return m_ctx; }

  // Prefixes.
  void T(int v) {
    // Keeps the low 16 bits as a signed number: 9999 stays 9999, 40000 would show as -25536.
    const int s = static_cast<int16_t>(v);
    if (m_cmd.m_bParallel == 1)
      StrPrintf(m_row, "P-%d", s);
    else
      StrPrintf(m_row, "%d", s);
  }
  // An estimate has one decimal and a trailing "?", so 4 shows as "4.0?", or "P-4.0?" on a
  // parallel command.
  void E(double x) {
    if (m_cmd.m_bParallel == 1)
      StrPrintf(m_row, "P-%0.1lf?", x);
    else
      StrPrintf(m_row, "%0.1lf?", x);
  }
  void Q() { AddText(m_cmd.m_bParallel == 1 ? "P-?" : "?"); }
  // The frame after the prefix: the kind's name from the table of the command's numbering.
  void Frame() {
    // The name follows the command's own numbering while the formatter was chosen by the list, so
    // the two can come from different tables. A missing row or an empty name shows the
    // placeholder.
    const CMDKINDROW* row = CommandKindRow(m_cmd.m_cNumbering, m_cmd.m_cKind);
    StrPrintf(m_row, " ◆ %s ◆", row && row->lpName[0] ? row->lpName : kCmdTextUnknown);
  }

 private:
  cString& m_row;
  const cEdCommand& m_cmd;
  const CMDTEXTCONTEXT& m_ctx;
};

const char* Choice(const char* const* lpTable, int n) {
  return n >= 0 && n < ChoiceCount(lpTable) ? lpTable[n] : kCmdTextUnknown;
}

// The pointer leads into the vector itself and is good only until the vector changes.
template <class T>
const T* Element(const cCheckedVector<T>* lpVector, int n) {
  return lpVector && n >= 0 && n < lpVector->Size() ? &lpVector->At(n) : nullptr;
}

// An empty name is shown as it is; only a missing element gives the placeholder.
template <class T>
const char* ElementName(const cCheckedVector<T>* lpVector, int n) {
  const T* e = Element(lpVector, n);
  return e ? e->m_strName.GetStr() : kCmdTextUnknown;
}

const cDatabaseSet* Db(const cCmdLine& l) { return l.Ctx().lpDatabase; }

// " 「NNN name」" of a palette entry; an entry the palette lacks has an empty name.
template <class T>
void PaletteEntry(cCmdLine& l, const cCheckedVector<T>* const lpPalettes[2], int nSource, int nIndex) {
  // The source is tested before it indexes the two-slot array; any other value leaves a null
  // palette, which Element takes as empty. Index 7 with no entry gives " 「007 」".
  const cCheckedVector<T>* pal = nSource == PALETTE_COMMON || nSource == PALETTE_STAGE ? lpPalettes[nSource] : nullptr;
  const T* e = Element(pal, nIndex);
  cString number;
  StrPrintf(l.Row(), " 「%s %s」", FormatZeroPadded(&number, nIndex, 3), e ? e->m_strName.GetStr() : "");
}

// " 「NNN name」" of a variable of the common (0) or stage (1) names; variable 0 and
// numbers past the list are no variables.
void Variable(cCmdLine& l, int nScope, int nVar) {
  const cVarNameList* names = nScope == 0 || nScope == 1 ? l.Ctx().lpVarNames[nScope] : nullptr;
  // Number 5 reads element 5: slot 0 is skipped, not shifted away as in CharaVar.
  const cEdVarName* e = nVar >= 1 ? Element(names, nVar) : nullptr;
  cString number;
  StrPrintf(l.Row(), " 「%s %s」", FormatZeroPadded(&number, nVar, 3), e ? e->m_strName.GetStr() : kCmdTextUnknown);
}

// Character variables count from 1 and the table from 0: 1 reads entry 0, 8 reads entry 7.
const char* CharaVar(int nVar) { return nVar >= 1 && nVar <= 8 ? CharaVarText[nVar - 1] : kCmdTextUnknown; }

template <class D>
const D* Row(const D* lpTable, int nRows, int n) {
  return n >= 0 && n < nRows ? &lpTable[n] : nullptr;
}

// Owner 2 is the system; every other owner, even one out of range, reads the character table.
const char* StatusName(int nOwner, int nStatus) {
  const StatusDescriptor* d = nOwner == 2 ? Row(SystemStatus, SYSTEM_STATUSES, nStatus)
                                          : Row(CharaStatus, CHARA_STATUSES, nStatus);
  return d ? d->lpName : kCmdTextUnknown;
}

// Kind 22's status operand: " target の 「variable」", " target の status" or " status";
// bLeft adds the trailing "を".
void StatusOperand(cCmdLine& l, int nOwner, int nStatus, int nCharaVar, int bLeft) {
  const char* wo = bLeft ? "を" : "";
  // The owner is tested before STATUS_CHARA_VAR, so a system status with the same number still
  // gets its own name.
  if (nOwner == 2) {
    StrPrintf(l.Row(), " %s%s%s", StatusName(nOwner, nStatus), bLeft ? " " : "", wo);
  } else if (nStatus == STATUS_CHARA_VAR) {
    // The closing bracket already sets the name off, so the particle follows without the space the
    // other two branches add.
    StrPrintf(l.Row(), " %s の 「%s」%s", Choice(OwnerSelfText, nOwner), CharaVar(nCharaVar), wo);
  } else {
    StrPrintf(l.Row(), " %s の %s%s%s", Choice(OwnerSelfText, nOwner), StatusName(nOwner, nStatus), bLeft ? " " : "",
              wo);
  }
}

const char* StateValue(const StateDescriptor* d, int nValue) {
  if (!d) return kCmdTextUnknown;
  // Stored values start at nOffset: with offset 1, value 1 shows the first choice and value 0
  // becomes -1, which Choice turns into the placeholder.
  return Choice(d->lpChoices, nValue - d->nOffset);
}

// Pieces of the move kinds.
void DirectionPiece(cCmdLine& l, const cEdMove& m, int bTargetAlways) {
  // Type 0 shows a direction, with its angle if that is not 0, and type 1 a target point; other
  // types add nothing. bTargetAlways shows both coordinates whatever the axis flags say; otherwise
  // a switched-off axis shows "-".
  if (m.m_cSettingType == 0) {
    StrPrintf(l.Row(), " %s", Choice(DirectionText, m.m_cDirection));
    if (m.m_sAngle != 0) StrPrintf(l.Row(), "%d", m.m_sAngle);
  } else if (m.m_cSettingType == 1) {
    if (bTargetAlways || (m.m_bTargetXOn && m.m_bTargetYOn))
      StrPrintf(l.Row(), " 目標(%d,%d)", m.m_sTargetX, m.m_sTargetY);
    else if (m.m_bTargetXOn)
      StrPrintf(l.Row(), " 目標(%d,-)", m.m_sTargetX);
    else if (m.m_bTargetYOn)
      StrPrintf(l.Row(), " 目標(-,%d)", m.m_sTargetY);
    else
      l.AddText(" 目標(-,-)");
  }
}

void SpeedPiece(cCmdLine& l, const cEdMove& m) {
  const char* dot = m.m_cDistanceUnit == 1 ? "dot" : "";
  // The mode tells which two of time, speed and distance are set; the line shows those two and
  // leaves out the third, which follows from them. Other modes add nothing.
  switch (m.m_cTimeMode) {
    case 0:
      StrPrintf(l.Row(), " 時%d 速%d", l.Cmd().m_sTime, m.m_sSpeed);
      break;
    case 1:
      StrPrintf(l.Row(), " 時%d 距%d%s", l.Cmd().m_sTime, m.m_sDistance, dot);
      break;
    case 2:
      StrPrintf(l.Row(), " 速%d 距%d%s", m.m_sSpeed, m.m_sDistance, dot);
      break;
  }
}

// A move or shot kind whose part is missing: the frame and the placeholder.
void MissingPart(cCmdLine& l) {
  l.T(l.Cmd().m_sTime);
  l.Frame();
  StrPrintf(l.Row(), " %s", kCmdTextUnknown);
}

// Kinds 2, 3, 5, 6, 7: estimated in speed mode 2, else the execution time.
void StraightKind(cCmdLine& l, int bDirection, int bTargetAlways) {
  const cEdMove* m = l.Move();
  if (!m) return MissingPart(l);
  // Mode 2 fixes speed and distance but no time, so the prefix is an estimate: speed 20 over 3
  // half blocks on a parallel command starts with "P-4.0?".
  if (m->m_cTimeMode == 2)
    l.E(StraightMoveEstimate(m->m_sSpeed, m->m_sDistance, m->m_cDistanceUnit));
  else
    l.T(l.Cmd().m_sTime);
  l.Frame();
  if (bDirection) DirectionPiece(l, *m, bTargetAlways);
  SpeedPiece(l, *m);
}

void FmtWait(cCmdLine& l) {
  l.T(l.Cmd().m_sTime);
  l.Frame();
}
void FmtStraight(cCmdLine& l) { StraightKind(l, 1, 0); }
void FmtSpeedOnly(cCmdLine& l) { StraightKind(l, 0, 0); }
void FmtAvoid(cCmdLine& l) { StraightKind(l, 1, 1); }

void FmtCircle(cCmdLine& l) {
  const cEdMove* m = l.Move();
  if (!m) return MissingPart(l);
  // The mode numbers differ from those of the straight moves: here 1 is speed and 0 is time.
  // m_sAngle holds the start angle and m_sDistance the end angle, not a distance.
  if (m->m_cTimeMode == 1)
    l.E(CircleMoveEstimate(m->m_sSpeed, m->m_sAngle, m->m_sDistance));
  else
    l.T(l.Cmd().m_sTime);
  l.Frame();
  if (m->m_cTimeMode == 0) StrPrintf(l.Row(), " 時%d", l.Cmd().m_sTime);
  if (m->m_cTimeMode == 1) StrPrintf(l.Row(), " 速%d", m->m_sSpeed);
  StrPrintf(l.Row(), " 角%d～%d", m->m_sAngle, m->m_sDistance);
}

void FmtTurn(cCmdLine& l) {
  l.T(l.Cmd().m_sTime);
  l.Frame();
  StrPrintf(l.Row(), " %s", Choice(FacingText, l.P(0)));
}

void FmtJump(cCmdLine& l) {
  // The line gives no duration for a jump, only "?". Values of parameter 0 outside 0 to 2 add no
  // height.
  l.Q();
  l.Frame();
  if (l.P(0) == 0 || l.P(0) == 1)
    StrPrintf(l.Row(), " 高さ%d", l.P(2));
  else if (l.P(0) == 2)
    StrPrintf(l.Row(), " 高さ%d～%d", l.P(4), l.P(2));
}

void FmtShot(cCmdLine& l) {
  const cEdShot* s = l.Shot();
  if (!s) return MissingPart(l);
  l.T(l.Cmd().m_sTime);
  l.Frame();
  StrPrintf(l.Row(), " %s 数%d(%d)", Choice(FormationText, s->m_cFormation), s->m_cCount, s->m_cClones);
  StrPrintf(l.Row(), " %s", Choice(DirectionText, s->m_cDirection));
  if (s->m_sAngle != 0) StrPrintf(l.Row(), "%d", s->m_sAngle);
  StrPrintf(l.Row(), " 速%d 威%d %s", s->m_sSpeed, s->m_nPower, Choice(MovementText, s->m_cMovement));
}

void FmtSword(cCmdLine& l) {
  const cEdShot* s = l.Shot();
  if (!s) return MissingPart(l);
  l.T(l.Cmd().m_sTime);
  l.Frame();
  // m_cMovement serves here as the index of the sword type, where FmtShot reads it as a movement
  // choice.
  StrPrintf(l.Row(), " %s 威%d", ElementName(Db(l) ? &Db(l)->m_vSwordType : nullptr, s->m_cMovement), s->m_nPower);
}

void FmtSummonBlock(cCmdLine& l) {
  const cEdShot* s = l.Shot();
  if (!s) return MissingPart(l);
  l.T(l.Cmd().m_sTime);
  l.Frame();
  // Mode 1 erases blocks and has no palette entry to name; modes 0 and 2 name one, and other modes
  // add nothing.
  if (s->m_cBlockSummonMode == 1)
    l.AddText(" ブロックを消す");
  else if (s->m_cBlockSummonMode == 0 || s->m_cBlockSummonMode == 2)
    PaletteEntry(l, l.Ctx().lpBlocks, s->m_cSummonPalette, s->m_sSummonIndex);
}

void FmtSummonChara(cCmdLine& l) {
  const cEdShot* s = l.Shot();
  if (!s) return MissingPart(l);
  l.T(l.Cmd().m_sTime);
  l.Frame();
  PaletteEntry(l, l.Ctx().lpCharas, s->m_cSummonPalette, s->m_sSummonIndex);
}

void FmtSummonItem(cCmdLine& l) {
  const cEdShot* s = l.Shot();
  if (!s) return MissingPart(l);
  l.T(l.Cmd().m_sTime);
  l.Frame();
  PaletteEntry(l, l.Ctx().lpItems, s->m_cSummonPalette, s->m_sSummonIndex);
}

void FmtFlowOp(cCmdLine& l) {
  // The stored execution time is passed over: the prefix is a constant 0, or "P-0" for a parallel
  // command.
  l.T(0);
  l.Frame();
  StrPrintf(l.Row(), " %s %s", Choice(FlowOperationText, l.P(0)), Choice(FlowTargetText, l.P(1)));
  // Only target 2 is picked by id, so parameter 2 is shown for it alone.
  if (l.P(1) == 2) StrPrintf(l.Row(), "(%s)", Choice(FlowIdText, l.P(2)));
}

void FmtNoParams(cCmdLine& l) {
  l.T(0);
  l.Frame();
}

void FmtGameWait(cCmdLine& l) {
  // The length of this wait is parameter 0, not m_sTime.
  l.T(l.P(0));
  l.Frame();
}

// Kinds 19 and 31: the prefix by the display time choice.
void DurationPrefix(cCmdLine& l, int nMode, int nTime) {
  if (nMode == 0)
    l.AddText("?");
  else if (nMode == 1)
    l.AddText("P-∞");
  else if (nMode == 2)
    l.T(nTime);
}

void FmtMessage(cCmdLine& l) {
  DurationPrefix(l, l.P(6), l.P(7));
  l.Frame();
  // The user's text is an argument and not the format, so percent signs in it print as they stand.
  StrPrintf(l.Row(), " %s", l.Cmd().m_strText.GetStr());
}

void FmtWarp(cCmdLine& l) {
  const cEdMove* m = l.Move();
  if (!m) return MissingPart(l);
  l.T(0);
  l.Frame();
  StrPrintf(l.Row(), " %s", Choice(WarpSettingText, m->m_cSettingType));
  if (m->m_cSettingType == 0 || m->m_cSettingType == 1)
    StrPrintf(l.Row(), " %s 距%d", Choice(DirectionText, m->m_cDirection), m->m_sDistance);
  else if (m->m_cSettingType == 2)
    StrPrintf(l.Row(), " %s (%d,%d)", Choice(WarpTargetTypeText, m->m_cTargetType), m->m_sTargetX, m->m_sTargetY);
}

void FmtTarget(cCmdLine& l) {
  l.T(0);
  l.Frame();
  StrPrintf(l.Row(), " %s", Choice(TargetText, l.P(0)));
}

void FmtStatusOp(cCmdLine& l) {
  l.T(0);
  l.Frame();
  // Parameters 0 to 4 are the left side, 5 the operator, 6 to 13 the right side. Parameter 2
  // numbers either a common or stage variable or a character's own, and 11 does the same on the
  // right. With 0=1, 1=0, 2=5, 6=1, 8=1 and 9=6 the line runs " 「005 name」を", the operator, "
  // 1～6".
  if (l.P(0) == 0)
    StatusOperand(l, l.P(3), l.P(4), l.P(2), 1);
  else if (l.P(0) == 1) {
    Variable(l, l.P(1), l.P(2));
    l.AddText("を");
  }
  StrPrintf(l.Row(), " %s", Choice(OperatorText, l.P(5)));
  switch (l.P(6)) {
    case 0:
      StrPrintf(l.Row(), " %d", l.P(7));
      break;
    case 1:
      StrPrintf(l.Row(), " %d～%d", l.P(8), l.P(9));
      break;
    case 2:
      StatusOperand(l, l.P(12), l.P(13), l.P(11), 0);
      break;
    case 3:
      Variable(l, l.P(10), l.P(11));
      break;
  }
  if (l.P(14) != 0) l.AddText("%");
}

void FmtStatusOp2(cCmdLine& l) {
  l.T(0);
  l.Frame();
  if (l.P(0) == 0 || l.P(0) == 1) {
    // Row gives null for a state past the table; both the name and StateValue then fall back to
    // the placeholder.
    const StateDescriptor* d = Row(CharaState, CHARA_STATES, l.P(1));
    StrPrintf(l.Row(), " %s の %s を", Choice(OwnerSelfText, l.P(0)), d ? d->lpName : kCmdTextUnknown);
    StrPrintf(l.Row(), " %s にする", StateValue(d, l.P(2)));
  } else if (l.P(0) == 2) {
    const StateDescriptor* d = Row(SystemState, SYSTEM_STATES, l.P(1));
    StrPrintf(l.Row(), " %s を %s にする", d ? d->lpName : kCmdTextUnknown, StateValue(d, l.P(2)));
  }
}

void FmtGetItem(cCmdLine& l) {
  l.T(l.Cmd().m_sTime);
  l.Frame();
  PaletteEntry(l, l.Ctx().lpItems, l.P(0), l.P(1));
}

void FmtAnimeSet(cCmdLine& l) {
  l.T(0);
  l.Frame();
  StrPrintf(l.Row(), " %s", ElementName(Db(l) ? &Db(l)->m_vAnimeSet : nullptr, l.P(0)));
}

void FmtRunAnime(cCmdLine& l) {
  const cEdAnime* a = Element(Db(l) ? &Db(l)->m_vAnime : nullptr, l.P(0));
  int sum = 0;
  if (a)
    for (int i = 0; i < a->m_vFrame.Size(); ++i) {
      sum += a->m_vFrame.At(i).m_nTime;
      // The cap holds the total within the 16 bits that T shows: two frames of 6000 give 9999.
      if (sum > 9999) sum = 9999;
    }
  l.T(sum);
  l.Frame();
  StrPrintf(l.Row(), " %s", a ? a->m_strName.GetStr() : kCmdTextUnknown);
}

void FmtRunEffect(cCmdLine& l) {
  // Effect 0 stands for erasing and is no element to look up, so the line ends before the database
  // is read.
  if (l.P(0) == 0) {
    l.AddText("P-0 ◆");
    l.Frame();
    l.AddText(" エフェクトの消去");
    return;
  }
  const cEdEffect* e = Element(Db(l) ? &Db(l)->m_vEffect : nullptr, l.P(0));
  // Summed in 64 bits, so the additions do not overflow on long effects.
  long long sum = 0;
  if (e)
    for (int i = 0; i < e->m_vFrame.Size(); ++i) sum += e->m_vFrame.At(i).m_nTime;
  l.T(static_cast<int>(sum));
  l.Frame();
  StrPrintf(l.Row(), " %s", e ? e->m_strName.GetStr() : kCmdTextUnknown);
}

template <class T>
void KindEffect(cCmdLine& l, const cCheckedVector<T>* lpVector) {
  const T* e = Element(lpVector, l.P(0));
  int time = e ? e->m_nParam[0] : 0;
  // Execution mode 2 takes twice the effect's time: 30 shows as 60.
  if (l.P(1) == 2) time *= 2;
  l.T(time);
  l.Frame();
  // Element 0 means no effect. The test comes after the prefix and frame, so the line still
  // carries both, and the mode and loop texts are left out.
  if (l.P(0) == 0) {
    l.AddText(" なし");
    return;
  }
  StrPrintf(l.Row(), " %s", e ? e->m_strName.GetStr() : kCmdTextUnknown);
  if (l.P(1) != 0) StrPrintf(l.Row(), " %s", Choice(ExecModeText, l.P(1)));
  if (l.P(2) != 0) l.AddText(" ループ実行");
}

void FmtCharaEffect(cCmdLine& l) { KindEffect(l, Db(l) ? &Db(l)->m_vCharaEffect : nullptr); }
void FmtScrEffect(cCmdLine& l) { KindEffect(l, Db(l) ? &Db(l)->m_vScrEffect : nullptr); }

void FmtPicture(cCmdLine& l) {
  // As with effects, 0 stands for erasing and returns before parameters 8 and 9 are read.
  if (l.P(0) == 0) {
    l.AddText("P-0 ◆");
    l.Frame();
    l.AddText(" ピクチャーの消去");
    return;
  }
  DurationPrefix(l, l.P(8), l.P(9));
  l.Frame();
  StrPrintf(l.Row(), " %s", ElementName(Db(l) ? &Db(l)->m_vPicture : nullptr, l.P(0)));
}

void FmtScreenColour(cCmdLine& l) {
  // Parameter 6 switches on repetition: a time of 5 with a count of 3 shows 15, and the count
  // itself closes the line.
  l.T(l.P(6) != 0 ? l.P(5) * l.P(7) : l.P(5));
  l.Frame();
  // Restoring has no colour of its own, so the line ends before R, G, B and the percentage; the
  // time prefix stays.
  if (l.P(4) != 0) {
    l.AddText(" 元に戻す");
    return;
  }
  StrPrintf(l.Row(), " R%d G%d B%d %d%%", l.P(0), l.P(1), l.P(2), l.P(3));
  if (l.P(6) != 0) StrPrintf(l.Row(), " 瞬間表示 × %d", l.P(7));
}

void FmtBack(cCmdLine& l) {
  l.T(0);
  l.Frame();
  StrPrintf(l.Row(), " %d番 を %s", l.P(0), Choice(BackDisplayText, l.P(1)));
}

void FmtSound(cCmdLine& l) {
  l.T(0);
  l.Frame();
  StrPrintf(l.Row(), " %s", ElementName(Db(l) ? &Db(l)->m_vSound : nullptr, l.P(0)));
}

void FmtBgm(cCmdLine& l) {
  l.T(0);
  l.Frame();
  StrPrintf(l.Row(), " %s", ElementName(Db(l) ? &Db(l)->m_vBgm : nullptr, l.P(0)));
}

void FmtCode(cCmdLine& l) {
  l.T(0);
  l.Frame();
  StrPrintf(l.Row(), " %s", l.Cmd().m_strText.GetStr());
}

// Makes one plain function per formatter, so that the tables can hold bare CMDFORMATTER pointers.
template <void (*F)(cCmdLine&)>
void Run(cString* lpRow, const cEdCommand& cmd, const CMDTEXTCONTEXT& ctx) {
  cCmdLine line(*lpRow, cmd, ctx);
  F(line);
}

}  // namespace

// constexpr so that the item table below can take its entries at compile time.
extern constexpr CMDFORMATTER CommandSummary[CHARA_CMD_KINDS] = {
    nullptr,
    Run<FmtWait>,          // 1
    Run<FmtStraight>,      // 2
    Run<FmtSpeedOnly>,     // 3 ground turn-back
    Run<FmtCircle>,        // 4
    Run<FmtSpeedOnly>,     // 5 rush
    Run<FmtSpeedOnly>,     // 6 homing
    Run<FmtAvoid>,         // 7
    Run<FmtWait>,          // 8 move invalidation
    Run<FmtTurn>,          // 9
    Run<FmtJump>,          // 10
    Run<FmtShot>,          // 11
    Run<FmtSword>,         // 12
    Run<FmtSummonBlock>,   // 13
    Run<FmtSummonChara>,   // 14
    Run<FmtSummonItem>,    // 15
    Run<FmtFlowOp>,        // 16
    Run<FmtNoParams>,      // 17 stage clear
    Run<FmtGameWait>,      // 18
    Run<FmtMessage>,       // 19
    Run<FmtWarp>,          // 20
    Run<FmtTarget>,        // 21
    Run<FmtStatusOp>,      // 22
    Run<FmtStatusOp2>,     // 23
    Run<FmtGetItem>,       // 24
    Run<FmtNoParams>,      // 25 graphic change
    Run<FmtAnimeSet>,      // 26
    Run<FmtRunAnime>,      // 27
    Run<FmtRunEffect>,     // 28
    Run<FmtCharaEffect>,   // 29
    Run<FmtScrEffect>,     // 30
    Run<FmtPicture>,       // 31
    Run<FmtScreenColour>,  // 32
    Run<FmtBack>,          // 33
    Run<FmtSound>,         // 34
    Run<FmtBgm>,           // 35
    Run<FmtCode>,          // 36
};

// Entry k takes the flow formatter k + ITEM_CMD_OFFSET: entry 2 is that of kind 17, entry 21 that
// of kind 36. A changed formatter in CommandSummary carries over by itself, but a new kind needs
// its own line here.
const CMDFORMATTER ItemCommandSummary[ITEM_CMD_KINDS] = {
    nullptr,
    Run<FmtNoParams>,  // the item's flow change
    CommandSummary[2 + ITEM_CMD_OFFSET],
    CommandSummary[3 + ITEM_CMD_OFFSET],
    CommandSummary[4 + ITEM_CMD_OFFSET],
    CommandSummary[5 + ITEM_CMD_OFFSET],
    CommandSummary[6 + ITEM_CMD_OFFSET],
    CommandSummary[7 + ITEM_CMD_OFFSET],
    CommandSummary[8 + ITEM_CMD_OFFSET],
    CommandSummary[9 + ITEM_CMD_OFFSET],
    CommandSummary[10 + ITEM_CMD_OFFSET],
    CommandSummary[11 + ITEM_CMD_OFFSET],
    CommandSummary[12 + ITEM_CMD_OFFSET],
    CommandSummary[13 + ITEM_CMD_OFFSET],
    CommandSummary[14 + ITEM_CMD_OFFSET],
    CommandSummary[15 + ITEM_CMD_OFFSET],
    CommandSummary[16 + ITEM_CMD_OFFSET],
    CommandSummary[17 + ITEM_CMD_OFFSET],
    CommandSummary[18 + ITEM_CMD_OFFSET],
    CommandSummary[19 + ITEM_CMD_OFFSET],
    CommandSummary[20 + ITEM_CMD_OFFSET],
    CommandSummary[21 + ITEM_CMD_OFFSET],
};

// The row is emptied first, so a kind of 0, one past the table or one without a formatter leaves
// an empty line and not the previous text. The same kind byte means different things in the two
// lists: 2 is a straight move in the flow list and stage clear in the item list.
void CommandRowText(cString* lpRow, const cEdCommand& cmd, int nList, const CMDTEXTCONTEXT& ctx) {
  *lpRow = "";
  const CMDFORMATTER* table = nList == CMDTEXT_ITEM_LIST ? ItemCommandSummary : CommandSummary;
  const int count = nList == CMDTEXT_ITEM_LIST ? ITEM_CMD_KINDS : CHARA_CMD_KINDS;
  const int kind = cmd.m_cKind;
  if (kind > 0 && kind < count && table[kind]) table[kind](lpRow, cmd, ctx);
}
