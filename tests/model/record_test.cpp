#include "model/record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;
using testing_support::I16;
using testing_support::I32;
using testing_support::Str;

namespace {


// One int and one string in every version.
class cTiny : public cFieldRecord {
 public:
  int32_t m_nValue = 0;
  cString m_strName;
  cTiny() {
    DefineFields(DATA_VERSION);
    Clear();
  }
  void DefineFields(int) override {
    ClearFields();
    AddField(&m_nValue);
    AddField(&m_strName);
  }
};

// A record that gained fields over versions, with an array and a dropped field.
class cGrown : public cFieldRecord {
 public:
  int32_t m_nA = 0;
  int16_t m_sTriple[3] = {};
  double m_dSpeed = 0;  // was an int before version 100
  char m_cNew = 0;      // from version 55
  cString m_strName;
  cString m_strNote;  // from version 55
  cGrown() {
    DefineFields(DATA_VERSION);
    Clear();
    m_cNew = 5;
    m_dSpeed = 1.5;
    m_strNote.Set("default note");
  }
  void DefineFields(int v) override {
    ClearFields();
    AddField(&m_nA);
    AddField(m_sTriple, 3);
    if (v >= 100)
      AddField(&m_dSpeed);
    else
      AddDroppedField(4);
    AddField(&m_strName);
    if (v >= 55) {
      AddField(&m_cNew);
      AddField(&m_strNote);
    }
  }
};

std::string FileBytes(const std::string& path) { return ReadFile(path); }

}  // namespace

TEST(RecordLayout, IntAndStringBytes) {
  TempDir dir;
  cTiny t;
  t.m_nValue = 7;
  t.m_strName.Set("abc");
  ASSERT_EQ(t.Save(dir.File("a.dat").c_str()), 1);
  EXPECT_EQ(FileBytes(dir.File("a.dat")), I32(543) + I32(1) + I32(7) + I32(1) + I32(4) + std::string("abc\0", 4));
  t.m_strName.Set("");
  ASSERT_EQ(t.Save(dir.File("b.dat").c_str()), 1);
  EXPECT_EQ(FileBytes(dir.File("b.dat")), I32(543) + I32(1) + I32(7) + I32(1) + I32(1));
}

TEST(RecordLayout, ArrayFieldsAndFieldsBeforeStrings) {
  TempDir dir;
  cGrown g;
  g.m_nA = -2;
  g.m_sTriple[0] = 1;
  g.m_sTriple[1] = 2;
  g.m_sTriple[2] = 3;
  g.m_strName.Set("n");
  ASSERT_EQ(g.Save(dir.File("g.dat").c_str()), 1);
  std::string d(8, '\0');
  double speed = 1.5;
  std::memcpy(&d[0], &speed, 8);
  // count 3 of width 2 is 6 bytes; the char registered after a string still comes before all strings
  EXPECT_EQ(FileBytes(dir.File("g.dat")),
            I32(543) + I32(4) + I32(-2) + I16(1) + I16(2) + I16(3) + d + std::string(1, '\5') + I32(2) + Str("n") +
                Str("default note"));
}

TEST(RecordRead, OlderVersionsKeepDefaultsAndDropRemovedFields) {
  TempDir dir;
  struct Case {
    int version;
    std::string body;
    double speed;
    char cNew;
    const char* note;
  } cases[] = {
      // version 54: A, triple, dropped int, name
      {54, I32(3) + I32(9) + I16(1) + I16(2) + I16(3) + I32(777) + I32(1) + Str("old"), 1.5, 5, "default note"},
      // version 99: the char and the note exist, speed still a dropped int
      {99, I32(4) + I32(9) + I16(1) + I16(2) + I16(3) + I32(777) + std::string(1, '\7') + I32(2) + Str("old") + Str("n99"),
       1.5, 7, "n99"},
  };
  for (const Case& c : cases) {
    std::string path = dir.File("old.dat");
    WriteFile(path, I32(c.version) + c.body);
    FILE* fp = OpenLoadFile(path.c_str());
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(DataReadVersion(fp), c.version);
    CloseDataFile(fp);
    cGrown g;
    ASSERT_EQ(g.Load(path.c_str()), 1) << c.version;
    EXPECT_EQ(g.m_nA, 9);
    EXPECT_EQ(g.m_sTriple[2], 3);
    EXPECT_EQ(g.m_dSpeed, c.speed);
    EXPECT_EQ(g.m_cNew, c.cNew);
    EXPECT_STREQ(g.m_strName.GetStr(), "old");
    EXPECT_STREQ(g.m_strNote.GetStr(), c.note);
    // Described by the current layout again: a save writes every current field.
    EXPECT_EQ(g.FieldCount(), 4);
    EXPECT_EQ(g.StringCount(), 2);
  }
}

