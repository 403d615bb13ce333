// The data steps of the game's start-up, in the order start-up runs them
// (other steps come between). Each returns 1 to go on, or 0 after its message
// (report file, error log and error box) when the game cannot start; a
// failing step reads nothing after the file that failed.
#pragma once

// First: files are written at the current data version, and every string read
// loses its carriage returns.
void SetGameDataMode();
// data\ made from default\ when it is missing (after asking); the save folders are
// made after it.
int PrepareDataFolder();
// The ten databases from data\database\ only; they become the database limits
// records are checked against and the count scene music is held to.
int LoadGameDatabases();
// The reverse copies of the two effect databases and the frame sequences. The effect
// runners follow (InitCharaEffectRunners, InitScrEffectRunners).
void BuildDatabaseTables();
// data\System.dat over the defaults, then the reading of test-play flows. The window
// program then reads System.ini, opens the display and loads the key configuration,
// the options, the music and the sounds; the headless runner goes straight on.
int LoadGameSystemData(int bStartedByEditor);
// Last: data\WorldMap.dat, then data\CommonPalette.cplt4; the common palette and
// LoadedStage's palette become the palettes links resolve against.
int LoadWorldMapAndCommonPalette();
