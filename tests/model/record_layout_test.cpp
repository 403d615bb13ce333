// Layouts are built once per class and data version and shared by every
// record of the class; copies are member copies that write the same bytes.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/behaviour_command.h"
#include "model/stage_document.h"
#include "tests/model/placeable_test_util.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

using namespace placeable_test;

namespace {

using testing_support::I32;
using testing_support::Str;

// A string, an int, from version 40 on a short, and before version 20 a dropped
// int. Each test takes a class of its own (Tag), so that the layouts it sees
// are built in that test; each class counts its registrations per version.
template <int Tag>
class cCounted : public cFieldRecord {
 public:
  static std::atomic<int> s_defined[1024];
  cString m_strName;
  int32_t m_nValue = 0;
  int16_t m_sLater = 0;
  cCounted() {
    UseLayout(DATA_VERSION);
    Clear();
  }
  void DefineFields(int v) override {
    if (v >= 0 && v < 1024) ++s_defined[v];
    ClearFields();
    AddField(&m_strName);
    if (v < 20) AddDroppedField(4);
    AddField(&m_nValue);
    if (v >= 40) AddField(&m_sLater);
  }
};
template <int Tag>
std::atomic<int> cCounted<Tag>::s_defined[1024];

// Another class with the same registration: it gets layouts of its own.
class cCountedToo : public cCounted<1> {};

}  // namespace

TEST(RecordLayoutSharing, OneLayoutPerClassAndVersion) {
  using cRec = cCounted<1>;
  cRec a, b;
  EXPECT_EQ(&a.Layout(), &b.Layout());
  EXPECT_EQ(a.FieldCount(), 2);
  a.UseLayout(30);
  b.UseLayout(30);
  EXPECT_EQ(&a.Layout(), &b.Layout());
  EXPECT_EQ(cRec::s_defined[30].load(), 1);
  EXPECT_EQ(a.FieldCount(), 1);
  a.UseLayout(10);
  EXPECT_EQ(a.FieldCount(), 2);  // the dropped int and the int
  EXPECT_EQ(b.FieldCount(), 1);  // b keeps the layout it chose
  b.UseLayout(10);
  EXPECT_EQ(&a.Layout(), &b.Layout());
  EXPECT_EQ(cRec::s_defined[10].load(), 1);
  cRec more[3];
  for (cRec& r : more) EXPECT_EQ(&r.Layout(), &cRec().Layout());
  EXPECT_EQ(cRec::s_defined[DATA_VERSION].load(), 1);

  cCountedToo c;
  c.UseLayout(30);
  EXPECT_NE(&c.Layout(), &a.Layout());
  EXPECT_EQ(c.FieldCount(), 1);
  EXPECT_EQ(cRec::s_defined[30].load(), 2);

  // Record classes of the model share theirs in the same way.
  cEdChara x, y;
  EXPECT_EQ(&x.Layout(), &y.Layout());
  cEdItem item;
  EXPECT_NE(static_cast<const void*>(&x.Layout()), static_cast<const void*>(&item.Layout()));
  cEdChara copied(x);
  EXPECT_EQ(&copied.Layout(), &x.Layout());
}

TEST(RecordLayoutSharing, ReadingAnOlderFileReturnsToTheSharedCurrentLayout) {
  using cRec = cCounted<2>;
  testing_support::TempDir dir;
  std::string path = dir.File("old.dat");
  // Version 10: the name, then the dropped int and the int.
  testing_support::WriteFile(path, I32(10) + I32(2) + I32(555) + I32(-4) + I32(1) + Str("old"));
  cRec fresh, read;
  read.m_sLater = 12;
  ASSERT_EQ(read.Load(path.c_str()), 1);
  EXPECT_EQ(read.m_nValue, -4);
  EXPECT_STREQ(read.m_strName.GetStr(), "old");
  EXPECT_EQ(read.m_sLater, 12);
  EXPECT_EQ(&read.Layout(), &fresh.Layout());
  EXPECT_EQ(cRec::s_defined[10].load(), 1);
  // The next record read from a file of that version finds the layout built.
  cRec again;
  ASSERT_EQ(again.Load(path.c_str()), 1);
  EXPECT_EQ(again.m_nValue, -4);
  EXPECT_EQ(cRec::s_defined[10].load(), 1);
}

