/*
 * Keeps the player's options as a field record and makes values read from a file fit for use. Read
 * works on a copy, clamps its numbers, shortens its name and takes it over only at the end, so a
 * failed read changes nothing.
 */
#include "game/data/option.h"

#include "common/safewrite.h"
#include "common/sjis.h"

namespace {
int32_t Clamp(int32_t v, int32_t nMax) { return v < 0 ? 0 : v > nMax ? nMax : v; }

// Cuts the name after nChars characters, a double-byte character counting as one.
void CutToChars(cString& s, int nChars) {
  // With nChars 3, one double-byte character followed by three single-byte ones is cut to 4 bytes.
  // A shorter name stops at its terminator and stays whole.
  const char* start = s.GetStr();
  const char* p = start;
  for (int i = 0; i < nChars && *p; ++i) p = SjisNext(p);
  s.Raw().resize(static_cast<size_t>(p - start));
}
}  // namespace

cOption::cOption() {
  UseLayout(DATA_VERSION);
  cFieldRecord::Clear();
  m_bBgm = 1;
  m_nVolume = 7;
  m_strName.Set("aaa");
}

void cOption::DefineFields(int) {
  ClearFields();
  AddField(&m_nColour);
  AddField(&m_bBgm);
  AddField(&m_nVolume);
  AddField(&m_nEntryKind);
  AddField(&m_strName);
}

int cOption::Read(FILE* fp) {
  cOption tmp(*this);
  // Named with its class, because a plain Read would call this override again without end.
  if (!tmp.cFieldRecord::Read(fp)) return 0;
  tmp.m_nColour = Clamp(tmp.m_nColour, OPTION_COLOURS - 1);
  tmp.m_bBgm = Clamp(tmp.m_bBgm, 1);
  tmp.m_nVolume = Clamp(tmp.m_nVolume, OPTION_VOLUMES - 1);
  tmp.m_nEntryKind = Clamp(tmp.m_nEntryKind, OPTION_ENTRY_KINDS - 1);
  CutToChars(tmp.m_strName, OPTION_NAME_CHARS);
  *this = tmp;
  return 1;
}

int LoadOptionFile(cOption& option, const char* lpPath) { return LoadRecordSafely(option, lpPath); }

int SaveOptionFile(cOption& option, const char* lpPath) { return SaveAndReport(option, lpPath); }
