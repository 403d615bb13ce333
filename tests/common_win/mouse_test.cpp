#include <gtest/gtest.h>

#include "common/win/dialog.h"
#include "common/win/resid.h"
#include "tests/common_win/probe.h"
#include "tests/support/test_support.h"

using probe::Activate;
using probe::cProbeDlg;

namespace {
int g_left = 0, g_right = 0;
int FakeButtons(int vk) { return vk == VK_LBUTTON ? g_left : vk == VK_RBUTTON ? g_right : 0; }

struct FakeMouse {
  FakeMouse() : old(SetMouseButtonSource(FakeButtons)) { g_left = g_right = 0; }
  ~FakeMouse() { SetMouseButtonSource(old); }
  MouseButtonSource old;
};
}  // namespace

TEST(Mouse, ButtonEdgesAreSeenOnce) {
  FakeMouse fake;
  MOUSESTATE a, b;
  g_left = 1;
  a.UpdateButtons(7);
  b.UpdateButtons(7);  // the latch is shared: the second window does not see the press again
  EXPECT_EQ(a.bLeftPressed, 1);
  EXPECT_EQ(b.bLeftPressed, 0);
  EXPECT_EQ(b.bLeft, 1);
  g_left = 0;
  a.UpdateButtons(7);
  EXPECT_EQ(a.bLeftReleased, 1);
  a.UpdateButtons(7);
  EXPECT_EQ(a.bLeftReleased, 0);
  a.UpdateButtons(1);  // down state only: the edges keep their values
  EXPECT_EQ(a.bLeftPressed, 0);
}

TEST(Mouse, ReleaseThatBeganBeforeTheDialogIsNoContextClick) {
  FakeMouse fake;
  cProbeDlg<60> dlg(IDD_TEST_PROBE, 0, nullptr);
  g_right = 1;  // held while the dialog opens
  dlg.Create(0, 1);
  Activate(dlg.GetHwnd());
  dlg.UpdateMouse(1, 7);
  g_right = 0;
  dlg.UpdateMouse(1, 7);
  EXPECT_EQ(dlg.Mouse().bRightReleased, 1);
  EXPECT_EQ(dlg.IsContextClick(), 0);
  // A whole click inside the dialog counts; not while the left button is held.
  dlg.UpdateMouse(1, 7);
  g_right = 1;
  dlg.UpdateMouse(1, 7);
  g_right = 0;
  dlg.UpdateMouse(1, 7);
  EXPECT_EQ(dlg.IsContextClick(), 1);
  g_right = 1;
  dlg.UpdateMouse(1, 7);
  g_left = 1;
  g_right = 0;
  dlg.UpdateMouse(1, 7);
  EXPECT_EQ(dlg.IsContextClick(), 0);
  dlg.Close(0);
}

TEST(Mouse, DragOutsideScrollsSlowlyNearAndFastFar) {
  FakeMouse fake;
  cProbeDlg<61> dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.SetLayout(200, 150, 0, 0, 0, 0, WS_CAPTION, 0, 0, 0, 0, 3);
  dlg.onInit = [](cProbeDlg<61>* d) {
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50, 0};
    SetScrollInfo(d->HScroll().GetHwnd(), SB_CTL, &si, TRUE);
    SetScrollInfo(d->VScroll().GetHwnd(), SB_CTL, &si, TRUE);
  };
  dlg.Create(0, 1);
  dlg.MoveTo(300, 300);  // room on every side for the pointer
  auto dragAt = [&dlg](int x, int y) {
    POINT pt = {x, y};
    ClientToScreen(dlg.GetHwnd(), &pt);
    SetCursorPos(pt.x, pt.y);
    // The pointer reaches its place through the display server: on a loaded machine
    // it can lag behind the call, so wait for it rather than read where it was.
    POINT at = {};
    testing_support::WaitUntil([&] { return GetCursorPos(&at) && at.x == pt.x && at.y == pt.y; });
    ASSERT_EQ(at.x, pt.x);
    ASSERT_EQ(at.y, pt.y);
    dlg.UpdateMouse(1, 7);
  };
  int outX = -1, outY = -1;
  dragAt(-40, 10);  // far: a step at every call (and the side's counter starts afresh)
  dlg.AutoScroll(&outX, &outY);
  EXPECT_EQ(outX, 49);
  EXPECT_EQ(outY, -1);
  dlg.AutoScroll(&outX, &outY);
  EXPECT_EQ(outX, 48);
  dragAt(-10, 10);  // near: one step every 8 calls
  std::vector<int> positions;
  for (int i = 0; i < 16; ++i) {
    dlg.AutoScroll(&outX, &outY);
    positions.push_back(outX);
  }
  EXPECT_EQ(positions, (std::vector<int>{48, 48, 48, 48, 48, 48, 48, 47, 47, 47, 47, 47, 47, 47, 47, 46}));
  dragAt(10, dlg.GetUsableHeight() + 40);  // below: the vertical bar goes down
  dlg.AutoScroll(&outX, &outY);
  EXPECT_EQ(outY, 51);
  EXPECT_EQ(outX, 46);
  dlg.Close(0);
}
