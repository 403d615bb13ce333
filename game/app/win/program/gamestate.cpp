/*
 * Holds the state the window and game threads share.
 */
#include "game/app/win/program/gamewin.h"

HINSTANCE hGameInstance = nullptr;
std::atomic<int> GameActive{0};
std::atomic<int> GameInitialised{0};
cGameWindow MainWindow;
HANDLE hGameMutex = nullptr;
cGameThread thGame("thGame"), thPause("thPause"), thRanking("thRanking");
// ServiceResult is stored before either done flag goes to 1, so a waiter reads a finished answer.
std::atomic<int> ServiceDone{0}, ServiceResult{0}, NameEntryDone{0};
