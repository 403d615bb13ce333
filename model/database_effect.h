// Effect databases: bitmap effects with their frames, and the kind-driven
// character and screen effects whose parameters the effect kind catalogue describes.
#pragma once

#include <cstdint>

#include "model/effect_kinds.h"
#include "model/record.h"

class cEdEffectFrame : public cFieldRecord {
 public:
  int32_t m_nFrame = 0;  // frame of the effect's bitmap, 0..640
  int32_t m_nTime = 1;   // tenths of a second, 0..999

  cEdEffectFrame();
  void DefineFields(int nVersion) override;
  void Init();
};

class cEdEffect : public cFieldRecord {
 public:
  cString m_strName;
  int32_t m_bSameAsFile = 0;  // from 151
  cString m_strFile;          // the effect's bitmap
  int32_t m_nWidth = 32;      // one frame, in dots
  int32_t m_nHeight = 32;
  int32_t m_bAllowGiant = 0;  // allow enlargement
  cCheckedVector<cEdEffectFrame> m_vFrame;

  cEdEffect();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  // Leaves the frames as they are.
  void Init();
};

// Layout shared by character and screen effects: a name, a kind and five parameters.
class cEdKindEffect : public cFieldRecord {
 public:
  cString m_strName;
  int32_t m_nKind = 1;  // 0 only for element 0 of a database: no effect
  int32_t m_nParam[EFFECT_PARAMS] = {};

  void DefineFields(int nVersion) override;
  void Init();

 protected:
  cEdKindEffect() = default;
  // Parameter n (1..5) of the stored kind takes the catalogue's default.
  void ResetParam(const EFFECTPARAMDEF* lpTable, int nParam);
};

class cEdCharaEffect : public cEdKindEffect {
 public:
  cEdCharaEffect();
  int Read(FILE* fp) override;
};

class cEdScrEffect : public cEdKindEffect {
 public:
  cEdScrEffect();
  int Read(FILE* fp) override;
};
