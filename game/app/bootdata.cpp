/*
 * Lists the start-up dialog's two fields for the record base class and loads them from a file.
 */
#include "game/app/bootdata.h"

BOOTDATA::BOOTDATA() { DefineFields(DATA_VERSION); }

void BOOTDATA::DefineFields(int) {
  ClearFields();
  AddField(&m_bUseDirect3D);
  AddField(&m_bNoShowAgain);
}

bool LoadBootData(BOOTDATA& boot, const char* lpPath) { return LoadRecordSafely(boot, lpPath) != 0; }
