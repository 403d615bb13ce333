// Elements of the system data's record lists: status-window items, menu
// entries, per-mode ranking settings and the keys of the game's "System.ini".
#pragma once

#include <cstdint>

#include "model/system_listio.h"

class cEdStatusItem : public cFieldRecord {
 public:
  int32_t m_bShow = 0;
  int32_t m_bSymbol = 0;
  cString m_strText;
  int32_t m_nDigits = 0;
  int32_t m_bNumber = 0;  // value drawn as a number (HP and SP)

  cEdStatusItem();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
};

class cEdMenuItem : public cFieldRecord {
 public:
  int32_t m_bEnable = 1;
  cString m_strText;

  cEdMenuItem();
  void SetDefault();
  void DefineFields(int nVersion) override;
};

class cEdRankingSetting : public cFieldRecord {
 public:
  enum { COLUMNS = 5 };
  int32_t m_bRanking = 0;
  cByteList m_bbColumn;  // score, remaining time, clear time, remaining HP, remaining SP

  cEdRankingSetting();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
};

class cEdIniOption : public cFieldRecord {
 public:
  int32_t m_bTextValue = 0;
  cString m_strKey;
  int32_t m_nDefault = 0;
  cString m_strDefault;

  cEdIniOption();
  void DefineFields(int nVersion) override;
  void SetNumber(const char* lpKey, int nValue);
  void SetText(const char* lpKey, const char* lpText);
};
