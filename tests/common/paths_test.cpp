/*
 * Checks the path helpers on backslash paths, with Shift-JIS names whose second byte equals a
 * backslash as the hard case. Relative and full paths depend on the current folder, so those tests
 * make a temp folder, enter it through InFolder and build the wanted results from what
 * CurrentFolder returns. Several helpers have forms for char buffers, std::string or cString,
 * which are run side by side and must give the same answer. A call that fails must hand back the
 * path unchanged or leave the output as it was.
 */
#include "common/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/files.h"
#include "tests/support/test_support.h"

#ifdef _WIN32
#include <direct.h>
#else
#include <unistd.h>
#endif

using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// "表" in Shift-JIS: its trail byte is '\'.
const std::string HYO = "\x95\x5C";

// Runs a test inside a folder and goes back afterwards. Narrow C calls, so
// that Shift-JIS folder names reach the file system as they are.
class InFolder {
 public:
  // The old folder has to be read before the change. A constructor cannot return a result, so
  // tests ask Ok before they rely on the folder.
  explicit InFolder(const std::string& path) {
    char buf[4096];
#ifdef _WIN32
    m_old = _getcwd(buf, sizeof buf);
    m_ok = _chdir(path.c_str()) == 0;
#else
    m_old = getcwd(buf, sizeof buf);
    m_ok = chdir(path.c_str()) == 0;
#endif
  }
  // The tests declare an InFolder after its TempDir, so it is destroyed first: the process has
  // left the folder before TempDir goes. Windows does not remove a folder that is still current.
  ~InFolder() {
#ifdef _WIN32
    (void)_chdir(m_old.c_str());
#else
    (void)!chdir(m_old.c_str());
#endif
  }
  bool Ok() const { return m_ok; }

 private:
  std::string m_old;
  bool m_ok = false;
};

std::string CurrentFolder() {
  std::string cwd;
  EXPECT_EQ(GetCurrentFolder(cwd), 1);
  return cwd;
}

// Both forms of an in-place path function, which must agree.
template <class Fn>
std::pair<int, std::string> InPlace(Fn fn, const std::string& path) {
  // The buffer takes at most MAX_PATH - 1 characters, so only paths that fit can be compared here.
  char buf[MAX_PATH];
  std::snprintf(buf, sizeof buf, "%s", path.c_str());
  int rb = fn(buf);
  std::string s = path;
  int rs = fn(s);
  EXPECT_EQ(rb, rs) << path;
  EXPECT_EQ(std::string(buf), s) << path;
  return {rs, s};
}

// An overloaded function name cannot be deduced as a template argument, but an object holding both
// overloads can.
struct Rel {
  int operator()(char* p) const { return MakeRelativePath(p); }
  int operator()(std::string& p) const { return MakeRelativePath(p); }
};
struct Full {
  int operator()(char* p) const { return MakeFullPath(p); }
  int operator()(std::string& p) const { return MakeFullPath(p); }
};

}  // namespace

TEST(Paths, MakeRelativePathAgainstTheCurrentFolder) {
  TempDir dir;
  MakeFolder(dir.File("proj").c_str());
  InFolder in(dir.File("proj"));
  ASSERT_TRUE(in.Ok());
  std::string cwd = CurrentFolder();
  std::string parent = cwd.substr(0, cwd.rfind('\\'));
  char otherDrive[] = "Q:\\x.bmp";
  // If the tests run on Q: themselves, the path would not be on another drive, so R: is used.
  if (cwd[1] == ':' && (cwd[0] == 'Q' || cwd[0] == 'q')) otherDrive[0] = 'R';

  // Below the current folder the result starts with ".\", one level up with "..\". A path on
  // another root gives 0 and stays as it is.
  struct Case {
    std::string in;
    int ok;
    std::string out;
  } cases[] = {
      {"bmp\\a.bmp", 1, "bmp\\a.bmp"},  // already relative
      {"", 1, ""},
      {cwd + "\\a.bmp", 1, ".\\a.bmp"},
      {cwd + "\\bmp\\effect\\a.bmp", 1, ".\\bmp\\effect\\a.bmp"},
      {cwd + "\\bmp\\", 1, ".\\bmp\\"},
      {parent + "\\other\\a.bmp", 1, "..\\other\\a.bmp"},
      {parent + "\\a.bmp", 1, "..\\a.bmp"},
      {cwd + "\\" + HYO + "\\" + HYO + ".bmp", 1, ".\\" + HYO + "\\" + HYO + ".bmp"},
      {otherDrive, 0, otherDrive},                              // another drive
      {"\\\\server\\share\\a.bmp", 0, "\\\\server\\share\\a.bmp"},  // another machine
  };
  for (const Case& c : cases) {
    auto r = InPlace(Rel(), c.in);
    EXPECT_EQ(r.first, c.ok) << c.in;
    EXPECT_EQ(r.second, c.out) << c.in;
  }
  // A result that does not fit a path buffer leaves the path alone.
  std::string tooLong = std::string(cwd) + "\\..\\" + std::string(300, 'a');
  std::string s = tooLong;
  EXPECT_EQ(MakeRelativePath(s), 0);
  EXPECT_EQ(s, tooLong);
}

