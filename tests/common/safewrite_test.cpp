#include "common/safewrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

using testing_support::FileSteps;
using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// A document stored as "ok:" and its text; anything else is damaged.
struct cDoc {
  std::string strText = "untouched";
  int Load(const char* lpPath) {
    const std::string bytes = ReadFile(HostPath(lpPath));
    if (bytes.compare(0, 3, "ok:") != 0) return 0;
    strText = bytes.substr(3);
    return 1;
  }
  int Save(const char* lpPath) {
    FILE* fp = OpenFileAt(lpPath, "wb");
    if (!fp) return 0;
    std::fputs(("ok:" + strText).c_str(), fp);
    return std::fclose(fp) == 0;
  }
};

TEST(LoadWithFallback, DataThenTwinThenBuiltInsAndTheResultWritten) {
  const std::string kMissing = "\x01";  // no such file
  const struct {
    std::string data, twin;
    bool bTwinGiven;
    int nTaken;
    const char* lpText;
    const char* lpLine;  // the report line naming the fallback, or null
  } cases[] = {
      {"ok:mine", "ok:twin", true, FALLBACK_NONE, "mine", nullptr},
      {kMissing, "ok:twin", true, FALLBACK_DEFAULT, "twin", nullptr},
      {"cut", "ok:twin", true, FALLBACK_DEFAULT, "twin", "d.dat is damaged; %s is used in its place"},
      {kMissing, kMissing, true, FALLBACK_BUILT_IN, "built-in", nullptr},
      {"cut", "broken", true, FALLBACK_BUILT_IN, "built-in",
       "d.dat is damaged; the built-in default is used in its place"},
      {"cut", "", false, FALLBACK_BUILT_IN, "built-in", "d.dat is damaged; the built-in default is used in its place"},
  };
  for (const auto& c : cases) {
    ReportCapture report;
    TempDir dir;
    const std::string data = JoinPath(dir.Path().c_str(), "data\\d.dat");
    const std::string twin = JoinPath(dir.Path().c_str(), "default\\d.dat");
    MakeFolder(JoinPath(dir.Path().c_str(), "data").c_str());
    MakeFolder(JoinPath(dir.Path().c_str(), "default").c_str());
    if (c.data != kMissing) WriteFile(HostPath(data.c_str()), c.data);
    if (c.twin != kMissing && c.bTwinGiven) WriteFile(HostPath(twin.c_str()), c.twin);
    cDoc doc;
    std::vector<std::string> loads;
    const int taken = LoadWithFallback(
        data.c_str(), c.bTwinGiven ? twin.c_str() : nullptr,
        [&](const char* p) {
          loads.push_back(p);
          return doc.Load(p);
        },
        [&doc] { doc.strText = "built-in"; }, [&doc](const char* p) { return doc.Save(p); });
    const std::string label = c.data + "/" + c.twin;
    EXPECT_EQ(taken, c.nTaken) << label;
    EXPECT_EQ(doc.strText, c.lpText) << label;
    EXPECT_EQ(loads.size(), c.nTaken == FALLBACK_NONE || !c.bTwinGiven ? 1u : 2u) << label;
    // What was taken is on disk now; what was read from data\ stays as it was.
    EXPECT_EQ(ReadFile(HostPath(data.c_str())), c.nTaken == FALLBACK_NONE ? c.data : "ok:" + doc.strText) << label;
    // A damaged file is kept aside, a missing one is not invented.
    const bool bDamaged = c.nTaken != FALLBACK_NONE && c.data != kMissing;
    EXPECT_EQ(PathExists((data + ".damaged").c_str()), bDamaged ? 1 : 0) << label;
    if (bDamaged) {
      EXPECT_EQ(ReadFile(HostPath((data + ".damaged").c_str())), c.data) << label;
    }
    if (c.lpLine) {
      char line[512];
      std::snprintf(line, sizeof line, c.lpLine, twin.c_str());
      EXPECT_TRUE(report.HasLineContaining(line)) << label;
    } else {
      EXPECT_FALSE(report.HasLineContaining("is used in its place")) << label;
    }
  }
}

// The file steps whose bit is set fail; every step asked is counted.
unsigned g_nFailMask = 0;
int g_nSteps = 0;
int FailMasked(const char*, const char*) { return (g_nFailMask >> g_nSteps++) & 1u; }

// The new file is on the disk before it takes the old one's name, so that a power cut
// right after the save leaves one of them whole; a flush that fails keeps the old file.
TEST(SaveSafely, TheFreshFileIsFlushedBeforeItReplacesTheOld) {
  TempDir dir;
  const std::string path = JoinPath(dir.Path().c_str(), "f.dat");
  const std::string host = HostPath(path.c_str()), fresh = HostPath(FreshFileOf(path.c_str()).c_str());
  WriteFile(host, "ok:old");
  cDoc doc;
  doc.strText = "new";
  {
    FileSteps steps;
    EXPECT_EQ(SaveSafely(doc, path.c_str()), 1);
    EXPECT_EQ(steps.Steps(), (std::vector<std::string>{"flush " + fresh, "replace " + host}));
  }
  EXPECT_EQ(ReadFile(host), "ok:new");

  ReportCapture report;
  {
    FileSteps failFlush("flush");
    doc.strText = "not on the disk";
    EXPECT_EQ(SaveSafely(doc, path.c_str()), 0);
  }
  EXPECT_EQ(ReadFile(host), "ok:new");
  EXPECT_FALSE(PathExists(FreshFileOf(path.c_str()).c_str()));
}