TEST(RecordLayoutSharing, DefineFieldsCalledDirectlyLeavesTheSharedLayoutAlone) {
  using cRec = cCounted<3>;
  cRec a, b;
  const cRecordLayout* shared = &a.Layout();
  a.DefineFields(10);
  EXPECT_NE(&a.Layout(), shared);
  EXPECT_EQ(a.FieldCount(), 2);
  EXPECT_EQ(a.Field(0).nOffset, FIELD_DROPPED);
  EXPECT_EQ(&b.Layout(), shared);
  EXPECT_NE(b.Field(0).nOffset, FIELD_DROPPED);
  // A copy of a record with a layout of its own gets its own copy of it.
  cRec c(a);
  EXPECT_EQ(c.FieldCount(), 2);
  EXPECT_NE(&c.Layout(), &a.Layout());
  a.UseLayout(DATA_VERSION);
  EXPECT_EQ(&a.Layout(), shared);
  EXPECT_EQ(c.FieldCount(), 2);
  c = b;
  EXPECT_EQ(&c.Layout(), shared);
}

// Threads that meet a class and version for the first time at once still get
// one layout, built by one registration.
TEST(RecordLayoutSharing, BuiltOnceWhenThreadsRaceForIt) {
  using cRec = cCounted<4>;
  enum { THREADS = 6, FIRST = 41, LAST = 63 };
  std::vector<std::vector<const cRecordLayout*>> seen(THREADS);
  std::mutex m;
  std::condition_variable cv;
  int ready = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < THREADS; ++t)
    threads.emplace_back([&, t] {
      cRec rec;
      {
        std::unique_lock<std::mutex> lock(m);
        if (++ready == THREADS) cv.notify_all();
        cv.wait(lock, [&] { return ready == THREADS; });
      }
      for (int v = FIRST; v <= LAST; ++v) {
        rec.UseLayout(v);
        seen[t].push_back(&rec.Layout());
      }
    });
  for (auto& th : threads) th.join();
  for (int v = FIRST; v <= LAST; ++v) EXPECT_EQ(cRec::s_defined[v].load(), 1) << v;
  for (int t = 1; t < THREADS; ++t) EXPECT_EQ(seen[t], seen[0]);
}

namespace {

template <class T>
void ExpectCopiesWriteTheSameBytes(T& original, const char* lpWhat) {
  std::string want = WriteToBytes(original);
  T copied(original);
  T assigned;
  assigned = original;
  EXPECT_EQ(WriteToBytes(copied), want) << lpWhat;
  EXPECT_EQ(WriteToBytes(assigned), want) << lpWhat;
  EXPECT_EQ(WriteToBytes(original), want) << lpWhat;
}

}  // namespace

TEST(RecordCopies, CopyThenWriteGivesTheSameBytes) {
  PaletteFixture fx;
  cEdBlock b;
  Fill(b, 2);
  ExpectCopiesWriteTheSameBytes(b, "block");
  cEdChara c;
  Fill(c, 2);
  ASSERT_EQ(c.m_vFlows.Size(), 2);
  ExpectCopiesWriteTheSameBytes(c, "chara");
  cEdItem it;
  Fill(it, 3);
  ExpectCopiesWriteTheSameBytes(it, "item");
  cCounted<5> n;
  n.m_strName.Set("name");
  n.m_nValue = -9;
  n.m_sLater = 300;
  ExpectCopiesWriteTheSameBytes(n, "small record");
}

// Nested parts stay deep copies: a change to the copy's move or shot does not
// reach the original, whose bytes stay as they were.
TEST(RecordCopies, NestedMoveAndShotStayTheirOwn) {
  PaletteFixture fx;
  cEdChara c;
  Fill(c, 2);
  std::string want = WriteToBytes(c);
  cEdChara copied(c);
  cEdCommand& move = copied.m_vFlows[0].m_vCommands[1];
  cEdCommand& shot = copied.m_vFlows[1].m_vCommands[2];
  ASSERT_TRUE(move.m_pMove && shot.m_pShot);
  EXPECT_NE(move.m_pMove.get(), c.m_vFlows[0].m_vCommands[1].m_pMove.get());
  move.m_pMove->m_sTargetX = 999;
  shot.m_pShot->m_nPower = 4321;
  copied.m_vFlows[0].m_vConds[0].m_nValue = 77;
  EXPECT_EQ(WriteToBytes(c), want);
  EXPECT_NE(WriteToBytes(copied), want);
}
