// The sizes that behaviour records check their references against: the ten
// databases (read at the moment of each check) and the two palettes.
#pragma once

#include <cstddef>
#include <vector>

enum {
  DB_ANIMESET = 0,
  DB_ANIME,
  DB_BMPCHARAEXC,
  DB_SWORDTYPE,
  DB_EFFECT,
  DB_CHARAEFFECT,
  DB_SCREFFECT,
  DB_PICTURE,
  DB_SOUND,
  DB_BGM,
  DATABASES
};

enum { SWORD_TIME_MAX = 9999 };

class cDatabaseLimits {
 public:
  virtual ~cDatabaseLimits() = default;
  // Element count of database nDatabase (DB_*).
  virtual int Size(int nDatabase) const = 0;
  // The positions of one sword type and their display times (tenths of a second).
  virtual int SwordPositions(int nSwordType) const = 0;
  virtual int SwordPositionTime(int nSwordType, int nPosition) const = 0;
};

// Sizes held as plain numbers, for callers that have them at hand.
class cDatabaseCounts : public cDatabaseLimits {
 public:
  int nSize[DATABASES] = {};
  std::vector<std::vector<int>> vSwordTimes;  // per sword type, the times of its positions

  int Size(int nDatabase) const override {
    return (nDatabase >= 0 && nDatabase < DATABASES) ? nSize[nDatabase] : 0;
  }
  int SwordPositions(int nSwordType) const override {
    return (nSwordType >= 0 && static_cast<std::size_t>(nSwordType) < vSwordTimes.size())
               ? static_cast<int>(vSwordTimes[nSwordType].size())
               : 0;
  }
  int SwordPositionTime(int nSwordType, int nPosition) const override {
    if (nPosition < 0 || nPosition >= SwordPositions(nSwordType)) return 0;
    return vSwordTimes[nSwordType][nPosition];
  }
};

// The databases that Read and Write check against. The database set installs
// itself once its files are loaded; with none installed, database references are
// left as they are (nothing to check them against).
void SetDatabaseLimits(const cDatabaseLimits* lpLimits);
const cDatabaseLimits* GetDatabaseLimits();

// A sword's run time: its positions' display times added up, the running sum
// held at SWORD_TIME_MAX after each addition.
int SwordTime(const cDatabaseLimits& limits, int nSwordType);

// True when nIndex lies outside a list of nSize elements (a negative index does too).
inline bool OutOfRange(int nIndex, int nSize) {
  return nSize <= 0 || static_cast<unsigned>(nIndex) >= static_cast<unsigned>(nSize);
}

// Picture numbers of every source run up to GRAPHIC_NUMBER_MAX. Files before
// SHOT_GRAPHIC_SHIFT_VERSION numbered the shot pictures from 0: such a number
// becomes one more, held at the maximum (also a number far beyond it).
enum { GRAPHIC_NUMBER_MAX = 119, SHOT_GRAPHIC_SHIFT_VERSION = 219 };
inline int ShiftedShotGraphic(int nNumber) {
  return nNumber >= GRAPHIC_NUMBER_MAX ? static_cast<int>(GRAPHIC_NUMBER_MAX) : nNumber + 1;
}

// Entry counts of the palettes, for the palette-reference checks.
enum { PALETTE_COMMON = 0, PALETTE_STAGE = 1 };
struct PALETTECOUNTS {
  int nBlock[2];  // index PALETTE_COMMON or PALETTE_STAGE
  int nChara[2];
  int nItem[2];
};