TEST(Paths, CurrentFolderEndingInATrailByteFiveC) {
  // A folder "表": the current folder ends in the byte 0x5C, which is no separator.
  TempDir dir;
  MakeFolder(dir.File(HYO).c_str());
  InFolder in(dir.File(HYO));
  ASSERT_TRUE(in.Ok());
  std::string cwd = CurrentFolder();
  ASSERT_GE(cwd.size(), 2u);
  // Makes sure the current folder really ends in this character, or the checks below would prove
  // nothing.
  EXPECT_EQ(cwd.substr(cwd.size() - 2), HYO);
  auto r = InPlace(Rel(), cwd + "\\a.bmp");
  EXPECT_EQ(r.first, 1);
  EXPECT_EQ(r.second, ".\\a.bmp");
  // A separator must be added although the folder already ends in the byte 0x5C.
  auto f = InPlace(Full(), "a.bmp");
  EXPECT_EQ(f.second, cwd + "\\a.bmp");
}

TEST(Paths, MakeFullPathResolvesDotsAndKeepsTheFinalSeparator) {
  TempDir dir;
  MakeFolder(dir.File("proj").c_str());
  InFolder in(dir.File("proj"));
  ASSERT_TRUE(in.Ok());
  std::string cwd = CurrentFolder();
  // None of these paths is created first, so the files need not exist. In "a\..\b.dat" the step
  // into a and back out is removed, and "/" becomes a backslash. Rooted paths are left alone, even
  // without a drive letter.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"data\\", cwd + "\\data\\"},
      {"default\\", cwd + "\\default\\"},
      {".\\data\\x.dat", cwd + "\\data\\x.dat"},
      {"a\\..\\b.dat", cwd + "\\b.dat"},
      {"a/b.dat", cwd + "\\a\\b.dat"},
      {"\\abs\\x.dat", "\\abs\\x.dat"},
      {"C:\\abs\\x.dat", "C:\\abs\\x.dat"},
  };
  for (const Case& c : cases) {
    auto r = InPlace(Full(), c.in);
    EXPECT_EQ(r.first, 1) << c.in;
    EXPECT_EQ(r.second, c.out) << c.in;
  }
  // Full then relative again gives the path as seen from the project folder.
  std::string p = "bmp\\effect\\a.bmp";
  ASSERT_EQ(MakeFullPath(p), 1);
  ASSERT_EQ(MakeRelativePath(p), 1);
  EXPECT_EQ(p, ".\\bmp\\effect\\a.bmp");
}

TEST(Paths, StripDirectoryLeavesDoubleByteCharactersWhole) {
  // A plain search for the byte 0x5C would cut HYO in two: "dir\x" followed by HYO would give an
  // empty name.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a\\b\\c.bmp", "c.bmp"},
      {"c.bmp", "c.bmp"},
      {"dir\\", ""},
      {"dir\\" + HYO + ".bmp", HYO + ".bmp"},
      {"dir\\x" + HYO, "x" + HYO},        // the name ends in the trail byte 0x5C
      {HYO + HYO, HYO + HYO},             // no separator at all
      {"a\\" + HYO + "\\b", "b"},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    StripDirectory(s);
    EXPECT_EQ(s, c.out) << c.in;
    cString cs(c.in.c_str());
    StripDirectory(cs);
    EXPECT_STREQ(cs.GetStr(), c.out.c_str()) << c.in;
  }
}

TEST(Paths, ChangeExtensionTakesTheLastDot) {
  // A null ext takes the dot away too. On failure out still receives src unchanged: 250 + 1 + 9 =
  // 260 characters would leave no room in MAX_PATH for the terminator.
  struct Case {
    std::string src;
    const char* ext;
    int ok;
    std::string out;
  } cases[] = {
      {"a\\b.txt", "bmp", 1, "a\\b.bmp"},
      {"a.dir\\file", "bmp", 1, "a.bmp"},  // the folder's dot is the last one
      {"file", "bmp", 0, "file"},
      {"a.b.c", nullptr, 1, "a.b"},
      {"x.", "y", 1, "x.y"},
      {"data\\stg4\\Default.stg4_***", "stg4", 1, "data\\stg4\\Default.stg4"},
      {"d\\" + HYO + ".txt", "bmp", 1, "d\\" + HYO + ".bmp"},
      {std::string(250, 'a') + ".b", "longext12", 0, std::string(250, 'a') + ".b"},  // would not fit
  };
  for (const Case& c : cases) {
    char buf[MAX_PATH];
    EXPECT_EQ(ChangeExtension(buf, c.src.c_str(), c.ext), c.ok) << c.src;
    EXPECT_EQ(std::string(buf), c.out) << c.src;
    std::string s;
    EXPECT_EQ(ChangeExtension(s, c.src.c_str(), c.ext), c.ok) << c.src;
    EXPECT_EQ(s, c.out) << c.src;
  }
}

