#include "common/safewrite_journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "common/bmpfile.h"
#include "common/files.h"
#include "tests/support/test_support.h"

using testing_support::FileSteps;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Each step's name.
std::vector<std::string> StepTexts(const std::vector<JOURNALSTEP>& steps) {
  std::vector<std::string> out;
  for (const JOURNALSTEP& s : steps) out.push_back(s.strName);
  return out;
}

// "表" ends in the byte 0x5C, which is no separator. Each file is to hold "new a" or "new b".
const std::vector<JOURNALSTEP> kJournalSteps = {{"a.dat", true, 5, JournalHash("new a")},
                                                {"\x95\x5C.dat", true, 5, JournalHash("new b")}};

// Each step's record as "size/hash".
std::vector<std::string> Records(const std::vector<JOURNALSTEP>& steps) {
  std::vector<std::string> out;
  for (const JOURNALSTEP& s : steps) out.push_back(std::to_string(s.nSize) + "/" + std::to_string(s.nHash));
  return out;
}

// A hash as a journal writes it.
std::string HashText(uint64_t nHash) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(nHash));
  return buf;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A journal's text with the first from changed to to, and its end line summed again as a
// journal sums it (FNV-1a of every byte before it), so only the change can refuse it.
std::string Resummed(const std::string& whole, const std::string& from, const std::string& to) {
  std::string text = whole.substr(0, whole.rfind("end\t"));
  text.replace(text.find(from), from.size(), to);
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  const size_t nSteps = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) - 1;
  char end[64];
  std::snprintf(end, sizeof end, "end\t%lu\t%08lx\r\n", static_cast<unsigned long>(nSteps),
                static_cast<unsigned long>(h));
  return text + end;
}

}  // namespace

// A save's folder and the folder of the files it replaces, under a fresh temporary folder.
struct cSaveAndData {
  TempDir dir;
  const std::string save = JoinPath(dir.Path().c_str(), "save");
  const std::string data = JoinPath(dir.Path().c_str(), "data");
  cSaveAndData() {
    MakeFolder(save.c_str());
    MakeFolder(data.c_str());
  }
};

TEST(Journal, WhatIsWrittenIsReadBackWholeAndEveryCutIsKnown) {
  TempDir dir;
  const char* root = dir.Path().c_str();
  std::vector<JOURNALSTEP> steps;
  EXPECT_EQ(ReadJournal(root, "j.jnl", &steps), JOURNAL_NONE);
  ASSERT_EQ(WriteJournal(root, "j.jnl", kJournalSteps), JOURNAL_ON_DISK);
  ASSERT_EQ(ReadJournal(root, "j.jnl", &steps), JOURNAL_WHOLE);
  EXPECT_EQ(StepTexts(steps), StepTexts(kJournalSteps));
  EXPECT_EQ(Records(steps), Records(kJournalSteps));
  const std::string whole = ReadFile(dir.File("j.jnl"));
  for (size_t n = 0; n < whole.size(); ++n) {
    WriteFile(dir.File("j.jnl"), whole.substr(0, n));
    steps.clear();
    EXPECT_EQ(ReadJournal(root, "j.jnl", &steps), JOURNAL_NOT_WHOLE) << n;
    EXPECT_TRUE(steps.empty()) << n;
  }
  // Each byte changed in turn, bytes that never reached the disk (NULs), a file of someone
  // else's and a folder of that name: none is whole.
  for (size_t n = 0; n < whole.size(); ++n) {
    std::string changed = whole;
    changed[n] = static_cast<char>(changed[n] ^ 0x01);
    WriteFile(dir.File("j.jnl"), changed);
    EXPECT_EQ(ReadJournal(root, "j.jnl", &steps), JOURNAL_NOT_WHOLE) << n;
  }
  WriteFile(dir.File("j.jnl"), std::string(whole.size(), '\0'));
  EXPECT_EQ(ReadJournal(root, "j.jnl", &steps), JOURNAL_NOT_WHOLE);
  WriteFile(dir.File("j.jnl"), "a user's notes\r\n");
  EXPECT_EQ(ReadJournal(root, "j.jnl", &steps), JOURNAL_NOT_WHOLE);
  RemoveFile(JoinPath(root, "j.jnl").c_str());
  MakeFolder(JoinPath(root, "j.jnl").c_str());
  EXPECT_EQ(ReadJournal(root, "j.jnl", &steps), JOURNAL_NOT_WHOLE);
}

