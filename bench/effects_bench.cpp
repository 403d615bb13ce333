// Each full-screen software effect on a 640x480 picture, as the fraction of a 60 Hz
// frame (16.7 ms) one call takes: the "frame_share" counter (1.0 = the whole frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "game/pixel/blur.h"
#include "game/pixel/colourblend.h"
#include "game/pixel/fade.h"
#include "game/pixel/halfblend.h"
#include "game/pixel/lens.h"
#include "game/pixel/mosaic.h"
#include "game/pixel/rotate.h"
#include "game/pixel/tint.h"
#include "game/pixel/transitions.h"

namespace {

// Times the software pixel effects on pictures held in ordinary memory. Each picture benchmark
// builds its buffers and arguments before the loop, makes one effect call per iteration and
// finishes with FrameShare; the last two time geometry alone. Buffers are filled from fixed seeds,
// so every run starts from the same pixels, and they are not refilled between iterations.
const int W = 640, H = 480;
// Bit positions of red, green, blue and alpha, then the largest value of each: red sits at bit 11
// with 5 bits (31), green at bit 5 with 6 bits (63), and an alpha maximum of 0 means no alpha.
const PIXELFORMATINFO kR5G6B5 = {11, 5, 0, 0, 31, 63, 31, 0};
const PIXELFORMATINFO kA1R5G5B5 = {10, 5, 0, 15, 31, 31, 31, 1};

// buf points into this object's own bytes. Keep a Picture where it was built: a copy's buf would
// still address the storage of the first one.
struct Picture {
  std::vector<BYTE> bytes;
  PIXELBUFFER buf;
  Picture(int nBpp, unsigned seed) : bytes(static_cast<size_t>(W) * H * (nBpp / 8)) {
    buf.lpBits = bytes.data();
    // Rows are packed with no padding: 640 * 2 = 1280 bytes at 16 bits, 640 * 4 = 2560 at 32.
    buf.nPitch = W * (nBpp / 8);
    buf.nWidth = W;
    buf.nHeight = H;
    buf.nBpp = nBpp;
    // A linear congruential generator, relying on unsigned wrap-around. The shift takes bits 16 to
    // 23, because the lowest bits of such a generator repeat after very short periods.
    for (BYTE& b : bytes) b = static_cast<BYTE>((seed = seed * 1103515245u + 12345u) >> 16);
  }
};

void FrameShare(benchmark::State& state) {
  // The rate is (1/60) * iterations / time, and kInvert turns it over into time per call * 60. A
  // call of 2 ms gives 0.002 * 60 = 0.12 of a frame.
  state.counters["frame_share"] =
      benchmark::Counter(1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Ties the alpha flag to the 1-5-5-5 format, so the two cannot disagree; reading and writing use
// the same format.
PIXEL16 Layout(int nBpp, bool bDirect3D) {
  PIXEL16 f;
  f.pfRead = f.pfWrite = bDirect3D ? kA1R5G5B5 : kR5G6B5;
  f.bAlphaBit = bDirect3D;
  return f;
}

// Arguments: depth, then the effect's own (radius, block size, strength...).
void BM_Blur(benchmark::State& state) {
  const int nBpp = static_cast<int>(state.range(0)), r = static_cast<int>(state.range(1));
  Picture src(nBpp, 1), dest(nBpp, 2);
  // The key value is cut with the same ColourBits(nBpp) as the field before it, so it has no bits
  // outside that mask at either depth.
  const PIXELKEY key = {true, ColourBits(nBpp), 0x1234 & ColourBits(nBpp)};
  for (auto _ : state) {
    BlurPixels(dest.buf, 0, 0, W, H, r, r, src.buf, 0, 0, key, Layout(nBpp, false));
    benchmark::DoNotOptimize(dest.bytes.data());
  }
  FrameShare(state);
}
BENCHMARK(BM_Blur)->ArgsProduct({{16, 32}, {1, 4}});

void BM_Mosaic(benchmark::State& state) {
  const int nBpp = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
  const bool bAverage = state.range(2) != 0;
  Picture src(nBpp, 3), dest(nBpp, 4);
  const PIXELKEY key = {true, ColourBits(nBpp), 0x1234 & ColourBits(nBpp)};
  for (auto _ : state) {
    MosaicPixels(dest.buf, 0, 0, W, H, n, src.buf, 0, 0, key, Layout(nBpp, false), bAverage);
    benchmark::DoNotOptimize(dest.bytes.data());
  }
  FrameShare(state);
}
// Arguments are depth, block size and averaging. The two 16-bit runs differ only in averaging,
// which shows its cost; a block of 240 fits only twice whole in each direction.
BENCHMARK(BM_Mosaic)->Args({32, 1, 1})->Args({32, 16, 1})->Args({32, 240, 1})->Args({16, 16, 1})->Args({16, 16, 0})->Args({8, 16, 0});

void BM_Lens(benchmark::State& state) {
  const int nBpp = static_cast<int>(state.range(0));
  Picture src(nBpp, 5), dest(nBpp, 6);
  const PIXELKEY key = {true, ColourBits(nBpp), 0x1234 & ColourBits(nBpp)};
  for (auto _ : state) {
    LensPixels(dest.buf, W / 2, H / 2, 240, 80, src.buf, W / 2, H / 2, key);
    benchmark::DoNotOptimize(dest.bytes.data());
  }
  FrameShare(state);
}
BENCHMARK(BM_Lens)->Arg(8)->Arg(16)->Arg(32);

void BM_Fade(benchmark::State& state) {
  const int nBpp = static_cast<int>(state.range(0));
  Picture src(nBpp, 7), dest(nBpp, 8);
  for (auto _ : state) {
    FadePixels(dest.buf, src.buf, 127, 0, 0, 0, kR5G6B5);
    benchmark::DoNotOptimize(dest.bytes.data());
  }
  FrameShare(state);
}
BENCHMARK(BM_Fade)->Arg(16)->Arg(32);

void BM_ColourBlend(benchmark::State& state) {
  const int nBpp = static_cast<int>(state.range(0));
  const bool bFactor = state.range(1) != 0;
  Picture src(nBpp, 9), dest(nBpp, 10);
  // Static storage keeps these 64 KB off the stack. 65536 = 256 * 256, room for an entry for each
  // pair of byte values.
  static BYTE table[65536];
  COLOURBLEND c;
  c.nStrength = 4;
  c.r = 200, c.g = 40, c.b = 90;
  c.lpTable = table;
  c.nIndex = 33;
  c.bFactor = bFactor;
  for (auto _ : state) {
    // bFactor also selects the layout, so the two 16-bit runs differ in pixel format (5-6-5 for 0,
    // 1-5-5-5 for 1) as well as in blend.
    ColourBlendPixels(dest.buf, 0, 0, W, H, src.buf, 0, 0, PIXELKEY{}, Layout(nBpp, bFactor), c);
    benchmark::DoNotOptimize(dest.bytes.data());
  }
  FrameShare(state);
}
BENCHMARK(BM_ColourBlend)->Args({8, 0})->Args({16, 0})->Args({32, 0})->Args({16, 1})->Args({32, 1});

void BM_HalfBlend(benchmark::State& state) {
  const int nBpp = static_cast<int>(state.range(0));
  const HALFBLENDKIND kind = static_cast<HALFBLENDKIND>(state.range(1));
  Picture src(nBpp, 11), dest(nBpp, 12);
  static BYTE table[65536];
  const PIXELKEY key = {true, ColourBits(nBpp), 0x1234 & ColourBits(nBpp)};
  for (auto _ : state) {
    HalfBlendPixels(dest.buf, 0, 0, W, H, src.buf, 0, 0, key, key, Layout(nBpp, kind == HALF_RAW), kind, table);
    benchmark::DoNotOptimize(dest.bytes.data());
  }
  FrameShare(state);
}
// The kind travels as an integer argument and is cast back in the benchmark. HALF_RAW is the one
// run that gets the layout with the alpha bit.
BENCHMARK(BM_HalfBlend)->Args({8, HALF_TABLE})->Args({16, HALF_EXPANDED})->Args({32, HALF_EXPANDED})->Args({16, HALF_RAW});

void BM_Tint(benchmark::State& state) {
  const int nBpp = static_cast<int>(state.range(0));
  Picture buf(nBpp, 13);
  for (auto _ : state) {
    // Works in place on a single picture, so each iteration tints the result of the one before.
    TintPixels(buf.buf, 0, 0, W, H, 100, 255, 0, 0, Layout(nBpp, true));
    benchmark::DoNotOptimize(buf.bytes.data());
  }
  FrameShare(state);
}
BENCHMARK(BM_Tint)->Arg(16)->Arg(32);

void BM_Rotate(benchmark::State& state) {
  const int nBpp = static_cast<int>(state.range(0));
  Picture src(nBpp, 14), dest(nBpp, 15);
  const PIXELKEY key = {true, ColourBits(nBpp), 0x1234 & ColourBits(nBpp)};
  for (auto _ : state) {
    RotatePixels(dest.buf, W / 2, H / 2, W, H, W / 2, H / 2, 30, src.buf, 0, 0, key);
    benchmark::DoNotOptimize(dest.bytes.data());
  }
  FrameShare(state);
}
BENCHMARK(BM_Rotate)->Arg(16)->Arg(32);

// The composite blits' geometry alone; their copies are the back end's blits.
void BM_WaveGeometry(benchmark::State& state) {
  // Handing the result to DoNotOptimize keeps the compiler from dropping a call whose result
  // nothing else uses.
  for (auto _ : state) benchmark::DoNotOptimize(WaveStrips(0, 0, W, H, 2, 12.0, 30, 1, 0, 0, true));
  FrameShare(state);
}
BENCHMARK(BM_WaveGeometry);

void BM_CircleGeometry(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CircleRuns(W / 2, H / 2, W / 2, H / 2, 300, 1, W / 2, H / 2, W));
  FrameShare(state);
}
BENCHMARK(BM_CircleGeometry);

}  // namespace

BENCHMARK_MAIN();
