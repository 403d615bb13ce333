#include "editor/core/cmdkinds.h"

#include "model/behaviour_command.h"

const CMDCHOOSERROW CmdChooserRows[CMD_CHOOSER_ENTRIES] = {
    {0, 0, "", 0},
    {1267, 207, "cCmdWaitDlg", 0},
    {1268, 208, "cCmdLineMoveDlg", 0},
    {1269, 259, "cCmdTurnBackMoveDlg", 0},
    {1270, 260, "cCmdCircleMoveDlg", 0},
    {1271, 261, "cCmdRushMoveDlg", 0},
    {1272, 214, "cCmdHomingMoveDlg", 0},
    {1273, 262, "cCmdAvoidMoveDlg", 0},
    {1274, 273, "cCmdMoveDisableDlg", 0},
    {1275, 263, "cCmdTurnDlg", 1},
    {1276, 243, "cCmdJumpDlg", 5},
    {1277, 209, "cCmdShotDlg", 0},
    {1278, 224, "cCmdSwordDlg", 0},
    {1279, 258, "cCmdBlockSummonDlg", 0},
    {1280, 256, "cCmdCharaSummonDlg", 0},
    {1281, 257, "cCmdItemSummonDlg", 0},
    {1282, 225, "cCmdFlowOpDlg", 3},
    {1283, 245, "cCmdStageClearDlg", 5},
    {1284, 244, "cCmdGameWaitDlg", 1},
    {1285, 239, "cCmdMessageDlg", 10},
    {1286, 264, "cCmdWarpDlg", 0},
    {1287, 265, "cCmdTargetDlg", 10},
    {1288, 215, "cCmdStatusDlg", 18},
    {1289, 266, "cCmdStatus2Dlg", 3},
    {1290, 268, "cCmdGetItemDlg", 2},
    {1291, 232, "cCmdGraphicDlg", 3},
    {1292, 230, "cCmdAnimeSetDlg", 1},
    {1293, 227, "cCmdAnimeDlg", 1},
    {1294, 234, "cCmdEffectDlg", 8},
    {1295, 213, "cCmdCharaEffectDlg", 3},
    {1296, 231, "cCmdScrEffectDlg", 3},
    {1297, 233, "cCmdPictureDlg", 11},
    {1298, 238, "cCmdScreenColorDlg", 8},
    {1300, 240, "cCmdBackDlg", 2},
    {1301, 228, "cCmdSoundDlg", 1},
    {1302, 229, "cCmdBgmDlg", 2},
    {1303, 252, "cCmdCodeDlg", 0},
    {1304, 0, "", 0},
    {1305, 0, "", 0},
    {1306, 0, "", 0},
    {1307, 0, "", 0},
    {1308, 0, "", 0},
    {1309, 0, "", 0},
    {1310, 0, "", 0},
    {1311, 0, "", 0},
    {1312, 0, "", 0},
};

int CmdButtonId(int nEntry) {
  if (nEntry >= 1 && nEntry <= 32) return IDC_CMDSELECT_FIRST + (nEntry - 1);
  if (nEntry >= 33 && nEntry <= CMD_CHOOSER_BUTTONS) return IDC_CMDSELECT_SECOND + (nEntry - 33);
  return 0;
}

int CmdEntryOfButton(int nButton) {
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
