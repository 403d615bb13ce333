// The box seam of portable code: its owners, and the full-screen route beside it.
#include "common/hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/report.h"
#include "tests/support/boxroute.h"
#include "tests/support/test_support.h"

using Boxes = std::vector<std::string>;

// While a program's display would hide a plain box, every box portable code shows takes
// the route; only the route's own box is plain.
TEST(BoxRoute, EveryBoxTakesTheFullScreenRouteWhileOneIsSet) {
  testing_support::ReportCapture plain;
  {
    testing_support::BoxRouteCapture route;
    ShowMessageBox("本文", "題", 4);  // MB_YESNO
    ShowErrorBox("一");
    ShowPlainMessageBox("素", "題", 0);
    EXPECT_EQ(route.Boxes(), (Boxes{"題|本文", "エラー|一"}));
    EXPECT_EQ(plain.Boxes(), (Boxes{"題|素"}));
  }
  EXPECT_EQ(GetFullScreenBoxRoute(), nullptr);
  ShowMessageBox("後", "題", 0);
  ShowErrorBox("二");
  EXPECT_EQ(plain.Boxes(), (Boxes{"題|素", "題|後", "エラー|二"}));
}

namespace {

// What each box saw as it was shown: its owner and how many boxes were open then.
struct SEEN {
  BOXOWNER lpOwner;
  int nOpen;
  std::string text;
};
std::vector<SEEN> g_seen;
// A box that opens another inside it, as a box's loop may run a window's code.
const char* g_lpInner = nullptr;
BOXOWNER g_lpInnerOwner = nullptr;

int SeeBox(const char* lpText, const char*, unsigned int) {
  g_seen.push_back(SEEN{GetBoxOwner(), OpenMessageBoxes(), lpText});
  if (g_lpInner && std::string(lpText) != g_lpInner) ShowOwnedMessageBox(g_lpInnerOwner, g_lpInner, "", 0);
  return 7;
}

class BoxSeam : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen.clear();
    g_lpInner = nullptr;
    m_old = SetMessageBoxHook(SeeBox);
  }
  void TearDown() override {
    SetMessageBoxHook(m_old);
    SetBoxOwner(nullptr);
  }
  MessageBoxHook m_old = nullptr;
};

TEST_F(BoxSeam, AnOwnedBoxIsShownWithItsOwnerWhichGoesWithIt) {
  const int window = 0, other = 0;
  EXPECT_EQ(ShowOwnedMessageBox(&window, "owned", "", 0), 7);
  EXPECT_EQ(ShowMessageBox("plain", "", 0), 7);
  // A box inside a box has its own owner; the outer one's comes back after it.
  g_lpInner = "inner";
  g_lpInnerOwner = &other;
  SetBoxOwner(&window);
  ShowMessageBox("outer", "", 0);
  EXPECT_EQ(GetBoxOwner(), &window);
  SetBoxOwner(nullptr);
  ASSERT_EQ(g_seen.size(), 4u);
  EXPECT_EQ(g_seen[0].lpOwner, &window);
  EXPECT_EQ(g_seen[1].lpOwner, nullptr) << "the main window's";
  EXPECT_EQ(g_seen[2].text, "outer");
  EXPECT_EQ(g_seen[2].lpOwner, &window);
  EXPECT_EQ(g_seen[3].text, "inner");
  EXPECT_EQ(g_seen[3].lpOwner, &other);
}

TEST_F(BoxSeam, OpenBoxesAreCountedWhileTheyAreOpen) {
  EXPECT_EQ(OpenMessageBoxes(), 0);
  g_lpInner = "inner";
  ShowMessageBox("outer", "", 0);
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].nOpen, 1);
  EXPECT_EQ(g_seen[1].nOpen, 2);
  EXPECT_EQ(OpenMessageBoxes(), 0);
}

TEST_F(BoxSeam, ADebugBoxShowsOnlyWhileTheErrorLogIsEnabled) {
  testing_support::TempDir dir;
  const struct {
    int bLog;
    size_t nBoxes;
  } cases[] = {{0, 0}, {1, 1}};
  for (const auto& c : cases) {
    g_seen.clear();
    InitErrorLog(c.bLog, dir.File("EC.txt").c_str());
    const int shown = ShowDebugBoxF("回数 %d", 3);
    InitErrorLog(0, "");
    ASSERT_EQ(g_seen.size(), c.nBoxes) << c.bLog;
    EXPECT_EQ(shown, c.bLog ? 7 : 0);
    if (c.nBoxes) {
      EXPECT_EQ(g_seen[0].text, "回数 3");
    }
  }
}

// The debug box is an error box: it takes the error box's way.
std::vector<std::string> g_errors;
int SeeError(const char* lpText) {
  g_errors.push_back(lpText);
  return 1;
}

TEST_F(BoxSeam, ADebugBoxIsAnErrorBox) {
  testing_support::TempDir dir;
  const ErrorBoxHook old = SetErrorBoxHook(SeeError);
  InitErrorLog(1, dir.File("EC.txt").c_str());
  ShowDebugBoxF("%s", "check");
  InitErrorLog(0, "");
  SetErrorBoxHook(old);
  EXPECT_EQ(g_errors, std::vector<std::string>{"check"});
  EXPECT_TRUE(g_seen.empty());
}

}  // namespace
