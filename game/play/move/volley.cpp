/*
 * Turns one shot or summon record into objects in the stage. An entry function fills a launch
 * record with size, direction, speed, angle and offsets, and RunFormation picks a handler by the
 * record's formation number. The handler has a layout set the start, varies position or velocity
 * from element to element, and calls SpawnFormationElement for each. That function goes by the
 * running command's kind to decide what is made. The launch record is passed by reference along
 * this path, and a shot volley carries it from clone to clone.
 */
#include "game/play/move/volley.h"

#include <algorithm>
#include <cmath>

#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/flow/runflow.h"
#include "game/play/move/layout.h"
#include "game/play/move/playmath.h"
#include "game/play/objects/charabase.h"
#include "game/play/objects/spawn.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/random.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_choices.h"
#include "model/behaviour_command.h"
#include "model/palette_common.h"

namespace {


int VolleyInt(double d) { return static_cast<int>(d); }

int CommandKind(const cRunningCommand& cmd) { return cmd.m_lpCommand ? cmd.m_lpCommand->m_cKind : -1; }

template <class T>
const cCheckedVector<T>& PaletteOf(int nSource, const cCheckedVector<T>& common, const cCheckedVector<T>& stage) {
  return nSource == 0 ? common : stage;
}
const cCheckedVector<cEdChara>& CharaPalette(const cEdShot& rec) {
  return PaletteOf(rec.m_cSummonPalette, CommonPaletteData.m_vCharas, LoadedStage.m_vPalCharas);
}
const cCheckedVector<cEdItem>& ItemPalette(const cEdShot& rec) {
  return PaletteOf(rec.m_cSummonPalette, CommonPaletteData.m_vItems, LoadedStage.m_vPalItems);
}
const cCheckedVector<cEdBlock>& BlockPalette(const cEdShot& rec) {
  return PaletteOf(rec.m_cSummonPalette, CommonPaletteData.m_vBlocks, LoadedStage.m_vPalBlocks);
}

template <class T>
bool OutOfPalette(const cCheckedVector<T>& v, int nIndex) {
  // As unsigned, a negative index becomes a huge one, so a single test covers both ends.
  return static_cast<unsigned>(nIndex) >= static_cast<unsigned>(v.Size());
}

// For a spread of 5, the remainder of a non-negative draw by 11 runs from 0 to 10 and the result
// from -5 to 5. A spread of 0 draws no number, so the random sequence does not advance.
int SpreadAddend(const cEdShot& rec) {
  const int s = rec.m_sSpreadAngle;
  return s != 0 ? NextRandom() % (2 * s + 1) - s : 0;
}

void RunFormation(cStageScene& sc, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l) {
  // The kind comes from a file; one outside the table makes nothing.
  if (rec.m_cFormation < 0 || rec.m_cFormation >= FORMATION_KINDS) return;
  FormationHandlers[rec.m_cFormation](sc, lpList, user, cmd, rec, l);
}

// A summon volley's launch record: clone 0, unit speed, no angle or range.
void StartSummon(cStageScene& sc, SHOTLAUNCH& l, int nSize, const cEdShot& rec, cCharaBase& user) {
  l.nClone = 0;
  l.dSpeed = 1.0;
  l.nAngle = 0;
  l.nRange = 0;
  l.nWidth = l.nHeight = nSize;
  l.nDir = ShotDirectionCode(sc, rec, user);
  user.UpdateScreenRect(sc);
  l.nOffX = VolleyInt(GetLaunchOffsetX(rec, 0, user.m_nFacing));
  l.nOffY = VolleyInt(GetLaunchOffsetY(rec, 0, user.m_nFacing));
}

bool Aimed(const cEdShot& rec, const SHOTLAUNCH& l) { return l.nAngle != 0 || rec.m_bAimAtTarget; }

}  // namespace

// The record's formation number is the index here, so changing the order changes what existing
// records make.
FORMATIONHANDLER FormationHandlers[FORMATION_KINDS] = {FormLineA, FormLineB,  FormSpread,
                                                       FormThunder, FormBurst, FormEncircle};

