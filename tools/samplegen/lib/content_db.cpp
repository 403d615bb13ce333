// The ten databases and the sound sources.
#include "model/effect_kinds.h"
#include "tools/samplegen/lib/artids.h"
#include "tools/samplegen/lib/content.h"
#include "tools/samplegen/lib/sheetrects.h"

namespace {

// Takes pairs of picture number and time, and replaces the motion's frames instead of adding to
// them.
void SetMotion(cEdAnime& a, std::initializer_list<std::pair<int, int>> frames) {
  a.m_vFrame.clear();
  for (auto f : frames) {
    cEdAnimeFrame fr;
    fr.m_nFrame = f.first;
    fr.m_nTime = f.second;
    a.m_vFrame.push_back(fr);
  }
}

// Motions 0 and 1 are standing and walking, 2 and 3 flying. Anything but 4 walk frames takes the
// two-picture walk, whose longer times make the cycle last as long: 2 * 2 against 4 * 1.
void AnimeSet(cEdAnimeSet& s, const std::string& name, int walkFrames, int sampleChara) {
  s.m_strName.Set(name.c_str());
  // The lit-up copies of poses 0 to 7 lie ten further on, at 10 to 17, so this one shift covers
  // standing, walking and flying.
  s.m_nInvincibleShift = POSE_BRIGHT;
  s.m_nBlockShift = 0;
  s.m_nFlyShift = 0;
  s.Init();
  SetMotion(s.m_vMotion[0], {{POSE_STAND, 5}, {POSE_STAND + 1, 5}});
  if (walkFrames == 4)
    SetMotion(s.m_vMotion[1], {{POSE_WALK, 1}, {POSE_WALK + 1, 1}, {POSE_WALK + 2, 1}, {POSE_WALK + 3, 1}});
  else
    SetMotion(s.m_vMotion[1], {{POSE_WALK, 2}, {POSE_WALK + 1, 2}});
  SetMotion(s.m_vMotion[2], {{POSE_FLY, 2}, {POSE_FLY + 1, 2}});
  // Uses the same two pictures as motion 2 at half the time, so the wings beat twice as fast.
  SetMotion(s.m_vMotion[3], {{POSE_FLY, 1}, {POSE_FLY + 1, 1}});
  // The editor previews a motion with a character's bitmap, numbered from 1.
  for (int m = 0; m < ANIME_SET_MOTIONS; ++m) s.m_vMotion[m].m_sSampleNo = static_cast<int16_t>(sampleChara);
}

// Fills the parameters with the defaults of the kind. The table is flat with EFFECT_PARAMS entries
// to a kind, so parameter n of kind 6 is found at EFFECT_PARAMS * 6 + n.
template <class T>
void KindEffect(T& e, const EFFECTPARAMDEF* defs, const std::string& name, int kind) {
  e.m_strName.Set(name.c_str());
  e.m_nKind = kind;
  for (int n = 0; n < EFFECT_PARAMS; ++n) e.m_nParam[n] = defs[EFFECT_PARAMS * kind + n].nDefault;
}

// Works for any record that has both a name and a file field, which is why effects, pictures,
// sounds and music can share it.
template <class T>
void FileElement(T& e, const std::string& name, const char* file) {
  e.m_strName.Set(name.c_str());
  e.m_strFile.Set(file);
}

}  // namespace

// Each line becomes one record: four fixed words, then the tone groups, which ParseTones checks in
// detail. The indices are checked here because BuildDatabases and BuildSystem use them directly as
// positions.
std::vector<SOUNDSOURCE> LoadSounds(const std::string& path, const cTextTable& texts) {
  std::vector<SOUNDSOURCE> out;
  for (const SOURCELINE& l : ReadContentLines(path)) {
    std::vector<std::string> w = SplitWords(l.text);
    if (w.size() < 5 || (w[0] != "system" && w[0] != "se"))
      SourceFault(path, l.nLine, "expected \"system|se INDEX NAME-KEY PATH shape from to millis volume ...\"");
    SOUNDSOURCE s;
    s.bSystem = w[0] == "system";
    s.nIndex = ParseInt(w[1], path, l.nLine);
    // System sounds count from 0, database sounds from 1, since entry 0 of the sound database is
    // the empty choice.
    if (s.bSystem ? (s.nIndex < 0 || s.nIndex >= SYS_SOUNDS) : (s.nIndex < 1 || s.nIndex >= SE_COUNT))
      SourceFault(path, l.nLine, "sound index out of range");
    s.name = texts.Get(w[2]);
    s.path = w[3];
    s.tones = ParseTones(std::vector<std::string>(w.begin() + 4, w.end()), path, l.nLine);
    // The index is compared only within the same group, so system 3 and se 3 may both occur.
    for (const SOUNDSOURCE& o : out)
      if (o.bSystem == s.bSystem && o.nIndex == s.nIndex) SourceFault(path, l.nLine, "sound given twice");
    out.push_back(s);
  }
  return out;
}

