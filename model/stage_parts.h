// The small records a stage keeps beside its cells: backgrounds, auto-vanish
// areas and variable names.
#pragma once

#include <cstdint>

#include "model/record.h"

// One background layer.
class cEdStageBack : public cFieldRecord {
 public:
  cEdStageBack();
  void DefineFields(int nVersion) override;
  void Init();

  int32_t m_bShowFromStart = 1;  // "最初から表示"
  int32_t m_bFillColor = 0;      // "色で指定"
  int32_t m_nColor = 16;         // "色番号", 16 to 207
  int32_t m_bFront = 0;          // "キャラより手前に表示"
  double m_dScrollX = 0.1;       // "横スクロールの速度"; 1.00 moves with the player
  double m_dScrollY = 0.1;       // "縦スクロールの速度"
  int32_t m_bAutoScrollX = 0;    // "オートスクロール"
  int32_t m_bAutoScrollY = 0;
  cString m_strImage;            // "画像", a file in the backgrounds folder
  double m_dExtra[2] = {0, 0};   // stored and kept; no page edits them
};

// Removes the objects of one group that move too far beyond a screen edge.
class cEdVanishArea : public cFieldRecord {
 public:
  enum { LEFT, RIGHT, TOP, BOTTOM };
  cEdVanishArea();
  void DefineFields(int nVersion) override;
  void Init() { Clear(); }
  void Set(int bOn, int nMargin);

  int32_t m_bOn[4] = {};      // sides switched on
  int32_t m_nMargin[4] = {};  // cells beyond the screen edge
};

// The name of one stage variable.
class cEdVarName : public cFieldRecord {
 public:
  cEdVarName();
  void DefineFields(int nVersion) override;

  cString m_strName;
};
