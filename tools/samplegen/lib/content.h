// The records of the sample project, built from the sources under data/ and
// the numbers the sheets are drawn for.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/database_set.h"
#include "model/gvalinfo.h"
#include "model/palette_common.h"
#include "model/prjoption.h"
#include "model/stage_document.h"
#include "model/system_record.h"
#include "model/worldmap.h"
#include "tools/samplegen/lib/audio.h"
#include "tools/samplegen/lib/textdata.h"

// Entries of the common palette.
enum { PB_FIRST = 1 };  // block entry n draws block picture n (BLK_*)
enum { PC_HERO = 1, PC_WALKER, PC_FLYER, PC_TURRET, PC_GUIDE, PC_BOSS, PC_COUNT };
enum { PI_COIN = 1, PI_HEART, PI_GOAL, PI_GEM, PI_COUNT };
// Database entries.
enum { AS_HERO = 0, AS_ENEMY = 1 };
enum { AN_NONE = 0, AN_ATTACK = 1, AN_HURT = 2 };
enum { EXC_GUIDE = 1 };
enum { FX_BOOM = 1, FX_SPARKLE = 2 };
enum { CFX_BURST = 1, CFX_BLINK = 2 };
enum { SFX_SHAKE = 1, SFX_WAVE = 2 };
enum { PIC_SIGN = 1 };
// Music element 0 is the database's "none": every music list shows it as such.
enum { BGM_NONE = 0, BGM_TITLE = 1, BGM_STAGE = 2 };
enum { SE_JUMP = 1, SE_SHOT, SE_SWORD, SE_COIN, SE_HEAL, SE_BOOM, SE_MAGIC, SE_COUNT };
// Variables: common 1 counts coins, stage 1 is the guide's switch.
enum { CVAR_COINS = 1, SVAR_SWITCH = 1 };

// One line of data/sounds.txt.
struct SOUNDSOURCE {
  bool bSystem;      // a system sound (index 0..16) or a sound database entry (1..)
  int nIndex;
  std::string name;  // Shift-JIS name of a database entry
  std::string path;  // project path of the WAV
  std::vector<TONESEGMENT> tones;
};
std::vector<SOUNDSOURCE> LoadSounds(const std::string& path, const cTextTable& texts);

struct cSampleProject {
  cDatabaseSet db;
  cEdSystem system;
  cEdCommonPalette palette;
  cEdWorldMap world;
  cEdPrjOption option;
  cVarNameList commonVars;
  std::vector<std::pair<std::string, std::unique_ptr<cEdStage>>> stages;  // "c01-1", ...
  std::unique_ptr<cEdStage> defaultStage;
};

void BuildDatabases(cDatabaseSet& db, const cTextTable& texts, const std::vector<SOUNDSOURCE>& sounds);
void BuildSystem(cEdSystem& sys, const cTextTable& texts, const std::vector<SOUNDSOURCE>& sounds, int nWorlds);
void BuildCommonPalette(cEdCommonPalette& pal, const cTextTable& texts);
// Stages from data/stages/<name>.txt; the common palette must be registered.
std::unique_ptr<cEdStage> BuildStage(const std::string& dataDir, const std::string& name, const cTextTable& texts,
                                     cEdCommonPalette& pal);
// The world map from data/world.txt; returns the stage names its events lead to.
void BuildWorldMap(cEdWorldMap& world, const std::string& dataDir, const cTextTable& texts);
