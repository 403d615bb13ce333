// Animation databases: frames, animations and animation sets with their four motions.
#pragma once

#include <cstdint>

#include "model/record.h"

class cEdAnimeFrame : public cFieldRecord {
 public:
  int32_t m_nFrame = 0;    // frame of the sample to show, 0..299
  int32_t m_nTime = 1;     // tenths of a second, 1..9999
  int32_t m_bCommand = 0;  // run the command at this frame

  cEdAnimeFrame();
  void DefineFields(int nVersion) override;
  void Init();
};

class cEdAnime : public cFieldRecord {
 public:
  cString m_strName;
  int16_t m_sSampleNo = 0;    // from 55: bitmap number of the preview, 1..119
  int8_t m_cSampleKind = 1;   // from 55: 0 block, 1 chara, 2 item, 3 shot, 4 chara-specific bitmap
  int16_t m_sSampleStart = 0; // from 55: preview start frame, 0..19
  cCheckedVector<cEdAnimeFrame> m_vFrame;

  cEdAnime();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  void Init();
};

enum { ANIME_SET_MOTIONS = 4 };

class cEdAnimeSet : public cFieldRecord {
 public:
  cString m_strName;
  int32_t m_nInvincibleShift = 4;  // frame offsets, 0..999
  int32_t m_nBlockShift = 8;
  int32_t m_nFlyShift = 0;  // from 119
  // Standing, moving on the ground, flying, moving while flying.
  cCheckedVector<cEdAnime> m_vMotion;

  cEdAnimeSet();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  // Keeps the motions' frames; brings the list to four named motions.
  void Init();
};

// "立ち", "立ち移動", "飛行", "飛行移動" and "".
extern const char* const AnimeSetMotionName[ANIME_SET_MOTIONS + 1];
