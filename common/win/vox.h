// The Ogg player library "Vox.dll": CreateVox makes an object whose first word points
// to its operation table; every operation takes the object first.
#pragma once

#include <windows.h>

struct VOXTABLE;
struct VOXOBJECT {
  const VOXTABLE* lpTable;
};

typedef int(__stdcall* VOXPATHOP)(VOXOBJECT*, const char*);
typedef int(__stdcall* VOXOP)(VOXOBJECT*);
typedef int(__stdcall* VOXINTOP)(VOXOBJECT*, int);

struct VOXTABLE {
  VOXPATHOP Load;     // 0: non-zero when the file loaded
  VOXOP Play;         // 1
  VOXOP Stop;         // 2
  VOXOP Reset;        // 3: before loading another file
  VOXINTOP SetLoop;   // 4: VOX_LOOP_FOREVER, or 0 to play once
  VOXOP Spare[4];     // 5-8: unused, do nothing
  VOXOP Release;      // 9: destroys the object
};

const int VOX_LOOP_FOREVER = 0x7fffffff;

extern "C" {
typedef VOXOBJECT*(__cdecl* CREATEVOX)();

// What a test may ask the library about an object (exported as "VoxGetProgress").
struct VOXPROGRESS {
  int bLoaded;
  int bPlaying;        // the playing thread runs
  int bDeviceOpen;     // the wave output opened
  int nChannels;
  int nSampleRate;
  LONG nLoopsDone;
  LONG nFramesQueued;  // decoded and handed to the wave output
  LONG nFramesPlayed;  // reported done by the wave output
};
typedef int(__cdecl* VOXGETPROGRESS)(VOXOBJECT*, VOXPROGRESS*);
typedef LONG(__cdecl* VOXLIVEOBJECTS)();  // exported as "VoxLiveObjects"
}
