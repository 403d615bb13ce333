// Every project file is reached through one table of paths relative to the
// project folder (the current folder); most data files have a default\ twin.
#pragma once

#include "common/cstring.h"

enum ePROJECTPATH {
  PP_DATA = 0,             // data\ : exists when a project is present
  PP_DEFAULT = 1,          // default\ : the default data
  PP_STAGE_OLD_VER = 2,    // data\stg4\old_ver\ : older-version stage files
  PP_WORK = 3,             // data\work\ : working copies of stage files
  PP_EDIT_CONFIG = 4,      // e_data\EditConfig.dat (no default twin)
  PP_PRJ_OPTION = 5,       // each data file is followed by its default\ twin
  PP_COMMON_PALETTE = 7,
  PP_GVAL_INFO = 9,
  PP_DEFAULT_STAGE = 11,   // data\stg4\Default.stg4_*** : the newest numbered one is meant
  PP_WORLD_MAP = 13,
  PP_DB_ANIME_SET = 15,    // the ten database files, data\ then default\ each
  PP_DB_ANIME = 17,
  PP_DB_BMP_CHARA_EXC = 19,
  PP_DB_SWORD_TYPE = 21,
  PP_DB_EFFECT = 23,
  PP_DB_CHARA_EFFECT = 25,
  PP_DB_SCR_EFFECT = 27,
  PP_DB_PICTURE = 29,
  PP_DB_SOUND = 31,
  PP_DB_BGM = 33,
  PP_SYSTEM = 35,
  PP_STAGE_C = 37,         // not used
  PP_USER_STORY = 38,      // the game's user data, entries 38 to 46
  PP_USER_CHALLENGE = 39,
  PP_USER_FREE = 40,
  PP_USER_STORY_STEM = 41,
  PP_USER_CHALLENGE_DATA = 42,
  PP_USER_OPTION = 43,
  PP_USER_DATA = 44,
  PP_USER_KEY_CONFIG = 45,
  PP_USER_BOOT = 46,
  PROJECT_PATH_COUNT = 47
};

extern const char* const ProjectPaths[PROJECT_PATH_COUNT];
// The default\ twin of a data file of the table, or null for one without a twin.
const char* DefaultTwin(int nPath);

// Project file extensions, without the dot.
enum { EXT_COMMON_PALETTE = 0, EXT_STAGE = 1, EXT_STAGE_PALETTE = 2, EXT_RANKING = 3, PROJECT_EXT_COUNT = 4 };
extern const char* const ProjectExtensions[PROJECT_EXT_COUNT];

// Choices of a chara's invincibility-effect colour; an empty string ends the list.
extern const cString InvincibleColorNames[11];

// Creates data\ from default\ when the project has none, after asking. 1 to go
// on (data\ exists now), 0 to stop; a failed copy leaves no data\ behind.
int CreateDefaultData();