// Whichever steps of a save fail, the old file or the new one stays whole under
// its name or is found by the next load; a save that says it failed left the
// old file as it was.
TEST(SaveSafely, NoPatternOfFailedStepsLosesBothFiles) {
  for (bool bOld : {true, false})
    for (bool bWritten : {true, false})
      for (unsigned mask = 0; mask < 64; ++mask) {
        const std::string label = std::string(bOld ? "old" : "no old") + (bWritten ? "" : ", cut write") +
                                  ", failing steps " + std::to_string(mask);
        ReportCapture report;
        TempDir dir;
        const std::string path = JoinPath(dir.Path().c_str(), "d.dat");
        if (bOld) WriteFile(HostPath(path.c_str()), "ok:old");
        g_nFailMask = mask;
        g_nSteps = 0;
        const FileStepFault old = SetFileStepFault(FailMasked);
        const int saved = WriteSafely(path.c_str(), [bWritten](const char* lpFresh) {
          FILE* fp = OpenFileAt(lpFresh, "wb");
          if (!fp) return 0;
          std::fputs(bWritten ? "ok:new" : "cut", fp);  // a cut file does not read
          return std::fclose(fp) == 0 && bWritten ? 1 : 0;
        });
        SetFileStepFault(old);
        if (mask >> g_nSteps) continue;  // the same steps as a smaller mask

        const std::string onDisk = ReadFile(HostPath(path.c_str()));
        if (saved) {
          EXPECT_EQ(onDisk, "ok:new") << label;
        } else if (bOld) {
          EXPECT_EQ(onDisk, "ok:old") << label;
        }
        cDoc doc;
        LoadWithFallback(
            path.c_str(), nullptr, [&doc](const char* p) { return doc.Load(p); }, [&doc] { doc.strText = "built-in"; },
            [&doc](const char* p) { return doc.Save(p); });
        const char* lpWant = saved ? "new" : bOld ? "old" : bWritten ? "new" : "built-in";
        EXPECT_EQ(doc.strText, lpWant) << label;
        EXPECT_EQ(ReadFile(HostPath(path.c_str())), std::string("ok:") + lpWant) << label;
      }
}

// A save that could not replace a missing file left its complete fresh file:
// the load takes it and puts it in place. Beside a file that exists, or when it
// does not read whole, it is not taken.
TEST(LoadWithFallback, AFreshFileBesideAMissingOneIsTaken) {
  const struct {
    const char* lpData;  // null: missing
    const char* lpFresh;
    const char* lpText;
    bool bFreshLeft;
  } cases[] = {
      {nullptr, "ok:new", "new", false},
      {"ok:mine", "ok:new", "mine", true},
      {nullptr, "cut", "built-in", true},
      {"cut", "ok:new", "built-in", true},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.lpData ? c.lpData : "missing") + "/" + c.lpFresh;
    ReportCapture report;
    TempDir dir;
    const std::string data = JoinPath(dir.Path().c_str(), "d.dat"), fresh = data + ".new";
    if (c.lpData) WriteFile(HostPath(data.c_str()), c.lpData);
    WriteFile(HostPath(fresh.c_str()), c.lpFresh);
    cDoc doc;
    EXPECT_EQ(LoadWithFallback(
                  data.c_str(), nullptr, [&doc](const char* p) { return doc.Load(p); },
                  [&doc] { doc.strText = "built-in"; }, [&doc](const char* p) { return doc.Save(p); }),
              std::string(c.lpText) == "built-in" ? FALLBACK_BUILT_IN : FALLBACK_NONE)
        << label;
    EXPECT_EQ(doc.strText, c.lpText) << label;
    EXPECT_EQ(ReadFile(HostPath(data.c_str())), std::string("ok:") + c.lpText) << label;
    EXPECT_EQ(ReadFile(HostPath(fresh.c_str())), c.bFreshLeft ? c.lpFresh : "") << label;
    EXPECT_EQ(report.HasLineContaining("d.dat.new took its place"), !c.bFreshLeft) << label;
  }
}

TEST(LoadWithFallback, AFallbackThatCannotBeWrittenIsReportedAndStaysLoaded) {
  ReportCapture report;
  TempDir dir;
  const std::string data = JoinPath(dir.Path().c_str(), "nowhere\\d.dat");
  cDoc doc;
  EXPECT_EQ(LoadWithFallback(
                data.c_str(), nullptr, [&doc](const char* p) { return doc.Load(p); },
                [&doc] { doc.strText = "built-in"; }, [&doc](const char* p) { return doc.Save(p); }),
            FALLBACK_BUILT_IN);
  EXPECT_EQ(doc.strText, "built-in");
  EXPECT_TRUE(report.HasLineContaining("d.dat could not be written"));
}

}  // namespace