TEST(RecordRead, FewerStoredFieldsLeaveTheRestAlone) {
  TempDir dir;
  std::string path = dir.File("short.dat");
  WriteFile(path, I32(543) + I32(1) + I32(42) + I32(0));
  cGrown g;
  g.m_sTriple[0] = 8;
  ASSERT_EQ(g.Load(path.c_str()), 1);
  EXPECT_EQ(g.m_nA, 42);
  EXPECT_EQ(g.m_sTriple[0], 8);
  EXPECT_STREQ(g.m_strNote.GetStr(), "default note");
}

TEST(RecordRead, DamagedFilesAreRefusedAndReported) {
  struct Case {
    const char* what;
    std::string bytes;
    int valueAfter;           // m_nValue after the failed load
    const char* nameAfter;    // m_strName after the failed load
  } cases[] = {
      {"string length 0", I32(543) + I32(1) + I32(5) + I32(1) + I32(0), 5, "keep"},
      {"negative string length", I32(543) + I32(1) + I32(5) + I32(1) + I32(-7), 5, "keep"},
      {"string longer than the file", I32(543) + I32(1) + I32(5) + I32(1) + I32(1000000) + "abc", 5, "keep"},
      {"string cut short", I32(543) + I32(1) + I32(5) + I32(1) + I32(10) + "abc", 5, "keep"},
      {"more fields than registered", I32(543) + I32(3) + I32(1) + I32(2) + I32(3) + I32(0), 0, "keep"},
      {"negative field count", I32(543) + I32(-1), 0, "keep"},
      {"more strings than registered", I32(543) + I32(1) + I32(6) + I32(2) + Str("a") + Str("b"), 6, "keep"},
      {"file ends inside a field", I32(543) + I32(1) + std::string("\1\2", 2), 0, "keep"},
      {"file ends before the field count", I32(543), 0, "keep"},
      {"file ends before the string count", I32(543) + I32(1) + I32(6), 6, "keep"},
      {"no version", std::string("\1\2", 2), 0, "keep"},
  };
  for (const Case& c : cases) {
    ReportCapture cap;
    TempDir dir;
    std::string path = dir.File("bad.dat");
    WriteFile(path, c.bytes);
    cTiny t;
    t.m_strName.Set("keep");
    EXPECT_EQ(t.Load(path.c_str()), 0) << c.what;
    EXPECT_EQ(t.m_nValue, c.valueAfter) << c.what;
    EXPECT_STREQ(t.m_strName.GetStr(), c.nameAfter) << c.what;
    EXPECT_TRUE(cap.HasLineContaining("damaged data file")) << c.what;
    EXPECT_TRUE(cap.HasLineContaining("bad.dat")) << c.what;
    EXPECT_EQ(cap.CloseCalls(), 0) << c.what;  // a damaged file is not an index fault
  }
}

TEST(RecordRead, EmptyStringEndingTheFile) {
  TempDir dir;
  std::string path = dir.File("end.dat");
  WriteFile(path, I32(543) + I32(1) + I32(2) + I32(1) + I32(1));
  cTiny t;
  t.m_strName.Set("x");
  ASSERT_EQ(t.Load(path.c_str()), 1);
  EXPECT_TRUE(t.m_strName.IsEmpty());
}

