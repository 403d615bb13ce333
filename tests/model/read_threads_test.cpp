// Reads on several threads at once: the editor's stage reader beside a save on the main
// thread, the game's load thread beside its main thread. What one read learns of its file
// (version, bytes, damage) and the stage it reads against are its own.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/record.h"
#include "model/stage_document.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

using testing_support::I16;
using testing_support::I32;
using testing_support::kWaitLimitMs;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// A value stored in two bytes up to version 99 and in four from 100 on: read by the
// other version's layout, it comes out wrong or the record does not fit.
class cWidened : public cFieldRecord {
 public:
  int16_t m_sOld = 0;
  int32_t m_nValue = 0;
  cWidened() {
    DefineFields(DATA_VERSION);
    Clear();
  }
  void DefineFields(int nVersion) override {
    ClearFields();
    if (nVersion < 100)
      AddField(&m_sOld);
    else
      AddField(&m_nValue);
  }
  int Value() const { return m_sOld ? m_sOld : m_nValue; }
};

// The steps two threads take in turn: each waits for the other's step before its own.
class cTurns {
 public:
  void Pass(int nStep) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nStep = nStep;
    m_cv.notify_all();
  }
  // False when the step does not come within the wait limit.
  bool WaitFor(int nStep) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(kWaitLimitMs), [&] { return m_nStep >= nStep; });
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  int m_nStep = 0;
};

std::string OldFile(int16_t nValue) { return I32(54) + I32(1) + I16(nValue) + I32(0); }
std::string NewFile(int32_t nValue) { return I32(DATA_VERSION) + I32(1) + I32(nValue) + I32(0); }

}  // namespace

// One thread opens an old file; another opens a new one, damaged, and reads it; then the
// first reads its record. The first read keeps its version and its clean state, and the
// second keeps its damage, whichever the other thread did in between.
TEST(ReadThreads, AReadKeepsItsVersionAndItsDamageWhileAnotherReads) {
  TempDir dir;
  const std::string oldPath = dir.File("old.dat"), newPath = dir.File("new.dat");
  WriteFile(oldPath, OldFile(321));
  WriteFile(newPath, NewFile(7).substr(0, 10));  // cut inside its one value
  ReportCapture cap;
  cTurns turns;
  struct Seen {
    int bRead = -1, nValue = -1, bFailed = -1;
  } first, second;
  std::thread a([&] {
    FILE* fp = OpenLoadFile(oldPath.c_str());
    turns.Pass(1);
    if (!fp || !turns.WaitFor(2)) return;
    cWidened r;
    first.bRead = r.Read(fp);
    first.nValue = r.Value();
    first.bFailed = DataReadFailed();
    CloseDataFile(fp);
    turns.Pass(3);
  });
  std::thread b([&] {
    if (!turns.WaitFor(1)) return;
    FILE* fp = OpenLoadFile(newPath.c_str());
    cWidened r;
    second.bRead = fp ? r.Read(fp) : -2;
    turns.Pass(2);
    if (turns.WaitFor(3)) second.bFailed = DataReadFailed();
    CloseDataFile(fp);
  });
  a.join();
  b.join();
  EXPECT_EQ(first.bRead, 1);
  EXPECT_EQ(first.nValue, 321);
  EXPECT_EQ(first.bFailed, 0);
  EXPECT_EQ(second.bRead, 0);
  EXPECT_EQ(second.bFailed, 1);
}

// Two threads load files of two versions over and over at once; every load comes out as
// the file holds it. Unordered: the steps of the two meet wherever they happen to.
TEST(ReadThreads, LoadsOfTwoVersionsAtOnceEachReadTheirOwnFile) {
  TempDir dir;
  enum { ELEMENTS = 300, ROUNDS = 40 };
  std::string oldBytes = I32(54) + I32(ELEMENTS), newBytes = I32(DATA_VERSION) + I32(ELEMENTS);
  for (int i = 0; i < ELEMENTS; ++i) {
    oldBytes += I32(1) + I16(static_cast<int16_t>(i + 1)) + I32(0);
    newBytes += I32(1) + I32(100000 + i) + I32(0);
  }
  const std::string oldPath = dir.File("old.dat"), newPath = dir.File("new.dat");
  WriteFile(oldPath, oldBytes);
  WriteFile(newPath, newBytes);
  auto loads = [](const std::string& path, int nFirst, int* lpGood) {
    for (int round = 0; round < ROUNDS; ++round) {
      cCheckedVector<cWidened> v;
      if (!LoadRecordVector(path.c_str(), v) || v.Size() != ELEMENTS) continue;
      bool ok = true;
      for (int i = 0; i < ELEMENTS; ++i) ok = ok && v[i].Value() == nFirst + i;
      if (ok) ++*lpGood;
    }
  };
  int nOldGood = 0, nNewGood = 0;
  std::thread a(loads, oldPath, 1, &nOldGood);
  std::thread b(loads, newPath, 100000, &nNewGood);
  a.join();
  b.join();
  EXPECT_EQ(nOldGood, ROUNDS);
  EXPECT_EQ(nNewGood, ROUNDS);
}

// A read takes its stage's palettes while a save on another thread takes its own, and
// they end in the other order than they began. Each resolves links against its own
// stage, and the program's stage palette is the program's again after both: never left
// on a stage that a read or a save has finished with.
TEST(ReadThreads, AReadAndASaveEachWorkOnTheirOwnStage) {
  cEdStage program, read, saved;
  const PALETTEVECTORS old = SetStagePalette(program.PaletteVectors());
  cTurns turns;
  const void *lpSeenByRead = nullptr, *lpSeenBySave = nullptr;
  std::thread a([&] {
    {
      cStagePaletteScope scope(read);
      turns.Pass(1);
      if (!turns.WaitFor(2)) return;
      lpSeenByRead = BlockPalette(LINK_STAGE);
    }
    turns.Pass(3);
  });
  std::thread b([&] {
    if (!turns.WaitFor(1)) return;
    cStagePaletteScope scope(saved);
    turns.Pass(2);
    if (!turns.WaitFor(3)) return;
    lpSeenBySave = BlockPalette(LINK_STAGE);
  });
  a.join();
  b.join();
  EXPECT_EQ(lpSeenByRead, &read.m_vPalBlocks);
  EXPECT_EQ(lpSeenBySave, &saved.m_vPalBlocks);
  EXPECT_EQ(BlockPalette(LINK_STAGE), &program.m_vPalBlocks);
  SetStagePalette(old);
}
