// A window object is freed only once no window's code is on the stack: not from inside
// its own handler, not while a modal loop waits further up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win/dialogbase.h"
#include "common/win/windowlist.h"
#include "tests/common_win/test_ids.h"

namespace {
std::vector<std::string> g_log;

// A modeless dialog on the real static procedure that logs its going; its command runs
// what the test gives it, then reads its own members as a handler does after a close.
template <int Tag>
class cFreedDlg : public cDlgBase<cFreedDlg<Tag>> {
 public:
  cFreedDlg(DLG_CLASS* lpParent, cWindowList* lpList, const char* lpName)
      : cDlgBase<cFreedDlg<Tag>>(IDD_TEST_PROBE, lpParent, 0, lpList), m_name(lpName) {}
  ~cFreedDlg() override {
    g_log.push_back("~" + m_name);
    this->Destroy();
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    this->m_bInitialised = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) != IDC_TEST_BUTTON) return;
    if (onCommand) onCommand();
    g_log.push_back(m_name + " returns");
  }
  std::function<void()> onCommand;

 private:
  std::string m_name;
};
typedef cFreedDlg<1> cParentDlg;
typedef cFreedDlg<2> cChildDlg;

struct FreedWindows : testing::Test {
  void SetUp() override {
    g_log.clear();
    parent = new cParentDlg(nullptr, &list, "parent");
    parent->Create(0, 1);
    child = new cChildDlg(parent, &list, "child");
    child->Create(0, 1);
    ASSERT_TRUE(parent->GetHwnd() && child->GetHwnd());
  }
  void TearDown() override {
    ReleaseWindow(child);
    ReleaseWindow(parent);
  }
  void Click(DLG_CLASS* lpDlg) {
    SendMessageA(lpDlg->GetHwnd(), WM_COMMAND, MAKEWPARAM(IDC_TEST_BUTTON, BN_CLICKED), 0);
  }
  cWindowList list;
  cParentDlg* parent = nullptr;
  cChildDlg* child = nullptr;
};

TEST_F(FreedWindows, ACommandThatFreesItsWindowAndTheParentFreesThemAfterItReturns) {
  HWND hChild = child->GetHwnd(), hParent = parent->GetHwnd();
  child->onCommand = [this] {
    ReleaseWindow(child);
    ReleaseWindow(parent);
    // The owners let go at once: nothing reaches the windows through them any more.
    g_log.push_back(child || parent ? "still held" : "let go");
  };
  Click(child);
  EXPECT_EQ(g_log, (std::vector<std::string>{"let go", "child returns", "~child", "~parent"}));
  EXPECT_FALSE(IsWindow(hChild));
  EXPECT_FALSE(IsWindow(hParent));
  EXPECT_TRUE(list.Dialogs().empty());
}

TEST_F(FreedWindows, AWindowFreedUnderAModalLoopGoesWhenTheCodeWaitingOnItHasReturned) {
  // The parent's command runs a modal dialog; while it is open the parent is freed (as a
  // posted rebuild does under a box), then the dialog ends.
  parent->onCommand = [this] {
    cFreedDlg<3> modal(parent, &list, "modal");
    modal.onCommand = [&modal, this] {
      ReleaseWindow(child);
      ReleaseWindow(parent);
      g_log.push_back("released");
      modal.Close(1);
    };
    struct cClicker {
      static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        if (cFreedDlg<3>* m = static_cast<cFreedDlg<3>*>(cFreedDlg<3>::Instance()))
          SendMessageA(m->GetHwnd(), WM_COMMAND, MAKEWPARAM(IDC_TEST_BUTTON, BN_CLICKED), 0);
      }
    };
    SetTimer(nullptr, 0, 1, cClicker::Fire);
    EXPECT_EQ(modal.DoModal(0), 1);
    g_log.push_back("modal ended");
  };
  Click(parent);
  EXPECT_EQ(g_log, (std::vector<std::string>{"released", "modal returns", "modal ended", "~modal",
                                             "parent returns", "~child", "~parent"}));
}
}  // namespace
