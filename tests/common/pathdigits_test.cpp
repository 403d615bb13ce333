/*
 * Checks that an underscore and two digits go in before the last extension of a path, and that
 * results which are too long are cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/paths.h"

TEST(PathDigits, InsertsTwoDigitsBeforeTheLastExtension) {
  struct Case {
    const char* path;
    int a, b;
    bool ok;
    const char* out;
  };
  // Without a dot the path is copied unchanged and the result is false. A long extension is cut to
  // 31 characters after its dot.
  const Case cases[] = {
      {"user_data\\rpl4\\play.rpl4_543", 0, 7, true, "user_data\\rpl4\\play_07.rpl4_543"},
      {"a.b.c", 1, 2, true, "a.b_12.c"},
      {"noext", 3, 4, false, "noext"},
      {"x.0123456789012345678901234567890123456789", 0, 0, true, "x_00.0123456789012345678901234567890"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    char out[MAX_PATH];
    EXPECT_EQ(InsertDigitsBeforeExtension(out, c.path, c.a, c.b), c.ok);
    EXPECT_STREQ(out, c.out);
  }
  // A result longer than a path is cut, never written past the buffer.
  std::string longPath(MAX_PATH - 3, 'n');
  longPath[250] = '.';
  char out[MAX_PATH];
  EXPECT_TRUE(InsertDigitsBeforeExtension(out, longPath.c_str(), 5, 5));
  EXPECT_EQ(std::string(out).size(), size_t(MAX_PATH - 1));
  EXPECT_EQ(std::string(out).substr(248, 8), "nn_55.nn");
}
