#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/cstring.h"
#include "common/cursorstack.h"
#include "common/sjis.h"

TEST(CString, NullSafeSetAndNeverNullText) {
  cString s("x");
  EXPECT_EQ(s.Set(nullptr), nullptr);
  EXPECT_TRUE(s.IsEmpty());
  ASSERT_NE(s.GetStr(), nullptr);
  EXPECT_STREQ(s.GetStr(), "");
  cString t;
  t = s;
  EXPECT_STREQ(t.GetStr(), "");
  EXPECT_TRUE(cString("abc").IsNotEmpty());
}

TEST(CString, FormatIsBoundedAndCutAtNullTrims) {
  cString s;
  std::string big(8000, 'q');
  s.Format("%s", big.c_str());
  EXPECT_EQ(s.GetLength(), CSTRING_FORMAT_SIZE - 1);
  s.Format("%d-%s", 7, "ab");
  EXPECT_STREQ(s.GetStr(), "7-ab");

  cString n;
  n.SetBytes("ab\0cd", 5);
  EXPECT_EQ(n.Size(), 5u);
  EXPECT_EQ(n.GetLength(), 2);
  EXPECT_EQ(n.Size(), 2u);
}

// Copies, moves and assignments between empty and filled strings keep their
// own bytes: changing one never shows in another.
TEST(CString, CopiesAndMovesOwnTheirText) {
  const char* texts[] = {"", "a", "a longer name than fits in a small buffer"};
  for (const char* from : texts) {
    for (const char* to : texts) {
      cString src(from), dst(to);
      dst = src;
      EXPECT_STREQ(dst.GetStr(), from);
      dst.Raw() += "+";
      EXPECT_STREQ(src.GetStr(), from) << from << " <- " << to;
      cString copied(src);
      src.Set("changed");
      EXPECT_STREQ(copied.GetStr(), from);
      cString moved(std::move(copied));
      EXPECT_STREQ(moved.GetStr(), from);
      cString target(to);
      target = std::move(moved);
      EXPECT_STREQ(target.GetStr(), from);
      target = target;
      EXPECT_STREQ(target.GetStr(), from);
      EXPECT_EQ(target.IsEmpty(), *from == 0);
      EXPECT_EQ(target.Size(), std::string(from).size());
    }
  }
}

TEST(CString, SetFromItsOwnTextAndEmptyRaw) {
  cString s("head/tail");
  s.Set(s.GetStr() + 5);
  EXPECT_STREQ(s.GetStr(), "tail");
  cString e;
  const cString& ce = e;
  EXPECT_TRUE(ce.Raw().empty());
  e.Raw() += "grown";
  EXPECT_STREQ(e.GetStr(), "grown");
  e.SetBytes("\0x", 2);
  EXPECT_EQ(e.GetLength(), 0);
  EXPECT_TRUE(e.IsEmpty());
  EXPECT_STREQ(e.GetStr(), "");
  // An empty string is one pointer wide, which keeps a large stage's empty cells small.
  static_assert(sizeof(cString) == sizeof(void*), "an empty string is a single word");
}

// Texts a string drops are taken up by the next strings made: each comes back empty
// whatever it held, short or long, and by copy or by Raw.
TEST(CString, DroppedTextsComeBackEmpty) {
  const std::string longText(100, 'L');
  for (int round = 0; round < 3; ++round) {
    std::vector<cString> old(700);
    for (size_t i = 0; i < old.size(); ++i) old[i].Set(i % 7 ? "name" : longText.c_str());
    old.clear();
    std::vector<cString> made(700);
    for (size_t i = 0; i < made.size(); ++i) {
      ASSERT_TRUE(made[i].Raw().empty()) << i;
      made[i].Raw() += static_cast<char>('a' + i % 26);
    }
    const cString src(longText.c_str());
    cString copied(src);
    EXPECT_EQ(copied.GetStr(), longText);
    for (size_t i = 0; i < made.size(); ++i) ASSERT_EQ(made[i].Size(), 1u) << i;
    EXPECT_STREQ(made[25].GetStr(), "z");
  }
}

