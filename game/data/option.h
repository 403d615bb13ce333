// The player's options (user_data\Option.dat): colour scheme of the 8-bit screen,
// music switch, sound volume step, ranking registration kind and fixed name.
#pragma once

#include <cstdint>
#include <cstdio>

#include "model/record.h"

enum {
  OPTION_COLOURS = 24,   // palettes 0 to 23
  OPTION_VOLUMES = 11,   // volume steps 0 to 10
  OPTION_ENTRY_KINDS = 4,
  OPTION_NAME_CHARS = 3  // as many as the name entry window takes
};

class cOption : public cFieldRecord {
 public:
  int32_t m_nColour = 0;
  int32_t m_bBgm = 0;
  int32_t m_nVolume = 0;
  int32_t m_nEntryKind = 0;  // 0, 1 by the player's request; 2, 3 at the stage end; 1, 3 with the fixed name
  cString m_strName;

  cOption();
  void DefineFields(int nVersion) override;
  // Values the option screens never produce are brought into their ranges: they
  // index fixed tables.
  int Read(FILE* fp) override;
};

// Loads lpPath whole or keeps the options as they are; 1 when read.
int LoadOptionFile(cOption& option, const char* lpPath);
// Writes beside the old file and replaces it only when complete; a failure is
// reported and leaves the old file.
int SaveOptionFile(cOption& option, const char* lpPath);