TEST(RecordRead, NoNulInsideTheStoredBytes) {
  TempDir dir;
  std::string path = dir.File("nonul.dat");
  WriteFile(path, I32(543) + I32(1) + I32(1) + I32(1) + I32(3) + "xyz");
  cTiny t;
  ASSERT_EQ(t.Load(path.c_str()), 1);
  EXPECT_STREQ(t.m_strName.GetStr(), "xyz");
}

// A stored string is its bytes up to the first NUL, wherever that lies.
TEST(RecordRead, StoredStringsEndAtTheirFirstNul) {
  struct Case {
    std::string stored;
    const char* want;
  } cases[] = {
      {std::string("ab\0cd", 5), "ab"},
      {std::string("\0xyz", 4), ""},
      {std::string("xy\0", 3), "xy"},
      {std::string("xy\0\0", 4), "xy"},
      {std::string("abcdefghijklmnopqrstuvwxyz\0", 27), "abcdefghijklmnopqrstuvwxyz"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string path = dir.File("cut.dat");
    WriteFile(path, I32(543) + I32(1) + I32(1) + I32(1) + I32(static_cast<int32_t>(c.stored.size())) + c.stored);
    cTiny t;
    t.m_strName.Set("old");
    ASSERT_EQ(t.Load(path.c_str()), 1) << c.want;
    EXPECT_EQ(std::string(t.m_strName.GetStr()), c.want);
    EXPECT_EQ(t.m_strName.Size(), std::strlen(c.want));
  }
}

namespace {
// N one-byte fields back to back, one run, between members the file never writes.
template <int N>
class cRunRecord : public cFieldRecord {
 public:
  char m_chBefore[8] = {};
  char m_chBytes[N] = {};
  char m_chAfter[8] = {};
  cRunRecord() { UseLayout(DATA_VERSION); }
  void DefineFields(int) override {
    ClearFields();
    AddField(m_chBytes, N);
  }
};

template <int N>
void CheckRunOf() {
  TempDir dir;
  std::string path = dir.File("run.dat");
  std::string stored;
  for (int i = 0; i < N; ++i) stored += static_cast<char>(0x40 + i);
  WriteFile(path, I32(543) + I32(1) + stored + I32(0));
  cRunRecord<N> r;
  std::memset(r.m_chBefore, 0x11, sizeof r.m_chBefore);
  std::memset(r.m_chAfter, 0x22, sizeof r.m_chAfter);
  ASSERT_EQ(r.Load(path.c_str()), 1) << N;
  EXPECT_EQ(std::string(r.m_chBytes, N), stored) << N;
  EXPECT_EQ(std::string(r.m_chBefore, 8), std::string(8, '\x11')) << N;
  EXPECT_EQ(std::string(r.m_chAfter, 8), std::string(8, '\x22')) << N;
}

template <int... N>
void CheckRunsOf(std::integer_sequence<int, N...>) {
  (CheckRunOf<N + 1>(), ...);
}
}  // namespace

// Runs of every length up to past the short-copy sizes land exactly on their members.
TEST(RecordRead, FieldRunsOfEveryLengthLandInPlace) {
  ASSERT_EQ(cRunRecord<5>().Layout().vRuns.size(), 1u);
  CheckRunsOf(std::make_integer_sequence<int, 40>());
}

// The bytes left go down by exactly what each read takes, and a read past the
// end takes the rest and fails.
TEST(DataFiles, BytesLeftFollowEveryRead) {
  TempDir dir;
  std::string path = dir.File("left.dat");
  WriteFile(path, I32(543) + I32(7) + std::string("abcdef", 6) + I32(-2) + "xyz");
  FILE* fp = OpenLoadFile(path.c_str());
  ASSERT_NE(fp, nullptr);
  EXPECT_EQ(DataBytesLeft(fp), 4 + 6 + 4 + 3);
  int32_t v = 0;
  ASSERT_EQ(ReadInt32(fp, &v), 1);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(DataBytesLeft(fp), 6 + 4 + 3);
  char six[6];
  ASSERT_EQ(ReadData(fp, six, 6), 1);
  EXPECT_EQ(std::string(six, 6), "abcdef");
  EXPECT_EQ(DataBytesLeft(fp), 4 + 3);
  ASSERT_EQ(ReadInt32(fp, &v), 1);
  EXPECT_EQ(v, -2);
  char rest[8] = {};
  EXPECT_EQ(ReadData(fp, rest, 8), 0);
  EXPECT_EQ(std::string(rest, 3), "xyz");
  EXPECT_EQ(DataBytesLeft(fp), 0);
  EXPECT_EQ(ReadInt32(fp, &v), 0);
  EXPECT_EQ(ReadData(fp, rest, 0), 1);
  EXPECT_EQ(CloseDataFile(fp), 1);
}

TEST(RecordRead, CarriageReturnsStrippedOnlyInGameMode) {
  TempDir dir;
  std::string path = dir.File("cr.dat");
  WriteFile(path, I32(543) + I32(1) + I32(1) + I32(1) + Str("a\r\nb"));
  struct Case {
    int strip;
    const char* want;
  } cases[] = {{0, "a\r\nb"}, {1, "a\nb"}};
  for (const Case& c : cases) {
    SetDataVersion(543, c.strip);
    cTiny t;
    ASSERT_EQ(t.Load(path.c_str()), 1);
    EXPECT_STREQ(t.m_strName.GetStr(), c.want);
  }
  SetDataVersion(543, 0);
}

TEST(RecordBase, CompareSeesEveryElementOfEveryField) {
  // Each change alone makes the records differ: a later element of an array
  // field as much as the first, a double's sign of zero, a string's tail.
  struct {
    const char* lpWhat;
    void (*change)(cGrown&);
  } cases[] = {
      {"int", [](cGrown& g) { g.m_nA = 1; }},
      {"first of three", [](cGrown& g) { g.m_sTriple[0] = 9; }},
      {"second of three", [](cGrown& g) { g.m_sTriple[1] = 9; }},
      {"third of three", [](cGrown& g) { g.m_sTriple[2] = -1; }},
      {"double", [](cGrown& g) { g.m_dSpeed = 2.0; }},
      {"negative zero", [](cGrown& g) { g.m_dSpeed = 0.0; }},
      {"char", [](cGrown& g) { g.m_cNew = 6; }},
      {"string", [](cGrown& g) { g.m_strNote.Set("other"); }},
      {"longer string", [](cGrown& g) { g.m_strNote.Set("default note!"); }},
  };
  for (const auto& c : cases) {
    cGrown a, b;
    a.m_dSpeed = b.m_dSpeed = -0.0;
    ASSERT_EQ(a.Compare(b), 1) << c.lpWhat;
    c.change(b);
    EXPECT_EQ(a.Compare(b), 0) << c.lpWhat;
    EXPECT_EQ(b.Compare(a), 0) << c.lpWhat;
  }
  // A record described by another version's layout is not the same data.
  cGrown cur, old;
  old.DefineFields(54);
  EXPECT_EQ(cur.Compare(old), 0);
  EXPECT_EQ(old.Compare(cur), 0);
}

TEST(RecordBase, DescriptorsStayWithTheirRecord) {
  cGrown a;
  a.m_nA = 3;
  a.m_strName.Set("a");
  auto ownsAll = [](const cGrown& r) {
    const char* lo = reinterpret_cast<const char*>(&r);
    const char* hi = lo + sizeof r;
    for (int i = 0; i < r.FieldCount(); ++i) {
      const char* p = static_cast<const char*>(r.Field(i).lpData);
      if (p < lo || p >= hi || r.Field(i).lpOwner != &r) return false;
    }
    for (int i = 0; i < r.StringCount(); ++i) {
      const char* p = reinterpret_cast<const char*>(r.String(i).lpString);
      if (p < lo || p >= hi) return false;
    }
    return true;
  };
  cGrown copied(a);
  EXPECT_TRUE(ownsAll(copied));
  EXPECT_EQ(copied.Compare(a), 1);
  cGrown assigned;
  static_cast<cFieldRecord&>(assigned) = a;
  EXPECT_TRUE(ownsAll(assigned));
  cGrown viaCopy;
  viaCopy.Copy(a);
  EXPECT_TRUE(ownsAll(viaCopy));
  EXPECT_EQ(viaCopy.m_nA, 3);
  EXPECT_STREQ(viaCopy.m_strName.GetStr(), "a");
  // A change to the copy is not seen through the original's descriptors.
  viaCopy.m_nA = 4;
  EXPECT_EQ(a.Compare(viaCopy), 0);
  // Copies inside a vector relocate as the vector grows and is assigned.
  cCheckedVector<cGrown> v(2), w;
  w = v;
  v.resize(50);
  for (auto& r : v) EXPECT_TRUE(ownsAll(r));
  for (auto& r : w) EXPECT_TRUE(ownsAll(r));
}

TEST(RecordBase, ClearZeroesFieldsAndStrings) {
  cGrown g;
  g.m_nA = 1;
  g.m_strName.Set("x");
  g.Clear();
  EXPECT_EQ(g.m_nA, 0);
  EXPECT_EQ(g.m_dSpeed, 0.0);
  EXPECT_TRUE(g.m_strNote.IsEmpty());
}

TEST(DataFiles, OpenLoadEmptyPathTriesErr) {
  TempDir dir;
  EXPECT_EQ(OpenLoadFile(""), nullptr);  // no "err" here
  EXPECT_EQ(OpenLoadFile(nullptr), nullptr);
  EXPECT_EQ(OpenLoadFile(dir.File("missing").c_str()), nullptr);
  cTiny t;
  t.m_nValue = 3;
  EXPECT_EQ(t.Load(dir.File("missing").c_str()), 0);
  EXPECT_EQ(t.m_nValue, 3);
  EXPECT_EQ(t.Save(dir.File("no/such/dir/x.dat").c_str()), 0);
}

// A name longer than a path may be opens nothing: cut to fit, "x...x.datx.dat" would read
// "x...x.dat", another file.
TEST(DataFiles, ALongNameIsNeverCutIntoAnotherFilesName) {
  TempDir dir;
  const size_t room = 259 - dir.File("").size();
  ASSERT_GT(room, 8u);
  const std::string other = dir.File(std::string(room - 4, 'x') + ".dat");
  ASSERT_EQ(other.size(), 259u);
  cTiny t;
  t.m_nValue = 42;
  ASSERT_EQ(t.Save(other.c_str()), 1);
  t.m_nValue = 3;
  ASSERT_EQ(t.Load(other.c_str()), 1);  // a path of the whole room reads
  EXPECT_EQ(t.m_nValue, 42);
  t.m_nValue = 3;
  EXPECT_EQ(OpenLoadFile((other + "x.dat").c_str()), nullptr);
  EXPECT_EQ(t.Load((other + "x.dat").c_str()), 0);
  EXPECT_EQ(t.m_nValue, 3);
}

// A file opened while another is being read leaves the first one readable
// from where its reader stood.
TEST(DataFiles, ReadingGoesOnAfterAnotherFileWasOpened) {
  TempDir dir;
  cCheckedVector<cTiny> first(3), second(1);
  for (int i = 0; i < 3; ++i) {
    first[i].m_nValue = 100 + i;
    first[i].m_strName.Format("first %d", i);
  }
  second[0].m_nValue = 7;
  ASSERT_EQ(SaveRecordVector(dir.File("a").c_str(), first), 1);
  ASSERT_EQ(SaveRecordVector(dir.File("b").c_str(), second), 1);

  FILE* a = OpenLoadFile(dir.File("a").c_str());
  ASSERT_NE(a, nullptr);
  int32_t n = 0;
  cTiny got;
  ASSERT_EQ(ReadInt32(a, &n), 1);
  ASSERT_EQ(got.Read(a), 1);
  EXPECT_EQ(got.m_nValue, 100);

  cCheckedVector<cTiny> other;
  FILE* b = OpenLoadFile(dir.File("b").c_str());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(ReadRecordVector(b, other), 1);
  EXPECT_EQ(CloseDataFile(b), 1);
  ASSERT_EQ(other.Size(), 1);
  EXPECT_EQ(other[0].m_nValue, 7);

  for (int i = 1; i < 3; ++i) {
    ASSERT_EQ(got.Read(a), 1) << i;
    EXPECT_EQ(got.m_nValue, 100 + i);
    EXPECT_STREQ(got.m_strName.GetStr(), first[i].m_strName.GetStr());
  }
  EXPECT_EQ(DataBytesLeft(a), 0);
  EXPECT_EQ(CloseDataFile(a), 1);
}

TEST(DataFiles, RecordVectorsRoundTripAndRefuseBadCounts) {
  TempDir dir;
  cCheckedVector<cTiny> v(3);
  for (int i = 0; i < 3; ++i) {
    v[i].m_nValue = i * 10;
    v[i].m_strName.Format("n%d", i);
  }
  std::string path = dir.File("vec.dat");
  ASSERT_EQ(SaveRecordVector(path.c_str(), v), 1);
  cCheckedVector<cTiny> back(7);
  ASSERT_EQ(LoadRecordVector(path.c_str(), back), 1);
  ASSERT_EQ(back.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i].Compare(v[i]), 1);

  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"count larger than the bytes left", I32(543) + I32(1000000)},
      {"negative count", I32(543) + I32(-3)},
      {"second element damaged", I32(543) + I32(2) + I32(1) + I32(1) + I32(1) + Str("a") + I32(1) + I32(2) + I32(1) + I32(0)},
  };
  for (const Case& c : cases) {
    ReportCapture cap;
    WriteFile(path, c.bytes);
    cCheckedVector<cTiny> keep(1);
    keep[0].m_nValue = 77;
    EXPECT_EQ(LoadRecordVector(path.c_str(), keep), 0) << c.what;
    ASSERT_EQ(keep.size(), 1u) << c.what;
    EXPECT_EQ(keep[0].m_nValue, 77) << c.what;
    EXPECT_TRUE(cap.HasLineContaining("damaged data file")) << c.what;
  }
}