// Fills the lists in place, each sized with Reset before it is indexed. Positions come from the
// enums in content.h, which other records use as references, so an entry cannot move without its
// constant. Animation sets and sword types start with a real entry at 0; the other lists keep 0
// for the named empty choice.
void BuildDatabases(cDatabaseSet& db, const cTextTable& texts, const std::vector<SOUNDSOURCE>& sounds) {
  db.m_vAnimeSet.Reset(2);
  AnimeSet(db.m_vAnimeSet[AS_HERO], texts.Get("animeset.hero"), 4, CH_HERO);
  AnimeSet(db.m_vAnimeSet[AS_ENEMY], texts.Get("animeset.enemy"), 2, CH_WALKER);

  db.m_vAnime.Reset(3);
  db.m_vAnime[AN_NONE].m_strName.Set(texts.Get("anime.none").c_str());
  db.m_vAnime[AN_ATTACK].m_strName.Set(texts.Get("anime.attack").c_str());
  // The second attack picture is held twice as long as the first.
  SetMotion(db.m_vAnime[AN_ATTACK], {{POSE_ATTACK, 1}, {POSE_ATTACK + 1, 2}});
  db.m_vAnime[AN_ATTACK].m_sSampleNo = CH_HERO;
  db.m_vAnime[AN_HURT].m_strName.Set(texts.Get("anime.hurt").c_str());
  SetMotion(db.m_vAnime[AN_HURT], {{POSE_HURT, 3}});
  db.m_vAnime[AN_HURT].m_sSampleNo = CH_HERO;

  db.m_vBmpCharaExc.Reset(2);
  db.m_vBmpCharaExc[0].m_strName.Set(texts.Get("none").c_str());
  FileElement(db.m_vBmpCharaExc[EXC_GUIDE], texts.Get("chara.guide"), SHEET_GUIDE);

  db.m_vSwordType.Reset(1);
  cEdSwordType& sword = db.m_vSwordType[0];
  sword.m_strName.Set(texts.Get("sword").c_str());
  sword.m_strLeftBmp.Set(SHEET_SWORD_L);
  sword.m_strRightBmp.Set(SHEET_SWORD_R);
  sword.m_vPos.Reset(3);
  // The count must match the size of SwordFrames and the Reset above; the three change together.
  for (int i = 0; i < 3; ++i) {
    const SWORDFRAME& f = SwordFrames[i];
    cEdSwordPos& p = sword.m_vPos[i];
    p.m_nX = f.nX;
    p.m_nY = f.nY;
    p.m_bMirrorX = 1;
    p.m_nDir = f.nDir;
    p.m_nSrcX = f.nSrcX;
    p.m_nSrcY = f.nSrcY;
    p.m_nWidth = f.nW;
    p.m_nHeight = f.nH;
    p.m_nTime = f.nTime;
  }

  db.m_vEffect.Reset(3);
  db.m_vEffect[0].m_strName.Set(texts.Get("none").c_str());
  // Slot 0 is a filler that lets the FX_ numbers index both arrays directly; the loop starts at
  // FX_BOOM, so the null pointers are not used.
  const char* strips[3] = {nullptr, SHEET_EXPLOSION, SHEET_SPARKLE};
  const char* names[3] = {nullptr, "effect.boom", "effect.sparkle"};
  for (int e = FX_BOOM; e <= FX_SPARKLE; ++e) {
    cEdEffect& fx = db.m_vEffect[e];
    FileElement(fx, texts.Get(names[e]), strips[e]);
    fx.m_nWidth = EFFECT_SIZE;
    fx.m_nHeight = EFFECT_SIZE;
    fx.m_bAllowGiant = 1;
    fx.m_vFrame.Reset(EFFECT_FRAMES);
    // Frame f shows picture f of the strip, so the four frames read it from left to right at 0,
    // 32, 64 and 96 dots.
    for (int f = 0; f < EFFECT_FRAMES; ++f) {
      fx.m_vFrame[f].m_nFrame = f;
      fx.m_vFrame[f].m_nTime = 1;
    }
  }

  db.m_vCharaEffect.Reset(3);
  db.m_vCharaEffect[0].m_strName.Set(texts.Get("none").c_str());
  db.m_vCharaEffect[0].m_nKind = 0;
  // The last argument is the effect kind, which is separate from the position in the list:
  // CFX_BLINK is entry 2 but has kind 6.
  KindEffect(db.m_vCharaEffect[CFX_BURST], CharaEffectParamDef, texts.Get("charaeffect.burst"), 1);
  KindEffect(db.m_vCharaEffect[CFX_BLINK], CharaEffectParamDef, texts.Get("charaeffect.blink"), 6);

  db.m_vScrEffect.Reset(3);
  db.m_vScrEffect[0].m_strName.Set(texts.Get("none").c_str());
  db.m_vScrEffect[0].m_nKind = 0;
  KindEffect(db.m_vScrEffect[SFX_SHAKE], ScrEffectParamDef, texts.Get("screeneffect.shake"), 2);
  KindEffect(db.m_vScrEffect[SFX_WAVE], ScrEffectParamDef, texts.Get("screeneffect.wave"), 6);

  db.m_vPicture.Reset(2);
  db.m_vPicture[0].m_strName.Set(texts.Get("none").c_str());
  FileElement(db.m_vPicture[PIC_SIGN], texts.Get("picture.sign"), SHEET_SIGN);

  // SE_COUNT includes the empty entry, so its value 8 means seven sounds, at 1 to 7.
  db.m_vSound.Reset(SE_COUNT);
  db.m_vSound[0].m_strName.Set(texts.Get("none").c_str());
  for (const SOUNDSOURCE& s : sounds)
    if (!s.bSystem) FileElement(db.m_vSound[s.nIndex], s.name, s.path.c_str());
  // LoadSounds refuses repeats but does not notice gaps. They are found here: without a line for
  // SE_HEAL, the error names entry 5.
  for (int i = 1; i < SE_COUNT; ++i)
    if (db.m_vSound[i].m_strFile.IsEmpty()) throw cSourceError("sound database entry " + std::to_string(i) + " has no sound");

  db.m_vBgm.Reset(3);
  db.m_vBgm[BGM_NONE].m_strName.Set(texts.Get("none").c_str());
  FileElement(db.m_vBgm[BGM_TITLE], texts.Get("bgm.title"), "bgm\\Title.ogg");
  FileElement(db.m_vBgm[BGM_STAGE], texts.Get("bgm.stage"), "bgm\\Stage.mid");
}

