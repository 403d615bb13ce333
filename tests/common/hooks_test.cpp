// The box seam of portable code and the full-screen route beside it.
#include "common/hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/boxroute.h"
#include "tests/support/test_support.h"

using Boxes = std::vector<std::string>;

// While a program's display would hide a plain box, every box portable code shows takes
// the route; only the route's own box is plain.
TEST(BoxSeam, EveryBoxTakesTheFullScreenRouteWhileOneIsSet) {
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
