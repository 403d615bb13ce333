// Sound effects made from short tone sweeps, and the WAV form of a sample run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum { SAMPLE_RATE = 22050 };

// One sweep: a wave shape from one pitch to another, fading out at the end.
struct TONESEGMENT {
  std::string wave;  // "square", "triangle", "sine" or "noise"
  double dFreqFrom, dFreqTo;
  int nMillis;
  int nVolume;  // 0..100
};

// Samples in -1..1, segment after segment; the noise takes a fixed seed.
std::vector<float> RenderTones(const std::vector<TONESEGMENT>& segments);
// "shape from to millis volume" groups separated by "|"; a fault names file and line.
std::vector<TONESEGMENT> ParseTones(const std::vector<std::string>& words, const std::string& file, int nLine);

// PCM WAV, mono, SAMPLE_RATE: 8-bit unsigned or 16-bit signed samples.
std::string EncodeWav(const std::vector<float>& samples, int nBits);
