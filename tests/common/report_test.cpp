/*
 * Lines are written through the report and the error log into temporary files and read back, to
 * check starting, appending, cutting and writing from several threads. Both targets are set by
 * their init calls and outlive a test, so each test that writes a report first points it at its
 * own folder. Tests that turn the error log on turn it off again before they end.
 */
#include "common/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_support.h"

using testing_support::ReadFile;
using testing_support::ReadLines;
using testing_support::TempDir;

TEST(Report, InitEmptiesAndLinesAppend) {
  TempDir dir;
  std::string path = dir.File("Report_Editor.txt");
  // Text from before, so that the empty file read below proves that the init cleared it.
  testing_support::WriteFile(path, "old run\n");
  ASSERT_EQ(InitReport(path.c_str()), 1);
  EXPECT_EQ(ReadFile(path), "");
  EXPECT_EQ(ReportF("App : ver %s", "543"), 1);
  EXPECT_EQ(ReportF("second %d", 2), 1);
  EXPECT_EQ(ReadLines(path), (std::vector<std::string>{"App : ver 543", "second 2"}));
}

TEST(Report, MissingFileAndBadFolder) {
  TempDir dir;
  // The init fails when the folder is missing.
  EXPECT_EQ(InitReport(dir.File("no/such/folder/r.txt").c_str()), 0);
  std::string path = dir.File("r.txt");
  ASSERT_EQ(InitReport(path.c_str()), 1);
  std::remove(path.c_str());
  EXPECT_EQ(ReportF("lost"), 0);
  EXPECT_EQ(ReportAndErrorLogF("lost %d", 1), 0);
}

TEST(Report, ErrorLogDisabledWritesNothingEnabledStartsFresh) {
  TempDir dir;
  std::string report = dir.File("r.txt"), elog = dir.File("EC_Editor.txt");
  ASSERT_EQ(InitReport(report.c_str()), 1);
  InitErrorLog(0, elog.c_str());
  WriteErrorLog("x");
  ErrorLogF("y %d", 1);
  // The result is 1 although the error log is off: a disabled log is no failure.
  EXPECT_EQ(ReportAndErrorLogF("both %d", 3), 1);
  EXPECT_FALSE(std::ifstream(elog).good());
  EXPECT_EQ(ReadLines(report), (std::vector<std::string>{"both 3"}));

  // The earlier line must be gone once the log is turned on and written to.
  testing_support::WriteFile(elog, "earlier run\n");
  InitErrorLog(1, elog.c_str());
  WriteErrorLog("first");
  ErrorLogF("second %d", 2);
  EXPECT_EQ(ReadLines(elog), (std::vector<std::string>{"first", "second 2"}));
  // Turned off while the temporary folder still exists, so no later line goes to a log in it.
  InitErrorLog(0, "");
}

TEST(Report, LongLinesAreCut) {
  TempDir dir;
  std::string report = dir.File("r.txt");
  ASSERT_EQ(InitReport(report.c_str()), 1);
  std::string big(3000, 'z');
  EXPECT_EQ(ReportAndErrorLogF("%s", big.c_str()), 1);
  EXPECT_EQ(ReadLines(report).at(0).size(), static_cast<size_t>(REPORT_LINE_SIZE - 1));
  char small[8];
  // Eight bytes hold seven characters and the terminator; the result counts what was kept, not the
  // ten characters asked for.
  EXPECT_EQ(FormatBounded(small, sizeof small, "%s", "abcdefghij"), 7);
  EXPECT_STREQ(small, "abcdefg");
}

// A box text is formatted into MESBOX_TEXT_SIZE (1,024) bytes.
TEST(Report, ACutFallsBetweenWholeCharacters) {
  // 1,023 bytes fit beside the terminator. With 1,022 letters before it, a two-byte character
  // would end at byte 1,024, so it is dropped whole and 1,022 remain; with 1,021 it ends at 1,023
  // and stays.
  const std::string a1022(1022, 'a'), a1021(1021, 'a');
  const struct {
    std::string text;
    std::string want;
  } cases[] = {
      {a1022 + "あい", a1022},           // "あ" would lose its second byte
      {a1021 + "あい", a1021 + "あ"},    // "あ" fits whole
      {a1022 + "x" + "あ", a1022 + "x"},  // the cut falls between characters
      // "歩" ends in 0xE0, a lead byte's value: only a scan from the start tells it.
      {a1021 + "歩" + "x", a1021 + "歩"},
      {a1022 + "\x81", a1022 + "\x81"},  // a lone lead byte that ends the text is kept
  };
  for (const auto& c : cases) {
    char buf[1024];
    EXPECT_EQ(FormatBounded(buf, sizeof buf, "%s", c.text.c_str()), static_cast<int>(c.want.size())) << c.want.size();
    EXPECT_EQ(std::string(buf), c.want) << c.want.size();
  }
}

// The game thread, the pause and load threads and the main window all write lines;
// none may be lost or mixed into another.
TEST(Report, LinesFromSeveralThreadsAreEachAppendedWhole) {
  TempDir dir;
  const std::string report = dir.File("r.txt"), elog = dir.File("e.txt");
  ASSERT_EQ(InitReport(report.c_str()), 1);
  InitErrorLog(1, elog.c_str());
  // Written before any thread starts, so it must be the log's first line at the end.
  WriteErrorLog("start");
  enum { THREADS = 4, LINES = 150 };
  std::vector<std::thread> threads;
  // The thread number is captured by value, because the loop goes on changing it while the threads
  // run.
  for (int t = 0; t < THREADS; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < LINES; ++i) ReportAndErrorLogF("thread %d line %d", t, i);
    });
  for (std::thread& th : threads) th.join();
  std::vector<std::string> want;
  for (int t = 0; t < THREADS; ++t)
    for (int i = 0; i < LINES; ++i) want.push_back("thread " + std::to_string(t) + " line " + std::to_string(i));
  // The order between threads is not fixed, so both sides are sorted; equal lists of 600 lines
  // then mean that none was lost, doubled or mixed.
  std::sort(want.begin(), want.end());
  std::vector<std::string> lines = ReadLines(report);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, want);
  lines = ReadLines(elog);
  // Stops the test here if the log is empty, as front() needs a line.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "start");
  lines.erase(lines.begin());
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, want);
  InitErrorLog(0, "");
}