// A record that cannot be opened now (another program holds it for a moment) may be whole:
// it is told as held, never as one that is not whole, and is read whole once let go.
TEST(Journal, ARecordThatCannotBeReadNowIsHeldNotCut) {
  TempDir dir;
  const char* root = dir.Path().c_str();
  ASSERT_EQ(WriteJournal(root, "j.jnl", kJournalSteps), JOURNAL_ON_DISK);
  std::vector<JOURNALSTEP> steps;
  {
    FileSteps refuse("read");
    EXPECT_EQ(ReadJournal(root, "j.jnl", &steps), JOURNAL_HELD);
  }
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(ReadJournal(root, "j.jnl", &steps), JOURNAL_WHOLE);
}

// A step names a file of the save's folder by its name alone: a name that would lead out of
// it (a separator, a drive, a dot name) is never written, and a record holding one, though
// summed right, is no whole record.
TEST(Journal, AStepNamesAFileOfItsFolderOnly) {
  TempDir dir;
  const char* root = dir.Path().c_str();
  ASSERT_EQ(WriteJournal(root, "j.jnl", kJournalSteps), JOURNAL_ON_DISK);
  const std::string whole = ReadFile(dir.File("j.jnl"));
  for (const char* lpName : {"..\\a.dat", "..", ".", "sub\\a.dat", "sub/a.dat", "../a.dat", "c:a.dat",
                             "\\\\share\\a.dat", "\\a.dat", "/a.dat"}) {
    SCOPED_TRACE(lpName);
    EXPECT_EQ(WriteJournal(root, "k.jnl", {JOURNALSTEP{lpName, true, 5, JournalHash("new a")}}), JOURNAL_NOT_WRITTEN);
    EXPECT_FALSE(PathExists(JoinPath(root, "k.jnl").c_str()));
    WriteFile(dir.File("j.jnl"), Resummed(whole, "\ta.dat\t", std::string("\t") + lpName + "\t"));
    std::vector<JOURNALSTEP> steps;
    EXPECT_EQ(ReadJournal(root, "j.jnl", &steps), JOURNAL_NOT_WHOLE);
  }
  WriteFile(dir.File("j.jnl"), Resummed(whole, "\ta.dat\t", "\tb.dat\t"));
  std::vector<JOURNALSTEP> steps;
  ASSERT_EQ(ReadJournal(root, "j.jnl", &steps), JOURNAL_WHOLE) << "the test's own sum";
  EXPECT_EQ(steps[0].strName, "b.dat");
}

