/*
 * Converts between chooser entries and button ids, and fits a command's int vector to its kind.
 * The functions here never read CmdChooserRows: lengths come from CommandKindRow, which also takes
 * the command's numbering into account. SizeCommandParams relies on CommandParamCount and passes
 * its -1 on.
 */
#include "editor/core/cmdkinds.h"

#include "model/behaviour_command.h"

// The position in the array is the entry number, so a row inserted in the middle would shift every
// kind after it.
const CMDCHOOSERROW CmdChooserRows[CMD_CHOOSER_ENTRIES] = {
    {0, "", 0},
    {207, "cCmdWaitDlg", 0},
    {208, "cCmdLineMoveDlg", 0},
    {259, "cCmdTurnBackMoveDlg", 0},
    {260, "cCmdCircleMoveDlg", 0},
    {261, "cCmdRushMoveDlg", 0},
    {214, "cCmdHomingMoveDlg", 0},
    {262, "cCmdAvoidMoveDlg", 0},
    {273, "cCmdMoveDisableDlg", 0},
    {263, "cCmdTurnDlg", 1},
    {243, "cCmdJumpDlg", 5},
    {209, "cCmdShotDlg", 0},
    {224, "cCmdSwordDlg", 0},
    {258, "cCmdBlockSummonDlg", 0},
    {256, "cCmdCharaSummonDlg", 0},
    {257, "cCmdItemSummonDlg", 0},
    {225, "cCmdFlowOpDlg", 3},
    {245, "cCmdStageClearDlg", 5},
    {244, "cCmdGameWaitDlg", 1},
    {239, "cCmdMessageDlg", 10},
    {264, "cCmdWarpDlg", 0},
    {265, "cCmdTargetDlg", 10},
    {215, "cCmdStatusDlg", 18},
    {266, "cCmdStatus2Dlg", 3},
    {268, "cCmdGetItemDlg", 2},
    {232, "cCmdGraphicDlg", 3},
    {230, "cCmdAnimeSetDlg", 1},
    {227, "cCmdAnimeDlg", 1},
    {234, "cCmdEffectDlg", 8},
    {213, "cCmdCharaEffectDlg", 3},
    {231, "cCmdScrEffectDlg", 3},
    {233, "cCmdPictureDlg", 11},
    {238, "cCmdScreenColorDlg", 8},
    {240, "cCmdBackDlg", 2},
    {228, "cCmdSoundDlg", 1},
    {229, "cCmdBgmDlg", 2},
    {252, "cCmdCodeDlg", 0},
    {0, "", 0},
    {0, "", 0},
    {0, "", 0},
    {0, "", 0},
    {0, "", 0},
    {0, "", 0},
    {0, "", 0},
    {0, "", 0},
    {0, "", 0},
};

int CmdButtonId(int nEntry) {
  if (nEntry >= 1 && nEntry <= 32) return IDC_CMDSELECT_FIRST + (nEntry - 1);
  // Entry 32 gives 1298 and entry 33 gives 1300, so the ids need two runs.
  if (nEntry >= 33 && nEntry <= CMD_CHOOSER_BUTTONS) return IDC_CMDSELECT_SECOND + (nEntry - 33);
  return 0;
}

int CmdEntryOfButton(int nButton) {
  // Starting at 1 and comparing real ids makes both 0 and the unused 1299 end in -1.
  for (int k = 1; k < CMD_CHOOSER_ENTRIES; ++k)
    if (CmdButtonId(k) == nButton) return k;
  return -1;
}

int CommandParamCount(const cEdCommand& cmd) {
  const CMDKINDROW* row = CommandKindRow(cmd.m_cNumbering, cmd.m_cKind);
  return row ? row->nParams : -1;
}

int SizeCommandParams(cEdCommand* lpCmd) {
  const int n = CommandParamCount(*lpCmd);
  if (n < 0) return -1;
  lpCmd->m_vParams.resize(static_cast<size_t>(n), 0);
  return n;
}