// Codes 0 and 1 are ahead and behind; 4 and 5 are down and up for a user facing right, and swapped
// for one facing left. Code 12 takes the input direction of the current flow, or 0 without a flow.
// Other codes pass through.
int ShotDirectionCode(const cStageScene& sc, const cEdShot& rec, const cCharaBase& user) {
  const bool bRight = user.m_nFacing == 1;
  switch (rec.m_cDirection) {
    case 0: return bRight ? SHOTDIR_RIGHT : SHOTDIR_LEFT;
    case 1: return bRight ? SHOTDIR_LEFT : SHOTDIR_RIGHT;
    case 4: return bRight ? SHOTDIR_DOWN : SHOTDIR_UP;
    case 5: return bRight ? SHOTDIR_UP : SHOTDIR_DOWN;
    case 12: {
      const cRunningFlow* lpFlow = sc.m_Current.Flow();
      return GetDirectionCode(lpFlow ? lpFlow->m_nInputDir : 0, bRight);
    }
    default: return rec.m_cDirection;
  }
}

void FireShotVolley(cStageScene& sc, ShotList& list, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec) {
  SHOTLAUNCH l;
  const int nFacing = user.m_nFacing;
  l.nWidth = l.nHeight = rec.m_cEnlargement * 16;
  l.nDir = ShotDirectionCode(sc, rec, user);
  if (user.m_nOperation == 1) {
    user.UpdateScreenRect(sc);
    if (user.m_lpTarget && user.m_lpTarget->m_nOperation == 1) user.m_lpTarget->UpdateScreenRect(sc);
  }
  // Mirrored for a user facing right: 30 becomes 330.
  const bool bMirror = rec.m_bReverseRotation && nFacing == 1;
  l.nAngle = bMirror ? 360 - rec.m_sAngle : rec.m_sAngle;
  l.dSpeed = rec.m_sSpeed * 0.1;
  l.nAngle += SpreadAddend(rec);
  l.nRange = rec.m_sRange;
  l.nLifetime = rec.m_sLifetime;
  // The clones are extra: 0 still fires one formation, 2 fires three.
  for (int i = 0; i <= rec.m_cClones; ++i) {
    l.nClone = i;
    l.nOffX = VolleyInt(GetLaunchOffsetX(rec, i, nFacing));
    l.nOffY = VolleyInt(GetLaunchOffsetY(rec, i, nFacing));
    RunFormation(sc, &list, user, cmd, rec, l);
    l.dSpeed += rec.m_sSpeedPerClone * 0.1;
    // Worked out from the record each time, so the random spread of one clone does not pass to the
    // next; speed, range and lifetime add up instead. With angle 10 and 15 per clone the angles
    // are 10, 25 and 40, or mirrored 350, 335 and 320.
    const int a = rec.m_sAngle + (i + 1) * rec.m_sAnglePerClone;
    l.nAngle = (bMirror ? 360 - a : a) + SpreadAddend(rec);
    l.nRange += rec.m_sRangePerClone;
    l.nLifetime += rec.m_sLifetimePerClone;
  }
}

void SummonCharaVolley(cStageScene& sc, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec) {
  const auto& v = CharaPalette(rec);
  // Checked here because SpawnFormationElement uses the same index without a test of its own.
  if (OutOfPalette(v, rec.m_sSummonIndex)) return;
  const cEdChara& e = v.At(rec.m_sSummonIndex);
  if (e.m_cControl != 1) return;
  SHOTLAUNCH l;
  StartSummon(sc, l, 32 * e.m_cGiant, rec, user);
  RunFormation(sc, nullptr, user, cmd, rec, l);
}

void SummonItemVolley(cStageScene& sc, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec) {
  const auto& v = ItemPalette(rec);
  if (OutOfPalette(v, rec.m_sSummonIndex)) return;
  SHOTLAUNCH l;
  StartSummon(sc, l, 32 * v.At(rec.m_sSummonIndex).m_cGiant, rec, user);
  RunFormation(sc, nullptr, user, cmd, rec, l);
}

void SummonBlockVolley(cStageScene& sc, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec) {
  const auto& v = BlockPalette(rec);
  if (OutOfPalette(v, rec.m_sSummonIndex)) return;
  SHOTLAUNCH l;
  StartSummon(sc, l, 32, rec, user);
  // Cleared once for the volley, not for each block, so anything one block adds is still there for
  // the next.
  if (rec.m_cBlockSummonMode == 2) sc.m_vToggledCells.clear();
  RunFormation(sc, nullptr, user, cmd, rec, l);
}