// A record's size and hash are digits only, as they are written: a sign or a blank the
// library's number reading would pass over makes the journal no whole one, even with an end
// line that sums it right.
TEST(Journal, ARecordOtherThanDigitsIsNoWholeJournal) {
  TempDir dir;
  const char* root = dir.Path().c_str();
  ASSERT_EQ(WriteJournal(root, "j.jnl", kJournalSteps), JOURNAL_ON_DISK);
  const std::string whole = ReadFile(dir.File("j.jnl"));
  const std::string size = "\t5\t", hash = "\t" + HashText(JournalHash("new a"));
  ASSERT_NE(whole.find(size), std::string::npos);
  ASSERT_NE(whole.find(hash), std::string::npos);
  const struct {
    const char* lpWhat;
    std::string strFrom, strTo;
  } cases[] = {
      {"a size of -5", size, "\t-5\t"},
      {"a size of \" 5\"", size, "\t 5\t"},
      {"a size of +5", size, "\t+5\t"},
      {"a size past 64 bits", size, "\t99999999999999999999\t"},
      {"a hash with a sign", hash, "\t-" + HashText(JournalHash("new a")).substr(1)},
      {"a hash with a blank", hash, "\t " + HashText(JournalHash("new a")).substr(1)},
      {"a hash in capitals", hash, "\t" + Upper(HashText(JournalHash("new a")))},
  };
  std::vector<JOURNALSTEP> steps;
  WriteFile(dir.File("j.jnl"), Resummed(whole, size, size));
  ASSERT_EQ(ReadJournal(root, "j.jnl", &steps), JOURNAL_WHOLE) << "the test's own sum";
  for (const auto& c : cases) {
    WriteFile(dir.File("j.jnl"), Resummed(whole, c.strFrom, c.strTo));
    EXPECT_NE(ReadJournal(root, "j.jnl", &steps), JOURNAL_WHOLE) << c.lpWhat;
  }
}

// A journal is written where nothing is, and only whole: what could not be put on the disk
// is removed, or said to be left when even that is refused.
TEST(Journal, AJournalIsNeverWrittenOverWhatIsThere) {
  TempDir dir;
  const char* root = dir.Path().c_str();
  ASSERT_EQ(WriteJournal(root, "j.jnl", kJournalSteps), JOURNAL_ON_DISK);
  const std::string first = ReadFile(dir.File("j.jnl"));
  const std::vector<JOURNALSTEP> other = {{"b.dat", true, 0, JournalHash("")}};
  EXPECT_EQ(WriteJournal(root, "j.jnl", other), JOURNAL_NOT_WRITTEN);
  EXPECT_EQ(ReadFile(dir.File("j.jnl")), first);
  MakeFolder(JoinPath(root, "folder.jnl").c_str());
  EXPECT_EQ(WriteJournal(root, "folder.jnl", other), JOURNAL_NOT_WRITTEN);
  EXPECT_EQ(IsFolder(JoinPath(root, "folder.jnl").c_str()), 1);
  const struct {
    std::vector<std::string> refuse;
    int nWant;
  } cases[] = {
      {{"create"}, JOURNAL_NOT_WRITTEN},
      {{"flush"}, JOURNAL_NOT_WRITTEN},
      {{"flush", "remove"}, JOURNAL_LEFT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refuse.back());
    RemoveFile(JoinPath(root, "k.jnl").c_str());
    {
      FileSteps refuse(c.refuse);
      EXPECT_EQ(WriteJournal(root, "k.jnl", other), c.nWant);
    }
    EXPECT_EQ(PathExists(JoinPath(root, "k.jnl").c_str()), c.nWant == JOURNAL_LEFT);
  }
}

