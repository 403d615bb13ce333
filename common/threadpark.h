// Stopping the game's worker threads at a known point instead of wherever they
// happen to be: a thread stopped from outside may hold the heap's or the report
// file's lock, and the thread that stopped it then waits on that lock for ever.
// Each worker calls ParkPoint between units of its work (a frame, a record list);
// while a park is asked for, a thread arriving there waits until it is let go.
#pragma once

// Asks every worker to wait at its next park point; the asking thread never waits
// at one itself. Asks nest: the workers go on when every ask is released.
void ParkThreads();
void ReleaseThreads();
bool ParkRequested();
// Waits here while a park is asked for by another thread.
void ParkPoint();
// How many threads wait at a park point now.
int ParkedThreads();
