// The display, effect and sound commands. What they create belongs to the stage's lists
// and the effect runners; a pausing effect or picture holds the game while it shows.
#include <cstdio>
#include <string>

#include "common/hooks.h"
#include "common/report.h"
#include "game/play/flow/commands.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "game/play/status/stagestore.h"
#include "game/seam/graphics.h"
#include "game/seam/program.h"
#include "game/seam/surfaces.h"
#include "model/behaviour_command.h"
#include "model/database_set.h"

namespace {

// Each command has a body that works from a command record alone and a thin handler that passes it
// the running command's record. Bodies read their settings by parameter index and then write to
// the character, the scene or the stage's live lists. Database entries are looked up first, and a
// body gives up quietly when the lookup yields null. Pictures also own a surface in the shared
// PictureSurfaces list, whose definitions sit in PictureSurfaceDefs, so both lists must grow and
// shrink together. Effects and pictures marked as pausing are added to their list before PauseGame
// is called, because the call returns only when the pause is over.
enum { EP_EFFECT = 0, EP_POSITION, EP_BLOCK_X, EP_BLOCK_Y, EP_OFFSET_X, EP_OFFSET_Y, EP_PERCENT, EP_PAUSE };
// These are parameter positions, so their order is the layout of the command record. The
// percentage is parameter 7 here but parameter 6 for an effect, because PP_IN_FRONT comes before
// it.
enum {
  PP_PICTURE = 0,
  PP_POSITION,
  PP_BLOCK_X,
  PP_BLOCK_Y,
  PP_OFFSET_X,
  PP_OFFSET_Y,
  PP_IN_FRONT,
  PP_PERCENT,
  PP_MODE,
  PP_TIME,
  PP_PAUSE
};
enum { BACK_SHOW = 0, BACK_HIDE = 1, BACK_TOGGLE = 2 };

// The picture objects go first because they hold pointers into the surface list. The surfaces are
// then released before their records are dropped, and the definitions are cleared last so that
// both lists end up empty together.
void ClearPictures(cStageScene& scene) {
  scene.Live().Pictures().clear();
  DDReleaseSurfaceList(&PictureSurfaces);
  DDEmptySurfaceList(&PictureSurfaces);
  PictureSurfaceDefs.clear();
}

// A new surface at the end of the picture surface list, made from the file; null after
// the error box when the file cannot be read. The layer adds list records only with a
// surface of their own, which the file's image then replaces.
DDSURFACEDATA* LoadPicture(const char* lpFile) {
  // The new record starts as a 1 by 1 placeholder. If even that fails, the half-made record is
  // taken out again so that surfaces and definitions still match one to one.
  if (!DDAddListSurface(&PictureSurfaces, &PictureSurfaceDefs, 1, 1, 1, 0, 0, 0)) {
    DDRemoveSurface(&PictureSurfaces, &PictureSurfaceDefs, DDSurfaceListBack(&PictureSurfaces));
    CloseMainWindow(CLOSE_POST);
    return nullptr;
  }
  DDSURFACEDATA* lpSD = DDSurfaceListBack(&PictureSurfaces);
  DDSURFACEDEF& d = PictureSurfaceDefs.back();
  // The placeholder surface is released here, but its list record and definition stay. The
  // definition's colour key and memory kind are then used to create the image's surface in the
  // same record.
  DDReleaseSurface(lpSD);
  // A name cut to fit would be another picture's: it is not read.
  if (CopyWhole(d.szPath, sizeof d.szPath, lpFile)) {
    const int nCode = DDCreateSurfaceFromFile(lpSD, d.szPath, d.bColorKey, DDGetDisplayInfo().nBpp, d.nMemory, 0, 0,
                                              0, 0, 0, 0);
    if (DDCheckSurfaceError(nCode)) return lpSD;
  }
  // Reached both when the name does not fit szPath and when the file cannot be turned into a
  // surface. The message uses lpFile, since szPath may not hold the whole name.
  const std::string text = std::string(lpFile) + " 読み込み失敗！";
  ShowErrorBox(text.c_str());
  ReportF("%s", text.c_str());
  CloseMainWindow(CLOSE_POST);
  DDRemoveSurface(&PictureSurfaces, &PictureSurfaceDefs, lpSD);
  return nullptr;
}

}  // namespace

int ChangeGraphicBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& c) {
  chara.m_Def.m_cGraphicSrc = static_cast<int8_t>(CommandParam(c, 0));
  chara.m_Def.m_sGraphic = static_cast<int16_t>(CommandParam(c, 1));
  // The running graphic number is taken from the narrowed definition field, so the two agree even
  // when the parameter does not fit 16 bits.
  chara.m_nGraphic = chara.m_Def.m_sGraphic;
  chara.m_Def.m_sGraphicOffset = static_cast<int16_t>(CommandParam(c, 2));
  return 0;
}

int ChangeAnimeSetBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& c) {
  chara.SetAnimeSet(CommandParam(c, 0), 0);
  return 0;
}

// Builds a one-sequence animation from the database record and puts it at the front of the
// character's schedule. Record times are multiplied by 6 to give frames: two pictures with times 5
// and 10 get 30 and 60, and the entry's count is 90.
int RunAnimeBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& c) {
  const cEdAnime* lpAnime = CheckedElement(Database.m_vAnime, CommandParam(c, 0));
  if (!lpAnime) return 0;
  cAnimSeqEntries e;
  int nFrames = 0;
  for (const auto& f : lpAnime->m_vFrame) {
    e.push_back(ANIMSEQENTRY{f.m_nFrame, f.m_nTime * 6, 0});
    nFrames += f.m_nTime * 6;
  }
  // The closing hold entry has time 0 and is left out of nFrames, so the entry's count covers the
  // real pictures only.
  e.push_back(ANIMSEQENTRY{ANIMSEQ_HOLD, 0, 0});
  ANIMENTRY entry;
  entry.Anim.Set(cAnimSeqList(1, e));
  entry.Anim.Select(0, 1);
  entry.nCount = nFrames;
  // Flow operations find the entry by its flow; an item's run has none.
  const cRunningFlow* lpFlow = scene.m_Current.Flow();
  entry.nSerial = lpFlow ? lpFlow->m_nSerial : -1;
  chara.m_Schedule.push_front(entry);
  return 0;
}

int RunEffectBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& c) {
  const int nEffect = CommandParam(c, EP_EFFECT);
  // Effect number 0 means removing all running effects, so element 0 of the database cannot be
  // asked for directly.
  if (nEffect == 0) {
    scene.Live().Effects().clear();
    return 0;
  }
  const cEdEffect* lpEffect = CheckedElement(Database.m_vEffect, nEffect);
  if (!lpEffect) return 0;
  const int nPercent = CommandParam(c, EP_PERCENT);
  // The size is magnified before placing, because PlaceObject works out the top-left corner from
  // the final size.
  const int w = Magnify(lpEffect->m_nWidth, nPercent), h = Magnify(lpEffect->m_nHeight, nPercent);
  const PLAYPOINT p =
      PlaceObject(scene, w, h, chara, CommandParam(c, EP_POSITION), CommandParam(c, EP_BLOCK_X),
                  CommandParam(c, EP_BLOCK_Y), CommandParam(c, EP_OFFSET_X), CommandParam(c, EP_OFFSET_Y));
  const int bPause = CommandParam(c, EP_PAUSE);
  scene.Live().Effects().emplace_back(nEffect, p.x, p.y, w, h, bPause);
  if (!bPause) return 0;
  int nLength = 0;
  // The pause lasts for one pass through the effect's frames: times 2 and 3 give 12 + 18 = 30
  // frames. No key is waited for, and the effect is not removed here afterwards.
  for (const auto& f : lpEffect->m_vFrame) nLength += f.m_nTime * 6;
  PauseGame(scene, PAUSE_EFFECT, 0, nLength, 0);
  return 0;
}

int RunCharaEffectBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& c) {
  chara.m_Effect.Start(CommandParam(c, 0), CommandParam(c, 1), CommandParam(c, 2));
  return 0;
}

int RunScreenEffectBody(cStageScene& scene, cCharaBase&, const cEdCommand& c) {
  scene.m_ScreenEffect.Start(CommandParam(c, 0), CommandParam(c, 1), CommandParam(c, 2));
  return 0;
}