namespace {
// Both line formations: the start from their layout, then one element per count along the row.
void FormLine(cStageScene& sc, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l,
              void (*layout)(cStageScene&, SHOTLAUNCH&, const cEdShot&, cCharaBase&),
              void (*angled)(cStageScene&, SHOTLAUNCH&, cEdShot&, cCharaBase&)) {
  if (Aimed(rec, l))
    angled(sc, l, rec, user);
  else
    layout(sc, l, rec, user);
  // The start stays put and the current position moves: from 100 with a row step of 32, three
  // elements stand at 100, 132 and 164.
  l.nCurX = l.nStartX;
  l.nCurY = l.nStartY;
  for (int i = 0; i < rec.m_cCount; ++i) {
    SpawnFormationElement(sc, lpList, l, user, cmd, rec);
    l.nCurX += l.nRowX;
    l.nCurY += l.nRowY;
  }
}
}  // namespace

void FormLineA(cStageScene& sc, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l) {
  FormLine(sc, lpList, user, cmd, rec, l, LayoutLineA, LayoutLineAAngled);
}

void FormLineB(cStageScene& sc, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l) {
  FormLine(sc, lpList, user, cmd, rec, l, LayoutLineB, LayoutLineBAngled);
}

void FormSpread(cStageScene& sc, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l) {
  // The angle alone gives the direction, so the sign of the speed is dropped.
  const double m = std::abs(l.dSpeed);
  const int p = rec.m_sFormationParam[0], n = rec.m_cCount;
  if (Aimed(rec, l))
    LayoutSingleAngled(sc, l, rec, user);
  else
    LayoutSingle(sc, l, rec, user);
  // Aims from the centre of the element, so it needs the start position set by the layout above.
  const double dBase = rec.m_bAimAtTarget
                           ? AimAngle(sc, l.nStartX + l.nWidth / 2, l.nStartY + l.nHeight / 2, user, rec, l)
                           : DirectionAngleD(l.nDir);
  // Centres the fan on the base angle, k being (n - 1) / 2. Four elements 20 apart around 90 give
  // k as 1.5 and stand at 60, 80, 100 and 120.
  const double k = (n & 1) ? (n >> 1) : (n >> 1) - 0.5;
  double a = dBase + l.nAngle - p * k;
  l.nCurX = l.nStartX;
  l.nCurY = l.nStartY;
  for (int i = 0; i < n; ++i) {
    // The minus signs make angle 0 point left and 90 up.
    l.dVX = -m * PlayCos(a * PLAY_SHOT_DEG);
    l.dVY = -m * PlaySin(a * PLAY_SHOT_DEG);
    SpawnFormationElement(sc, lpList, l, user, cmd, rec);
    a += p;
  }
}

void FormThunder(cStageScene& sc, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l) {
  if (!user.m_lpTarget) return;
  const int nCols = ThunderColumns(rec);
  if (l.nAngle != 0)
    LayoutThunderAngled(sc, l, rec, user);
  else
    LayoutThunder(sc, l, rec, user);
  l.nCurX = l.nStartX;
  l.nCurY = l.nStartY;
  for (int i = 0; i < rec.m_cCount; ++i) {
    // A copy walks the columns, so the row step below still starts from the row's first element. A
    // count of 2 with 3 columns makes six elements.
    SHOTLAUNCH c = l;
    for (int j = 0; j < nCols; ++j) {
      SpawnFormationElement(sc, lpList, c, user, cmd, rec);
      c.nCurX += c.nColX;
      c.nCurY += c.nColY;
    }
    l.nCurX += l.nRowX;
    l.nCurY += l.nRowY;
  }
}

void FormBurst(cStageScene& sc, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l) {
  const double m = std::abs(l.dSpeed);
  const int n = rec.m_cCount;
  LayoutCentre(sc, l, rec, user);
  double a = DirectionAngleD(l.nDir) + l.nAngle;
  l.nCurX = l.nStartX;
  l.nCurY = l.nStartY;
  for (int i = 0; i < n; ++i) {
    l.dVX = -m * PlayCos(a * PLAY_SHOT_DEG);
    l.dVY = -m * PlaySin(a * PLAY_SHOT_DEG);
    SpawnFormationElement(sc, lpList, l, user, cmd, rec);
    // The elements share one start point and split the full circle: eight are 45 degrees apart.
    // With a count of 0 the loop does not run, so there is no division by zero.
    a += 360.0 / n;
  }
}