// Starts from SetDefault and then overrides single settings, so the call has to stay first or it
// would undo them.
void BuildSystem(cEdSystem& sys, const cTextTable& texts, const std::vector<SOUNDSOURCE>& sounds, int nWorlds) {
  sys.SetDefault();
  sys.m_strTitle.Set(texts.Get("title").c_str());
  sys.m_bTitlePicture = 1;
  sys.m_nChallengeWorlds = nWorlds;
  sys.m_bChallengeAllWorlds = 1;
  sys.m_bDeathEffectByCommand = 1;
  sys.m_bInvincibleEffect = 1;
  sys.m_bColourAnimation = 1;
  // Lives count in the story, as the map shows them; the other modes keep them endless.
  sys.m_vnLives[MODE_STORY] = 3;
  sys.m_vnInfiniteLives[MODE_STORY] = 0;
  sys.m_vnInfiniteLives[MODE_CHALLENGE] = 0;
  for (const SOUNDSOURCE& s : sounds)
    if (s.bSystem) sys.m_vstrSounds[s.nIndex].Set(s.path.c_str());
  // Every system slot needs a path, and a sound list that leaves one out stops the build here with
  // the number of the slot.
  for (int i = 0; i < SYS_SOUNDS; ++i)
    if (sys.m_vstrSounds[i].IsEmpty()) throw cSourceError("system sound " + std::to_string(i) + " is not given");
  // Scene music: title, world map, stage select, options.
  sys.m_vnMusic[0] = BGM_TITLE;
  sys.m_vnMusic[1] = BGM_STAGE;
  sys.m_vnMusic[2] = BGM_STAGE;
  sys.m_vnMusic[3] = BGM_TITLE;
  const char* const optionKeys[6] = {"option.colour", "option.bgm", "option.se", "option.rank", "option.rankname", "option.back"};
  // The loop runs to SYS_OPTION_MENU, which must not exceed the six keys above; their order is the
  // order of the menu lines.
  for (int i = 0; i < SYS_OPTION_MENU; ++i) sys.m_vOptionMenu[i].m_strText.Set(texts.Get(optionKeys[i]).c_str());
}