// A count is checked against the bytes after it, at the least an element takes (8 for a
// record: its two counts), whether it is the file's first read or comes once the file's
// bytes lie in memory; a count whose bytes pass 4 GiB is refused too, not wrapped.
TEST(DataFiles, ACountIsCheckedAgainstTheBytesAfterIt) {
  struct Case {
    int32_t nCount;
    size_t nBytesAfter;
    bool bFits;
  } cases[] = {
      {3, 24, true}, {3, 23, false}, {0, 0, true}, {0x20000001, 8, false}, {0x40000001, 64, false},
  };
  TempDir dir;
  const std::string path = dir.File("counts.dat");
  for (bool bAfterAValue : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.nCount << " with " << c.nBytesAfter << (bAfterAValue ? " after a value" : ""));
      WriteFile(path, (bAfterAValue ? I32(7) : std::string()) + I32(c.nCount) + std::string(c.nBytesAfter, '\0'));
      ReportCapture cap;
      FILE* fp = std::fopen(path.c_str(), "rb");
      ASSERT_NE(fp, nullptr);
      BeginDataRead(fp, "counts.dat");
      int32_t value = 0;
      if (bAfterAValue) {
        ASSERT_EQ(ReadInt32(fp, &value), 1);
      }
      cCheckedVector<cTiny> v;
      const int ok = ReadRecordVector(fp, v);
      CloseDataFile(fp);
      EXPECT_EQ(ok, c.bFits ? 1 : 0);
      if (c.bFits) {
        EXPECT_EQ(v.size(), static_cast<size_t>(c.nCount));
      }
      EXPECT_EQ(cap.HasLineContaining("does not fit"), !c.bFits);
    }
  }
}

