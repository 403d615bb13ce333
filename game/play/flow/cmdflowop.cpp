// Operations on the running flows of the executing character. An operation that ends the
// flow being stepped sets its break, so the step stops after this command.
#include "game/play/flow/commands.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_command.h"

namespace {

enum { OP_START = 0, OP_END = 1, OP_PAUSE = 2, OP_RESUME = 3, OP_DELETE = 4, OP_STOP_FOREVER = 5 };
enum { TARGET_THIS = 0, TARGET_OTHERS = 1, TARGET_ID = 2 };

void Operate(cStageScene& scene, cCharaBase& chara, cRunningFlow& f, int nOp) {
  switch (nOp) {
    case OP_START: {
      f.End(chara);
      chara.RemoveAnimEntries(f.m_nSerial);
      {
        // A flow started before play runs its commands inside Start, which moves the
        // scene's current flow and command: the operating flow goes on afterwards.
        const cKeepCurrent keep(scene.m_Current, chara);
        f.Start(scene);
      }
      f.m_bBreak = 1;
      break;
    }
    case OP_END:
      f.End(chara);
      chara.RemoveAnimEntries(f.m_nSerial);
      f.m_bBreak = 1;
      break;
    case OP_PAUSE:
      f.Pause();
      chara.StopAnimEntries(f.m_nSerial);
      f.m_bBreak = 1;
      break;
    case OP_RESUME:
      f.Resume();
      chara.ResumeAnimEntries(f.m_nSerial);
      break;
    case OP_DELETE:
      chara.m_bFlowDeleted = 1;
      f.m_bPendingDelete = 1;
      f.m_bBreak = 1;
      break;
    case OP_STOP_FOREVER:
      f.StopForever(chara);
      chara.RemoveAnimEntries(f.m_nSerial);
      f.m_bBreak = 1;
      break;
    default:
      break;
  }
}

}  // namespace

void CmdFlowOperation(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  if (!FirstStep(cmd)) return;
  const cEdCommand& c = *cmd.m_lpCommand;
  const int nOp = CommandParam(c, 0), nTarget = CommandParam(c, 1), nId = CommandParam(c, 2);
  cRunningFlow* lpThis = scene.m_Current.Flow();
  if (nTarget == TARGET_THIS) {
    if (lpThis) Operate(scene, chara, *lpThis, nOp);
    return;
  }
  // The operations change flags only: the vector is neither grown nor shrunk here.
  for (int i = 0; i < chara.m_vFlows.Size(); ++i) {
    cRunningFlow& f = chara.m_vFlows[i];
    const bool bTarget = nTarget == TARGET_OTHERS
                             ? &f != lpThis
                             : nTarget == TARGET_ID && nId != 0 && f.m_lpFlow && f.m_lpFlow->m_cId == nId;
    if (bTarget) Operate(scene, chara, f, nOp);
  }
}
