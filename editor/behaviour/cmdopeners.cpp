// One line per kind. Kinds are grouped by the files that hold their dialogs, with a
// blank line between the groups.
#include "editor/behaviour/cmdopeners.h"

#include "editor/behaviour/cmdmove.h"

// Kind 11:
#include "editor/behaviour/cmdshot.h"

// Kinds 12 to 15:
#include "editor/behaviour/cmdsword.h"

// Kinds 16 to 19:
#include "editor/behaviour/cmdflow.h"

// Kinds 20 and 21:
#include "editor/behaviour/cmdwarp.h"

// Kinds 22 to 24:
#include "editor/behaviour/cmdstatus.h"

// Kinds 25 to 30:
#include "editor/behaviour/cmdgraphic.h"

// Kinds 31 to 33:
#include "editor/behaviour/cmdpicture.h"

// Kinds 34 to 36:
#include "editor/behaviour/cmdsound.h"

const CMDOPENER CmdOpeners[CHARA_CMD_KINDS] = {
    nullptr,  // 0: no kind

    OpenCmdDlg<cCmdWaitDlg>,         // 1 ウエイト
    OpenCmdDlg<cCmdLineMoveDlg>,     // 2 直線移動
    OpenCmdDlg<cCmdTurnBackMoveDlg>, // 3 地上折り返し移動
    OpenCmdDlg<cCmdCircleMoveDlg>,   // 4 円移動
    OpenCmdDlg<cCmdRushMoveDlg>,     // 5 突撃移動
    OpenCmdDlg<cCmdHomingMoveDlg>,   // 6 誘導移動
    OpenCmdDlg<cCmdAvoidMoveDlg>,    // 7 画面外回避移動
    OpenCmdDlg<cCmdMoveDisableDlg>,  // 8 移動の無効化
    OpenCmdDlg<cCmdTurnDlg>,         // 9 向き変更
    OpenCmdDlg<cCmdJumpDlg>,         // 10 ジャンプ

    OpenCmdDlg<cCmdShotDlg>,  // 11 ショット

    OpenCmdDlg<cCmdSwordDlg>,        // 12 ソード
    OpenCmdDlg<cCmdBlockSummonDlg>,  // 13 ブロック召喚
    OpenCmdDlg<cCmdCharaSummonDlg>,  // 14 キャラ召喚
    OpenCmdDlg<cCmdItemSummonDlg>,   // 15 アイテム召喚

    OpenCmdDlg<cCmdFlowOpDlg>,      // 16 フローの操作
    OpenCmdDlg<cCmdStageClearDlg>,  // 17 ステージクリア
    OpenCmdDlg<cCmdGameWaitDlg>,    // 18 ゲームウエイト
    OpenCmdDlg<cCmdMessageDlg>,     // 19 メッセージ

    OpenCmdDlg<cCmdWarpDlg>,    // 20 ワープ
    OpenCmdDlg<cCmdTargetDlg>,  // 21 ターゲットの設定

    OpenCmdDlg<cCmdStatusDlg>,       // 22 ステータスの操作
    OpenCmdDlg<cCmdStatus2Dlg>,      // 23 ステータスの操作2
    OpenCmdDlg<cCmdGetItemDlg>,      // 24 アイテムの取得

    OpenCmdDlg<cCmdGraphicDlg>,      // 25 グラフィックの変更
    OpenCmdDlg<cCmdAnimeSetDlg>,     // 26 基本アニメセットの変更
    OpenCmdDlg<cCmdAnimeDlg>,        // 27 アニメの実行
    OpenCmdDlg<cCmdEffectDlg>,       // 28 エフェクトの実行
    OpenCmdDlg<cCmdCharaEffectDlg>,  // 29 キャラエフェクトの実行
    OpenCmdDlg<cCmdScrEffectDlg>,    // 30 画面エフェクトの実行

    OpenCmdDlg<cCmdPictureDlg>,      // 31 ピクチャーの表示
    OpenCmdDlg<cCmdScreenColorDlg>,  // 32 画面の色を変更
    OpenCmdDlg<cCmdBackDlg>,         // 33 背景の変更

    OpenCmdDlg<cCmdSoundDlg>,        // 34 効果音の再生
    OpenCmdDlg<cCmdBgmDlg>,          // 35 BGMの再生
    OpenCmdDlg<cCmdCodeDlg>,         // 36 コードの実行
};

int OpenCmdKind(int nKind, DLG_CLASS** lppSlot, WORD wTemplate, cWindowList* lpList, DLG_CLASS* lpOwner,
                const CMDEDITDATA& edit, CTRL_CLASS* lpListAnchor) {
  if (nKind <= 0 || nKind >= CHARA_CMD_KINDS || !CmdOpeners[nKind]) return 0;
  return CmdOpeners[nKind](lppSlot, wTemplate, lpList, lpOwner, edit, lpListAnchor);
}
