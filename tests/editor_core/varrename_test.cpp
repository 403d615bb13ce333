// Variable name lists of the rename buttons: what each scope offers, the combo rows,
// names cut at 12 whole characters.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/varrename.h"

namespace {

cVarNameList VarNamesOf(int nCount) {
  cVarNameList v;
  v.resize(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) v.At(i).m_strName.Format("n%d", i);
  return v;
}

TEST(VarRenameTest, OfferedVariablesByScope) {
  struct Case {
    int nCount, nScope, nLast;
  };
  // The common list offers 1..n-1; a stage's stops at 254 even when a file held more.
  const std::vector<Case> cases = {
      {256, VAR_SCOPE_COMMON, 255}, {255, VAR_SCOPE_STAGE, 254}, {300, VAR_SCOPE_STAGE, 254},
      {300, VAR_SCOPE_COMMON, 299}, {1, VAR_SCOPE_COMMON, 0},    {0, VAR_SCOPE_STAGE, 0},
      {5, VAR_SCOPE_STAGE, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nCount << " names, scope " << c.nScope);
    cVarNameList names = VarNamesOf(c.nCount);
    EXPECT_EQ(c.nLast, LastListedVariable(names, c.nScope));
    EXPECT_EQ(0, IsListedVariable(names, c.nScope, 0));
    EXPECT_EQ(c.nLast >= 1, IsListedVariable(names, c.nScope, 1) == 1);
    EXPECT_EQ(c.nLast >= 1, IsListedVariable(names, c.nScope, c.nLast) == 1);
    EXPECT_EQ(0, IsListedVariable(names, c.nScope, c.nLast + 1));
    EXPECT_EQ(0, IsListedVariable(names, c.nScope, -1));
    cNameList rows;
    MakeVariableRows(&rows, names, c.nScope);
    ASSERT_EQ(c.nLast, rows.Size());
    if (c.nLast > 0) {
      EXPECT_STREQ("001 n1", rows.At(0).GetStr());
      cString last;
      last.Format("%03d n%d", c.nLast, c.nLast);
      EXPECT_STREQ(last.GetStr(), rows.At(c.nLast - 1).GetStr());
    }
  }
}

TEST(VarRenameTest, NamesAreCutAtTwelveWholeCharacters) {
  struct Case {
    const char* lpIn;
    const char* lpOut;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"score", "score"},
      {"abcdefghijkl", "abcdefghijkl"},
      {"abcdefghijklm", "abcdefghijkl"},
      {"残り時間", "残り時間"},
      {"あいうえおかきくけこさしすせそ", "あいうえおかきくけこさし"},
      // Eleven single bytes then a double-byte one: the pair is the twelfth character.
      {"abcdefghijkあい", "abcdefghijkあ"},
      // "ソ" ends in the byte of '\\'; it still counts as one character.
      {"ソソソソソソソソソソソソソ", "ソソソソソソソソソソソソ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpIn);
    EXPECT_STREQ(c.lpOut, CutVariableName(c.lpIn).GetStr());
  }
  EXPECT_STREQ("", CutVariableName(nullptr).GetStr());
}

TEST(VarRenameTest, SetNameOnlyOnOfferedVariables) {
  struct Case {
    int nScope, nVar, nResult;
  };
  const std::vector<Case> cases = {
      {VAR_SCOPE_COMMON, 3, 1}, {VAR_SCOPE_COMMON, 255, 1}, {VAR_SCOPE_COMMON, 0, 0},
      {VAR_SCOPE_COMMON, 256, 0}, {VAR_SCOPE_STAGE, 254, 1}, {VAR_SCOPE_STAGE, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scope " << c.nScope << " variable " << c.nVar);
    cVarNameList names = VarNamesOf(256);
    const cVarNameList before = names;
    EXPECT_EQ(c.nResult, SetVariableName(names, c.nScope, c.nVar, "あいうえおかきくけこさしす"));
    for (int i = 0; i < names.Size(); ++i) {
      if (c.nResult && i == c.nVar)
        EXPECT_STREQ("あいうえおかきくけこさし", names.At(i).m_strName.GetStr());
      else
        EXPECT_STREQ(before.At(i).m_strName.GetStr(), names.At(i).m_strName.GetStr()) << i;
    }
  }
}

}  // namespace