void FormEncircle(cStageScene& sc, ShotList* lpList, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec, SHOTLAUNCH& l) {
  const cCharaBase* lpT = user.m_lpTarget;
  if (!lpT) return;
  const double r = rec.m_sFormationParam[0] * 16;
  const double m = std::abs(l.dSpeed);
  const int n = rec.m_cCount;
  LayoutCentre(sc, l, rec, user);
  const cScrollAxis* s = sc.m_Scroll;
  const int TL = lpT->m_nScrLeft, TT = lpT->m_nScrTop;
  const int TW = lpT->m_nScrRight - TL + 1, TH = lpT->m_nScrBottom - TT + 1;
  // Replaces the start from LayoutCentre with one centred on the target, in stage coordinates:
  // left 300, width 32, scroll 1000 and element width 16 give 1308 before the offset.
  l.nStartX = VolleyInt(TL + (TW >> 1) + s[0].Pos() - (l.nWidth >> 1) + l.nOffX);
  l.nStartY = VolleyInt(TT + (TH >> 1) + s[1].Pos() - (l.nHeight >> 1) + l.nOffY);
  double a = DirectionAngleD(l.nDir) + l.nAngle;
  for (int i = 0; i < n; ++i) {
    const double c = PlayCos(a * PLAY_SHOT_DEG), sn = PlaySin(a * PLAY_SHOT_DEG);
    l.nCurX = VolleyInt(r * c + 0.5) + l.nStartX;
    l.nCurY = VolleyInt(r * sn + 0.5) + l.nStartY;
    // Opposite in sign to the placement, so the elements close in: at angle 0 one stands to the
    // right of the target and moves left.
    l.dVX = -m * c;
    l.dVY = -m * sn;
    SpawnFormationElement(sc, lpList, l, user, cmd, rec);
    a += 360.0 / n;
  }
}

void SpawnFormationElement(cStageScene& sc, ShotList* lpList, SHOTLAUNCH& l, cCharaBase& user, cRunningCommand& cmd, cEdShot& rec) {
  switch (CommandKind(cmd)) {
    case CMD_SHOT: {
      if (!lpList) return;
      cShot s;
      s.Launch(sc, sc.m_nNextObjectId, user, CMD_SHOT, rec, l);
      cShot& added = AddShot(sc, *lpList, s);
      cCharaBase* lpT = added.Target();
      // Only movements 3 and 6 keep the target. The target then lists the shot, at most once, by
      // the address of the element AddShot returned and not of the local s, which ends with this
      // case.
      if ((rec.m_cMovement == 3 || rec.m_cMovement == 6) && lpT) {
        auto& v = lpT->m_vTargetedByShots;
        if (std::find(v.begin(), v.end(), &added) == v.end()) v.push_back(&added);
      } else {
        added.ClearTarget();
      }
      break;
    }
    case CMD_SUMMON_BLOCK:
      SummonBlock(sc, l.nCurX, l.nCurY, rec, BlockPalette(rec).At(rec.m_sSummonIndex));
      break;
    case CMD_SUMMON_CHARA: {
      int nFacing = user.m_nFacing;
      if (rec.m_bReverseFacing) nFacing = nFacing == 1 ? 0 : 1;
      const cEdChara& e = CharaPalette(rec).At(rec.m_sSummonIndex);
      // Mode 0 takes the side of the palette character, mode 1 the user's faction, any other mode
      // the record's own.
      const int nSide = rec.m_cFactionMode == 0 ? e.m_cSide : rec.m_cFactionMode == 1 ? user.m_nFaction : rec.m_cFaction;
      SpawnChara(sc, sc.CharaList(), l.nCurX, l.nCurY, nSide, nFacing, rec, e, sc.m_nNextCharaId);
      break;
    }
    case CMD_SUMMON_ITEM:
      SpawnItem(sc, sc.ItemList(), l.nCurX, l.nCurY, rec, ItemPalette(rec).At(rec.m_sSummonIndex), sc.m_nNextItemId);
      break;
    default:
      break;
  }
}