TEST(DataFiles, LoadRecordSafelyKeepsTheRecordOnFailure) {
  TempDir dir;
  std::string path = dir.File("half.dat");
  WriteFile(path, I32(543) + I32(1) + I32(5) + I32(1) + I32(99));
  ReportCapture cap;
  cTiny t;
  t.m_nValue = 1;
  EXPECT_EQ(LoadRecordSafely(t, path.c_str()), 0);
  EXPECT_EQ(t.m_nValue, 1);
}

// A save cut off between writing its new file and moving it into place leaves the new file
// in its folder beside a missing one: that is all there is of the data. Beside a file that
// reads, the stopped save's folder goes.
TEST(DataFiles, LoadRecordSafelyTakesAFreshFileBesideAMissingOne) {
  const std::string whole = I32(543) + I32(1) + I32(5) + I32(1) + Str("new");
  const std::string old = I32(543) + I32(1) + I32(3) + I32(1) + Str("old");
  const std::string cut = I32(543) + I32(1) + I32(5) + I32(1);
  struct Case {
    const char* what;
    const char* lpData;  // null: no file
    std::string fresh;
    int nLoaded, nValue;
    bool bMoved;  // the fresh file took the data file's place
  } cases[] = {
      {"fresh beside a missing file", nullptr, whole, 1, 5, true},
      {"fresh beside an existing file", "old", whole, 1, 3, false},
      {"fresh beside a cut file", "cut", whole, 0, 1, false},
      {"cut fresh beside a missing file", nullptr, cut, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReportCapture cap;
    TempDir dir;
    const std::string path = dir.File("Option.dat");
    if (c.lpData) WriteFile(path, std::string(c.lpData) == "old" ? old : cut);
    const std::string folder = path + ".saving";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    WriteFile(folder + "/hold", "");
    WriteFile(folder + "/Option.dat", c.fresh);
    cTiny t;
    t.m_nValue = 1;
    EXPECT_EQ(LoadRecordSafely(t, path.c_str()), c.nLoaded);
    EXPECT_EQ(t.m_nValue, c.nValue);
    EXPECT_EQ(ReadFile(path), c.bMoved ? whole : (c.lpData ? (std::string(c.lpData) == "old" ? old : cut) : ""));
    // Taken or not, what the stopped save left is gone.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(cap.HasLineContaining("Option.dat.saving\\Option.dat took its place"), c.bMoved);
  }
}

TEST(DataFiles, NewerVersionsAreNotReadAndTheFileIsLeftAlone) {
  struct Case {
    int32_t version;
    bool read;
  } cases[] = {{543, true}, {0, true}, {544, false}, {600, false}, {-1, false}};
  for (const Case& c : cases) {
    ReportCapture cap;
    TempDir dir;
    std::string path = dir.File("v.dat");
    const std::string bytes = I32(c.version) + I32(1) + I32(5) + I32(1) + Str("new");
    WriteFile(path, bytes);
    cTiny t;
    t.m_nValue = 9;
    EXPECT_EQ(t.Load(path.c_str()), c.read ? 1 : 0) << c.version;
    EXPECT_EQ(t.m_nValue, c.read ? 5 : 9) << c.version;
    EXPECT_EQ(ReadFile(path), bytes) << c.version;
    const std::string line = "has data version " + std::to_string(static_cast<uint32_t>(c.version));
    EXPECT_EQ(cap.HasLineContaining(line) && cap.HasLineContaining("v.dat"), !c.read) << c.version;
    cCheckedVector<cTiny> v(1);
    WriteFile(path, I32(c.version) + I32(0));
    EXPECT_EQ(LoadRecordVector(path.c_str(), v), c.read ? 1 : 0) << c.version;
  }
}

// A file the safe load could not read because a newer build wrote it may be whole: it is left
// as one not read, never kept aside as damaged nor written over, whether a save is asked for or
// comes with another. A file of this build that is cut, or whose head no build writes (a
// version of more than three digits), is damaged and kept aside at the save.
TEST(DataFiles, AFileOfANewerBuildIsNeitherKeptAsideNorWrittenOver) {
  struct Case {
    int32_t version;
    bool bCut;
    bool bNewer;  // left as it is; else kept aside as damaged by the first save
  } cases[] = {{544, false, true}, {999, false, true}, {544, true, true},
               {1000, false, false}, {-1, false, false}, {543, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + (c.bCut ? " cut" : ""));
    ReportCapture cap;
    TempDir dir;
    const std::string path = dir.File("Option.dat");
    const std::string bytes = I32(c.version) + I32(1) + I32(5) + I32(1) + (c.bCut ? std::string() : Str("new"));
    WriteFile(path, bytes);
    cTiny t;
    EXPECT_EQ(LoadRecordSafely(t, path.c_str()), 0);
    // A by-product save is skipped over a file not read, and keeps a damaged one aside.
    EXPECT_EQ(SaveSafely(t, path.c_str(), WRITE_BY_PRODUCT), 1);
    EXPECT_EQ(ReadFile(path) == bytes, c.bNewer);
    EXPECT_EQ(SaveSafely(t, path.c_str()), c.bNewer ? 0 : 1);
    EXPECT_EQ(ReadFile(path) == bytes, c.bNewer);
    EXPECT_EQ(std::filesystem::exists(path + ".damaged"), !c.bNewer);
    EXPECT_EQ(cap.HasLineContaining("Option.dat was written by a newer build"), c.bNewer);
  }
}

namespace {
// Refuses the nth open for reading of one file, as a program that holds it for a moment does.
std::string g_strLooked;
int g_nLooks = 0, g_nHeldAt = 0;
int HoldAtOneLook(const char* lpStep, const char* lpHostPath) {
  if (std::string(lpStep) != "read" || g_strLooked != lpHostPath) return 0;
  return ++g_nLooks == g_nHeldAt ? 1 : 0;
}
}  // namespace

// A newer build's file held by another program for a moment at any one of the safe load's
// looks at it is still one not read: never kept aside as damaged nor written over.
TEST(DataFiles, ANewerBuildsFileHeldForAMomentAtAnyLookIsNeverTakenForDamaged) {
  int looks = 1;
  for (int held = 0; held <= looks; ++held) {
    SCOPED_TRACE(held ? "held at look " + std::to_string(held) : std::string("never held"));
    ReportCapture cap;
    TempDir dir;
    const std::string path = dir.File("Option.dat");
    const std::string bytes = I32(544) + I32(1) + I32(5) + I32(1) + Str("new");
    WriteFile(path, bytes);
    g_strLooked = HostPath(path.c_str());
    g_nLooks = 0;
    g_nHeldAt = held;
    const FileStepFault old = SetFileStepFault(HoldAtOneLook);
    cTiny t;
    EXPECT_EQ(LoadRecordSafely(t, path.c_str()), 0);
    SetFileStepFault(old);
    // The looks of a load held nowhere are those held in turn.
    if (held == 0) looks = g_nLooks;
    ASSERT_GT(looks, 0);
    EXPECT_EQ(FileMarkOf(path.c_str()), FILE_NOT_READ);
    EXPECT_EQ(SaveSafely(t, path.c_str(), WRITE_BY_PRODUCT), 1);
    EXPECT_EQ(SaveSafely(t, path.c_str()), 0);
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    NoteLoaded(path.c_str());
  }
}

TEST(DataFiles, AStopRequestEndsAReadAtItsNextList) {
  TempDir dir;
  std::string path = dir.File("vec.dat");
  cCheckedVector<cTiny> v(2);
  ASSERT_EQ(SaveRecordVector(path.c_str(), v), 1);
  ReportCapture cap;
  RequestDataReadStop(1);
  EXPECT_EQ(LoadRecordVector(path.c_str(), v), 0);
  RequestDataReadStop(0);
  EXPECT_TRUE(cap.HasLineContaining("read of"));
  EXPECT_TRUE(cap.HasLineContaining("stopped"));
  EXPECT_FALSE(cap.HasLineContaining("damaged"));
  EXPECT_EQ(LoadRecordVector(path.c_str(), v), 1);
}
