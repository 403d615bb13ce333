// The data steps of the game's start-up, in the order start-up runs them
// (other steps come between). Each returns 1 to go on, or 0 after its message
// (report file, error log and error box) when the game cannot start; a
// failing step reads nothing after the file that failed.
#pragma once

// 1. Files are written at the current data version, and every string read
// loses its carriage returns.
void SetGameDataMode();
// 2. data\ made from default\ when it is missing (after asking).
int PrepareDataFolder();
// 4. The ten databases from data\database\ only; they become the database
// limits records are checked against and the count scene music is held to.
int LoadGameDatabases();
// 5. The reverse copies of the two effect databases and the frame sequences.
// The effect runners follow (InitCharaEffectRunners, InitScrEffectRunners).
void BuildDatabaseTables();
// 6. data\System.dat over the defaults, then the reading of test-play flows.
int LoadGameSystemData(int bStartedByEditor);
// 9. data\WorldMap.dat, then data\CommonPalette.cplt4; the common palette and
// LoadedStage's palette become the palettes links resolve against.
int LoadWorldMapAndCommonPalette();

