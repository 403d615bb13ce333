// A tune written as note lists (data/tunes/*.txt), its standard MIDI file and
// a rendering of it for the Ogg encoder.
#pragma once

#include <string>
#include <vector>

struct TUNENOTE {
  int nKey;     // MIDI key, -1 for a rest
  int nLength;  // sixteenths
};

struct TUNETRACK {
  std::string name;
  int nProgram = 0;  // General MIDI program 0..127
  int nChannel = 0;
  int nVelocity = 100;
  std::string wave = "square";  // shape of the rendering
  std::vector<TUNENOTE> notes;
};

struct TUNE {
  int nTempo = 120;  // quarter notes a minute
  std::vector<TUNETRACK> tracks;
};

// Lines: "tempo N", "track NAME program P channel C velocity V wave W", then
// notes "C5 4", "F#3 2", "R 4" (name, sharp, octave; length in sixteenths).
TUNE LoadTune(const std::string& path);
// Format 1, 480 ticks a quarter note: a tempo track, then one track per part.
std::string EncodeMidi(const TUNE& tune);
// Samples in -1..1 at SAMPLE_RATE, the parts mixed; the tune played nRepeats times.
std::vector<float> RenderTune(const TUNE& tune, int nRepeats);
