/*
 * Builds the list of sounds from the system record's names and the Sound database's files, after
 * giving each slot an entry without a name.
 */
#include <cstdio>
#include <cstring>

#include "common/report.h"
#include "game/data/globals.h"
#include "game/seam/program.h"

namespace {
DSSOUNDDEF SoundEntry(const char* lpName) {
  DSSOUNDDEF d = {};
  const char* name = lpName ? lpName : "";
  // A name cut to fit would be another sound's: it is left without a file.
  if (!CopyWhole(d.szName, sizeof d.szName, name))
    ReportF("sound file name of %d bytes is longer than a path may be; it is not played",
            static_cast<int>(std::strlen(name)));
  d.nCount = 1;
  d.nVolume = 0;
  d.nFlag = 1;
  return d;
}
}  // namespace

void FillSoundDef(cCheckedVector<DSSOUNDDEF, CLOSE_POST>& list, const cEdSystem& system, const cDatabaseSet& db) {
  // With a base of 16 and five database sounds the list has 21 entries, and element 4 lands at 20.
  // Element 0 is passed over, since slot 16 is a system sound.
  list.assign(static_cast<size_t>(PROJECT_SOUND_BASE + db.m_vSound.Size()), SoundEntry(""));
  for (int i = 0; i <= PROJECT_SOUND_BASE && i < list.Size(); ++i)
    list[i] = SoundEntry(system.m_vstrSounds.At(i).GetStr());
  for (int k = 1; k < db.m_vSound.Size(); ++k)
    list[PROJECT_SOUND_BASE + k] = SoundEntry(db.m_vSound[k].m_strFile.GetStr());
}