// Carried out again after a stop, a record finishes what is left and redoes nothing.
// Files go through the file layer's own names, so a Shift-JIS name means the same file
// on every host.
TEST(Journal, CarryingOutAgainFinishesWhatIsLeft) {
  TempDir dir;
  const std::string root = dir.Path();
  auto put = [&root](const char* lpName, const std::string& bytes) {
    ASSERT_TRUE(WriteWholeFile(JoinPath(root.c_str(), lpName).c_str(), bytes)) << lpName;
  };
  auto got = [&root](const char* lpName) {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(JoinPath(root.c_str(), lpName).c_str(), &bytes), 1) << lpName;
    return bytes;
  };
  auto there = [&root](const char* lpName) { return PathExists(JoinPath(root.c_str(), lpName).c_str()) != 0; };
  const std::string save = JoinPath(root.c_str(), "save"), data = JoinPath(root.c_str(), "data");
  MakeFolder(save.c_str());
  MakeFolder(data.c_str());
  put("data\\a.dat", "old a");
  put("save\\a.dat", "new a");
  put("data\\\x95\x5C.dat", "old b");
  put("save\\\x95\x5C.dat", "new b");
  std::vector<size_t> failed;
  {
    // The first file cannot take its place; the second still does, and nothing is copied.
    FileSteps refuse(("replace " + HostPath(JoinPath(root.c_str(), "data\\a.dat").c_str())).c_str());
    EXPECT_EQ(CarryOutJournal(save.c_str(), data.c_str(), kJournalSteps, &failed), 0);
    for (const std::string& step : refuse.Steps()) EXPECT_EQ(step.compare(0, 7, "replace"), 0) << step;
  }
  EXPECT_EQ(failed, std::vector<size_t>{0});
  EXPECT_EQ(got("data\\a.dat"), "old a");
  EXPECT_EQ(got("data\\\x95\x5C.dat"), "new b");
  EXPECT_FALSE(there("save\\\x95\x5C.dat"));
  // Run again: the second step is done (its new file is gone, its file holds what was
  // recorded) and the first is finished.
  failed.clear();
  std::vector<size_t> lost;
  EXPECT_EQ(CarryOutJournal(save.c_str(), data.c_str(), kJournalSteps, &failed, &lost), 1);
  EXPECT_TRUE(failed.empty());
  EXPECT_TRUE(lost.empty());
  EXPECT_EQ(got("data\\\x95\x5C.dat"), "new b");
  EXPECT_EQ(got("data\\a.dat"), "new a");
  EXPECT_FALSE(there("save\\a.dat"));
}

