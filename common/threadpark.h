// Stopping the game's worker threads at a known point instead of wherever they
// happen to be: a thread stopped from outside may hold the heap's or the report
// file's lock, and the thread that stopped it then waits on that lock for ever.
// Each worker calls ParkPoint between units of its work (a frame, a record list);
// while a park is asked for, a thread arriving there waits until it is let go.
#pragma once

#include <atomic>

// How many asks to park stand; read inline by every park point.
extern std::atomic<int> g_nParkAsks;

// Asks every worker to wait at its next park point; the asking thread never waits
// at one itself. Asks nest: the workers go on when every ask is released.
void ParkThreads();
void ReleaseThreads();
inline bool ParkRequested() { return g_nParkAsks.load() > 0; }
// Waits here while a park is asked for by another thread.
void ParkAndWait();
inline void ParkPoint() {
  // The usual case takes no lock and no call: a frame goes on at once.
  if (ParkRequested()) ParkAndWait();
}
// How many threads wait at a park point now.
int ParkedThreads();
