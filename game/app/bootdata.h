// The start-up dialog's record, kept in "user_data\Boot.dat".
#pragma once

#include <cstdint>

#include "model/record.h"

#define BOOTDATA_PATH "user_data\\Boot.dat"

class BOOTDATA : public cFieldRecord {
 public:
  int32_t m_bUseDirect3D = 1;  // 1 Direct3D, 0 DirectDraw
  int32_t m_bNoShowAgain = 0;  // skip the dialog and use the saved choice

  BOOTDATA();
  void DefineFields(int nVersion) override;
};

// A missing, unreadable or damaged file leaves the record as it was.
bool LoadBootData(BOOTDATA& boot, const char* lpPath);