// A step whose new file is gone is done only when its file holds the bytes the record
// recorded: a new file removed by someone (a user cleaning up, a scanner) before it took its
// place is lost, never taken for done; the file is left as it is. A file that cannot be read
// for now is a step to try again, not a loss.
TEST(Journal, AStepWhoseNewFileIsGoneIsDoneOnlyWhenItsFileHoldsTheRecordedBytes) {
  const struct {
    const char* lpWhat;
    const char* lpTarget;  // null: missing; "" : a folder (cannot be read as a file)
    int nDone;
    bool bLost;
  } cases[] = {
      {"the file holds the new bytes", "new a", 1, false},
      {"the file holds the old bytes", "old a", 0, true},
      {"the file is missing", nullptr, 0, true},
      {"the file holds as many other bytes", "wen a", 0, true},
      {"the file cannot be read now", "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    const cSaveAndData folders;
    const std::string &save = folders.save, &data = folders.data;
    const std::string target = JoinPath(data.c_str(), "a.dat");
    if (c.lpTarget && *c.lpTarget) {
      ASSERT_TRUE(WriteWholeFile(target.c_str(), c.lpTarget));
    }
    if (c.lpTarget && !*c.lpTarget) {
      ASSERT_EQ(MakeFolder(target.c_str()), 1);
    }
    std::vector<size_t> failed, lost;
    EXPECT_EQ(CarryOutJournal(save.c_str(), data.c_str(), {kJournalSteps[0]}, &failed, &lost), c.nDone);
    EXPECT_EQ(lost, c.bLost ? std::vector<size_t>{0} : std::vector<size_t>());
    EXPECT_EQ(failed, !c.nDone && !c.bLost ? std::vector<size_t>{0} : std::vector<size_t>());
    if (c.lpTarget && *c.lpTarget) {
      std::string now;
      ASSERT_EQ(ReadWholeFile(target.c_str(), &now), 1);
      EXPECT_EQ(now, c.lpTarget);
    }
  }
}

// Only the recorded bytes take a file's place: a new file cut by a power cut (its bytes never
// reached the disk) or changed by someone is never moved over the file, which keeps what it
// holds; the step is lost. One that cannot be read now is tried again later.
TEST(Journal, ANewFileTakesItsPlaceOnlyWhenItHoldsTheRecordedBytes) {
  const struct {
    const char* lpWhat;
    const char* lpFresh;  // "" with bFolder: a folder in its place
    bool bFolder;
    int nDone;
    bool bLost;
  } cases[] = {
      {"the recorded bytes", "new a", false, 1, false},
      {"empty, as a power cut leaves it", "", false, 0, true},
      {"as many other bytes", "wen a", false, 0, true},
      {"more bytes", "new a!", false, 0, true},
      {"cannot be read now", "", true, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    const cSaveAndData folders;
    const std::string &save = folders.save, &data = folders.data;
    const std::string target = JoinPath(data.c_str(), "a.dat"), fresh = JoinPath(save.c_str(), "a.dat");
    ASSERT_TRUE(WriteWholeFile(target.c_str(), "old a"));
    if (c.bFolder) {
      ASSERT_EQ(MakeFolder(fresh.c_str()), 1);
    } else {
      ASSERT_TRUE(WriteWholeFile(fresh.c_str(), c.lpFresh));
    }
    std::vector<size_t> failed, lost;
    EXPECT_EQ(CarryOutJournal(save.c_str(), data.c_str(), {kJournalSteps[0]}, &failed, &lost), c.nDone);
    EXPECT_EQ(lost, c.bLost ? std::vector<size_t>{0} : std::vector<size_t>());
    EXPECT_EQ(failed, !c.nDone && !c.bLost ? std::vector<size_t>{0} : std::vector<size_t>());
    std::string now;
    ASSERT_EQ(ReadWholeFile(target.c_str(), &now), 1);
    EXPECT_EQ(now, c.nDone ? "new a" : "old a");
    EXPECT_EQ(PathExists(fresh.c_str()) != 0, !c.nDone);
  }
}

// A record can be finished whole while every new file is there, or once a step is done; with
// a new file gone while its file is there and no step done, never: the other would then be put
// in place beside a file of the set before it. A file that cannot be read now may be done.
TEST(Journal, ARecordWithANewFileGoneBeforeAnyStepCannotBeFinishedWhole) {
  const struct {
    const char* lpWhat;
    const char* lpFreshA;   // null: gone
    const char* lpTargetA;  // null: missing
    const char* lpTargetB;  // "" : a folder (cannot be read as a file)
    int nStart;
  } cases[] = {
      {"every new file there", "new a", "old a", "old b", JOURNAL_CAN_FINISH},
      {"a new file gone, no step done", nullptr, "old a", "old b", JOURNAL_CANNOT_START},
      {"a new file gone, its step done", nullptr, "new a", "old b", JOURNAL_CAN_FINISH},
      {"a new file gone, the other step done", nullptr, "old a", "new b", JOURNAL_CAN_FINISH},
      {"a new file gone with its file", nullptr, nullptr, "old b", JOURNAL_CAN_FINISH},
      {"a new file gone, the other file unread", nullptr, "old a", "", JOURNAL_START_UNTOLD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    const cSaveAndData folders;
    const std::string &save = folders.save, &data = folders.data;
    const std::string nameB = kJournalSteps[1].strName;
    if (c.lpFreshA) {
      ASSERT_TRUE(WriteWholeFile(JoinPath(save.c_str(), "a.dat").c_str(), c.lpFreshA));
    }
    ASSERT_TRUE(WriteWholeFile(JoinPath(save.c_str(), nameB.c_str()).c_str(), "new b"));
    if (c.lpTargetA) {
      ASSERT_TRUE(WriteWholeFile(JoinPath(data.c_str(), "a.dat").c_str(), c.lpTargetA));
    }
    const std::string targetB = JoinPath(data.c_str(), nameB.c_str());
    if (*c.lpTargetB) {
      ASSERT_TRUE(WriteWholeFile(targetB.c_str(), c.lpTargetB));
    } else {
      ASSERT_EQ(MakeFolder(targetB.c_str()), 1);
    }
    EXPECT_EQ(JournalStart(save.c_str(), data.c_str(), kJournalSteps), c.nStart);
  }
}