// Shows a picture from its own newly loaded surface, or clears every picture when the number is 0.
// The surface is loaded before placing because the picture's size is known only from it. From then
// on the picture object and its surface have to be removed together.
int ShowPictureBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& c) {
  const int nPicture = CommandParam(c, PP_PICTURE);
  if (nPicture == 0) {
    ClearPictures(scene);
    return 0;
  }
  const cEdPicture* lpPicture = CheckedElement(Database.m_vPicture, nPicture);
  if (!lpPicture) return 0;
  DDSURFACEDATA* lpSD = LoadPicture(lpPicture->m_strFile.GetStr());
  if (!lpSD) return 0;
  const int nPercent = CommandParam(c, PP_PERCENT);
  const int w = Magnify(DDSurfaceWidth(lpSD), nPercent), h = Magnify(DDSurfaceHeight(lpSD), nPercent);
  const PLAYPOINT p =
      PlaceObject(scene, w, h, chara, CommandParam(c, PP_POSITION), CommandParam(c, PP_BLOCK_X),
                  CommandParam(c, PP_BLOCK_Y), CommandParam(c, PP_OFFSET_X), CommandParam(c, PP_OFFSET_Y));
  const int nMode = CommandParam(c, PP_MODE), nFrames = CommandParam(c, PP_TIME) * 6;
  const int bPause = CommandParam(c, PP_PAUSE);
  scene.Live().Pictures().emplace_back(nPicture, p.x, p.y, w, h, CommandParam(c, PP_IN_FRONT), nPercent, nMode, nFrames,
                                       bPause);
  scene.Live().Pictures().back().m_lpSurface = lpSD;
  // Only a pausing picture that ends by key or by time goes on to the pause. Any other stays in
  // the list, with its surface, when the command returns.
  if (!bPause || (nMode != MSG_UNTIL_KEY && nMode != MSG_TIMED)) return 0;
  // The address identifies this picture after the pause. It is only compared with the addresses of
  // list elements, never read through, so it does no harm if the object has already gone.
  const cPictureObject* lpObject = &scene.Live().Pictures().back();
  // A key-ended picture passes key wait 1 and time 0; a timed one passes key wait 0 and its
  // frames, so a time of 10 holds the game for 60.
  PauseGame(scene, PAUSE_PICTURE, nMode == MSG_UNTIL_KEY ? 1 : 0, nMode == MSG_UNTIL_KEY ? 0 : nFrames, 0);
  // A pausing picture does not stay on screen. The loop's drawing may have dropped it.
  DDRemoveSurface(&PictureSurfaces, &PictureSurfaceDefs, lpSD);
  scene.Live().Pictures().remove_if([lpObject](const cPictureObject& o) { return &o == lpObject; });
  return 0;
}

int ScreenColorBody(cStageScene& scene, cCharaBase&, const cEdCommand& c) {
  scene.SetScreenColour(c);
  return 0;
}

int ChangeBackBody(cStageScene& scene, cCharaBase&, const cEdCommand& c) {
  std::vector<int32_t>& shown = scene.m_vBackShown;
  // Backgrounds are numbered from 1 in the command: 1 changes shown[0]. Number 0 and numbers past
  // the end are ignored without an error report.
  const int i = CommandParam(c, 0) - 1;
  if (i < 0 || i >= static_cast<int>(shown.size())) return 0;
  switch (CommandParam(c, 1)) {
    case BACK_SHOW: shown[i] = 1; break;
    case BACK_HIDE: shown[i] = 0; break;
    case BACK_TOGGLE: shown[i] = !shown[i]; break;
    default: break;
  }
  return 0;
}

int PlaySoundBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& c) {
  // A command marked as on-screen only stays silent while its character is off screen; without the
  // mark the position does not matter.
  if (c.m_bSoundOnScreen && !chara.m_bOnScreen) return 0;
  scene.Program().ProjectSound(CommandParam(c, 0));
  return 0;
}

int PlayBgmBody(cStageScene& scene, cCharaBase&, const cEdCommand& c) {
  scene.RequestMusic(CommandParam(c, 0), CommandParam(c, 1));
  return 0;
}

int RunCodeBody(cStageScene& scene, cCharaBase& chara, const cEdCommand& c) {
  RunCode(scene, c.m_strText.GetStr(), &chara);
  return 0;
}

// This handler and those below do not test FirstStep, so the body acts each time the handler is
// called. The body's result is dropped; it is 0 for all of them.
void CmdChangeGraphic(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  ChangeGraphicBody(scene, chara, *cmd.m_lpCommand);
}
void CmdChangeAnimeSet(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  ChangeAnimeSetBody(scene, chara, *cmd.m_lpCommand);
}
void CmdRunAnime(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  RunAnimeBody(scene, chara, *cmd.m_lpCommand);
}
void CmdRunEffect(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  RunEffectBody(scene, chara, *cmd.m_lpCommand);
}
void CmdRunCharaEffect(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  RunCharaEffectBody(scene, chara, *cmd.m_lpCommand);
}
void CmdRunScreenEffect(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  RunScreenEffectBody(scene, chara, *cmd.m_lpCommand);
}
void CmdShowPicture(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  ShowPictureBody(scene, chara, *cmd.m_lpCommand);
}
void CmdScreenColor(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  ScreenColorBody(scene, chara, *cmd.m_lpCommand);
}
void CmdChangeBack(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  ChangeBackBody(scene, chara, *cmd.m_lpCommand);
}
void CmdPlaySound(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  PlaySoundBody(scene, chara, *cmd.m_lpCommand);
}
void CmdPlayBgm(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  PlayBgmBody(scene, chara, *cmd.m_lpCommand);
}
void CmdRunCode(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  RunCodeBody(scene, chara, *cmd.m_lpCommand);
}