TEST(Paths, ExtensionsAreComparedWithoutTheDot) {
  // The word keep tells the two outcomes apart: an empty extension clears the output and returns
  // 1, a missing one leaves it alone and returns 0.
  std::string ext = "keep";
  EXPECT_EQ(GetExtension(ext, "name."), 1);
  EXPECT_EQ(ext, "");
  ext = "keep";
  EXPECT_EQ(GetExtension(ext, "name"), 0);
  EXPECT_EQ(ext, "keep");
  EXPECT_EQ(GetExtension(ext, "a.tar.gz"), 1);
  EXPECT_EQ(ext, "gz");

  // The match is case sensitive and covers the whole extension, not just its start.
  EXPECT_EQ(HasExtension("a.stg4", "stg4"), 1);
  EXPECT_EQ(HasExtension("a.STG4", "stg4"), 0);
  EXPECT_EQ(HasExtension("a.stg4_543", "stg4"), 0);
  EXPECT_EQ(HasExtension("a", ""), 0);
  EXPECT_EQ(HasExtension("a.", ""), 1);

  std::string r = "a.b.c";
  EXPECT_EQ(RemoveExtension(r), 1);
  EXPECT_EQ(r, "a.b");
  std::string rb = "abc";
  EXPECT_EQ(RemoveExtension(rb), 0);
  EXPECT_EQ(rb, "abc");
  cString rc("x\\y.bmp");
  EXPECT_EQ(RemoveExtension(rc), 1);
  EXPECT_STREQ(rc.GetStr(), "x\\y");
}

TEST(Paths, FindNumberedFilePicksTheHighestNumber) {
  TempDir dir;
  InFolder in(dir.Path());
  ASSERT_TRUE(in.Ok());
  MakeFolder("stg");
  // The suffix with four digits is passed over, so 120 wins although 1000 is higher. b and c hold
  // the ends of the range, 000 and 999.
  for (const char* name : {"stg/Default.stg4_005", "stg/Default.stg4_120", "stg/Default.stg4_1000", "stg/b_000",
                           "stg/c_998", "stg/c_999"})
    WriteFile(name, "x");
  // The extension in path is exchanged for ext before the search, so Default.plt4 finds
  // Default.stg4_120. A null ext drops it: c.x finds c_999.
  struct Case {
    const char* path;
    const char* ext;
    int ok;
    std::string out;
  } cases[] = {
      {"stg\\Default.stg4_***", "stg4", 1, "stg\\Default.stg4_120"},
      {"stg\\Default.plt4", "stg4", 1, "stg\\Default.stg4_120"},
      {"stg\\b", "stg4", 1, "stg\\b_000"},  // no dot: the name as it is
      {"stg\\c.x", nullptr, 1, "stg\\c_999"},
      {"stg\\none.stg4", "stg4", 0, "untouched"},
  };
  for (const Case& c : cases) {
    std::string s = "untouched";
    EXPECT_EQ(FindNumberedFile(s, c.path, c.ext), c.ok) << c.path;
    EXPECT_EQ(s, c.out) << c.path;
    char buf[MAX_PATH] = "untouched";
    EXPECT_EQ(FindNumberedFile(buf, c.path, c.ext), c.ok) << c.path;
    EXPECT_EQ(std::string(buf), c.out) << c.path;
    cString text("untouched");
    EXPECT_EQ(FindNumberedFile(text, c.path, c.ext), c.ok) << c.path;
    EXPECT_EQ(std::string(text.GetStr()), c.out) << c.path;
  }
}

TEST(Paths, HostPathMapsOnlySeparators) {
  // The 0x5C inside HYO must survive the mapping, as a slash there would split the name.
  std::string p = "data\\" + HYO + "\\x.dat";
#ifdef _WIN32
  EXPECT_EQ(HostPath(p.c_str()), p);
#else
  EXPECT_EQ(HostPath(p.c_str()), "data/" + HYO + "/x.dat");
#endif
  TempDir dir;
  InFolder in(dir.Path());
  ASSERT_TRUE(in.Ok());
  MakeFolder(HYO.c_str());
  // WriteFile is given the mapped path, while PathExists takes the backslash form directly.
  WriteFile(HostPath((HYO + "\\f.dat").c_str()), "x");
  EXPECT_EQ(PathExists((HYO + "\\f.dat").c_str()), 1);
  EXPECT_EQ(PathExists((HYO + "\\g.dat").c_str()), 0);
}
