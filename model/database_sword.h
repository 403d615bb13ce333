// Sword types and the sword positions of their swing.
#pragma once

#include <cstdint>

#include "model/record.h"

class cEdSwordPos : public cFieldRecord {
 public:
  int32_t m_nX = 0;        // offset in dots, -320..320
  int32_t m_nY = 0;        // offset in dots, -240..240
  int32_t m_bMirrorX = 1;  // from 138: mirror the X offset when facing right
  int32_t m_bMirrorY = 0;  // from 138: mirror the Y offset when facing right
  int32_t m_nDir = 0;      // attack direction, an index of SwordDirectionName
  int32_t m_nSrcX = 0;     // source rectangle in the bitmap
  int32_t m_nSrcY = 0;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nTime = 0;  // tenths of a second, 0..999

  cEdSwordPos();
  void DefineFields(int nVersion) override;
  void Init();
};

class cEdSwordType : public cFieldRecord {
 public:
  cString m_strName;
  int32_t m_bSameAsFile = 0;  // from 151: the name follows the file name
  cString m_strLeftBmp;       // bitmap for a character facing left
  cString m_strRightBmp;      // bitmap for a character facing right
  cCheckedVector<cEdSwordPos> m_vPos;

  cEdSwordType();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  void Init();
};

// "前", "後", "上", "下" and "".
extern const char* const SwordDirectionName[5];