// Strings of several threads made and dropped at once each keep their own text.
TEST(CString, ThreadsMakingAndDroppingTextsKeepTheirOwn) {
  std::vector<std::thread> threads;
  std::vector<int> bad(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &bad] {
      const std::string mine(1 + t, static_cast<char>('a' + t));
      for (int round = 0; round < 200; ++round) {
        std::vector<cString> v(100, cString(mine.c_str()));
        for (cString& s : v)
          if (s.GetStr() != mine) ++bad[t];
      }
    });
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(bad, std::vector<int>(4, 0));
}

// While one thread holds the kept texts for a run of strings (nested holds too), the
// others make and drop theirs through the heap, without waiting for it.
TEST(CString, AShelfHeldByOneThreadLeavesOthersToTheHeap) {
  cStringShelfHold outer;
  std::vector<cString> mine(500, cString("held"));
  {
    cStringShelfHold inner;
    mine.resize(100);
  }
  int bad = 0;
  std::thread other([&bad] {
    for (int round = 0; round < 50; ++round) {
      std::vector<cString> v(200, cString("other"));
      for (const cString& s : v)
        if (!s.Equals("other")) ++bad;
    }
  });
  other.join();
  EXPECT_EQ(bad, 0);
  mine.resize(600, cString("again"));
  EXPECT_STREQ(mine[99].GetStr(), "held");
  EXPECT_STREQ(mine[599].GetStr(), "again");
}

TEST(CursorStack, ResetPushPop) {
  cCursorStack st;
  ASSERT_EQ(st.Count(), 1);
  EXPECT_EQ(st.Below(), nullptr);
  EXPECT_EQ(st.Top(), &st.At(0));
  st.Top()->nValue[0] = 3;
  st.Top()->nValue[1] = 4;
  st.Push(1);
  ASSERT_EQ(st.Count(), 2);
  EXPECT_EQ(st.Top()->nValue[0], 3);
  EXPECT_EQ(st.Top()->nValue[1], 4);
  EXPECT_EQ(st.Below(), &st.At(0));
  st.Pop(0);
  ASSERT_EQ(st.Count(), 1);
  for (int v : st.Top()->nValue) EXPECT_EQ(v, 0);
  st.Pop(0);  // one entry: nothing happens
  EXPECT_EQ(st.Count(), 1);

  st.Push(0);
  st.Top()->nValue[2] = 9;
  st.Pop(2);
  EXPECT_EQ(st.Top()->nValue[2], 9);
  st.Push(0);
  st.Pop(1);  // keeps the new top as it was
  EXPECT_EQ(st.Top()->nValue[2], 9);
}

TEST(Sjis, TrailBytesAreNotSeparators) {
  // 0x95 0x5C is one character whose second byte is '\'.
  const char path[] = "a\\\x95\x5C\\b\x95\x5C";
  EXPECT_TRUE(IsSjisLeadByte(0x95));
  EXPECT_FALSE(IsSjisLeadByte(0x5C));
  EXPECT_FALSE(IsSjisLeadByte(0xA0));  // half-width katakana is one byte
  EXPECT_EQ(SjisFindLastChar(path, '\\'), path + 4);
  EXPECT_EQ(SjisFindLastChar("\x95\x5C", '\\'), nullptr);
  // A lead byte at the very end does not step past the NUL.
  const char odd[] = "\x95";
  EXPECT_EQ(SjisNext(odd), odd + 1);
}

TEST(Sjis, AWholePrefixNeverEndsInsideACharacter) {
  const struct {
    const char* lpText;
    size_t nMax;
    size_t nExpected;
  } cases[] = {
      {"abc", 5, 3},
      {"abc", 2, 2},
      {"aアア", 4, 3},   // the second ア would be cut after its first byte
      {"aアア", 5, 5},
      {"アメ", 3, 2},    // メ's trail byte 0x81 is a lead byte too: still one character
      {"ab\x83", 3, 3},  // a lone lead byte at the end is a character of its own
      {"ソ\\", 1, 0},    // ソ ends in 0x5C
      {"", 4, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(SjisWholePrefix(c.lpText, c.nMax), c.nExpected) << c.lpText << " " << c.nMax;
}
