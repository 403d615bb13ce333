#include "common/win/filedlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/hooks.h"
#include "common/win/filelist.h"
#include "common/win/gate.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Plays the user of the next dialog titled lpTitle: types a file name (none
// when empty) and presses OK, or presses Cancel when the name is null.
class DialogUser {
 public:
  // lpWhileOpen: what the user does first, on this helper thread, while the dialog is open.
  DialogUser(const char* lpTitle, const char* lpTyped, std::function<void()> whileOpen = nullptr)
      : m_title(lpTitle), m_typed(lpTyped ? lpTyped : ""), m_whileOpen(std::move(whileOpen)) {
    m_bCancel = lpTyped == nullptr;
    m_thread = std::thread([this] { Run(); });
  }
  ~DialogUser() { m_thread.join(); }
  bool Found() const { return m_found; }

 private:
  void Run() {
    HWND dlg = windriver::AwaitDialog(m_title.c_str());
    if (!dlg) return;
    m_found = true;
    if (m_whileOpen) m_whileOpen();
    // The file name field of the explorer-style dialog is the combo box cmb13.
    if (!m_typed.empty()) SetDlgItemTextA(dlg, 0x47c, m_typed.c_str());
    int button = m_bCancel ? IDCANCEL : IDOK;
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, button)));
  }
  std::string m_title, m_typed;
  std::function<void()> m_whileOpen;
  bool m_bCancel;
  std::atomic<bool> m_found{false};
  std::thread m_thread;
};

const char FILTER[] = "BitmapFile ( *.bmp )\0*.bmp\0";

}  // namespace

TEST(FileDialogs, SelectionBufferGivesFullPaths) {
  struct Case {
    std::string buffer;  // NULs inside
    std::vector<std::string> want;
  } cases[] = {
      {std::string("C:\\p\\a.bmp\0\0", 12), {"C:\\p\\a.bmp"}},
      {std::string("C:\\p\0a.bmp\0b.bmp\0\0", 19), {"C:\\p\\a.bmp", "C:\\p\\b.bmp"}},
      {std::string("\0\0", 2), {}},
      {std::string("C:\\p\0a.bm", 9), {"C:\\p\\a.bm"}},  // no end mark: stops at the buffer's end
  };
  for (const Case& c : cases) {
    std::vector<std::string> out = {"kept"};
    AppendDialogSelection(c.buffer.data(), static_cast<DWORD>(c.buffer.size()), out);
    std::vector<std::string> want = {"kept"};
    want.insert(want.end(), c.want.begin(), c.want.end());
    EXPECT_EQ(out, want);
  }
}

TEST(FileDialogs, OpenDialogWithMultipleSelectionAndOneFile) {
  TempDir dir;
  WriteFile(dir.File("a.bmp"), "x");
  WriteFile(dir.File("b.bmp"), "x");
  std::vector<char> buffer(4096, 'z');
  std::vector<std::string> out;
  {
    DialogUser user("pick one", "a.bmp");
    EXPECT_EQ(OpenFileDialog(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()), dir.Path().c_str(),
                             "pick one", FILTER, "bmp", 1, &out),
              1);
    EXPECT_TRUE(user.Found());
  }
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], dir.File("a.bmp"));

  out.clear();
  {
    DialogUser user("pick two", "\"a.bmp\" \"b.bmp\"");
    EXPECT_EQ(OpenFileDialog(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()), dir.Path().c_str(),
                             "pick two", FILTER, "bmp", 1, &out),
              1);
  }
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], dir.File("a.bmp"));
  EXPECT_EQ(out[1], dir.File("b.bmp"));

  {
    DialogUser user("cancel", nullptr);
    EXPECT_EQ(OpenFileDialog(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()), dir.Path().c_str(), "cancel",
                             FILTER, "bmp", 0, &out),
              0);
  }
  EXPECT_EQ(out.size(), 2u);
  EXPECT_EQ(buffer[0], '\0');  // cleared before the dialog
}

TEST(FileDialogs, SaveDialogKeepsTheProposedNameOnlyWhenAsked) {
  TempDir dir;
  char buffer[MAX_PATH] = "proposed.bmp";
  {
    DialogUser user("save kept", "");  // OK on the proposed name
    EXPECT_EQ(SaveFileDialog(nullptr, buffer, dir.Path().c_str(), "save kept", FILTER, "bmp", 1), 1);
  }
  EXPECT_EQ(std::string(buffer), dir.File("proposed.bmp"));
  {
    DialogUser user("save cleared", nullptr);
    EXPECT_EQ(SaveFileDialog(nullptr, buffer, dir.Path().c_str(), "save cleared", FILTER, "bmp", 0), 0);
  }
  EXPECT_EQ(buffer[0], '\0');
}

namespace {
int g_nDialogRefusals = 0;
void CountDialogRefusal() { ++g_nDialogRefusals; }
}  // namespace

// A file dialog is a question like a box: while it is open, a command that reaches another
// window of the program is refused, and once it is answered the windows take commands again.
TEST(FileDialogs, WhileOneIsOpenTheProgramsOtherWindowsAreShut) {
  TempDir dir;
  const HWND hOther = CreateWindowA("STATIC", "other", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(hOther, nullptr);
  GateWindow(hOther);
  const RefusalSound old = SetWindowGate(CountDialogRefusal);
  char buffer[MAX_PATH] = "";
  const struct {
    const char* lpTitle;
    std::function<int()> open;
  } cases[] = {
      {"shut open", [&] { return OpenFileDialog(nullptr, buffer, MAX_PATH, dir.Path().c_str(), "shut open", FILTER,
                                                "bmp", 0, nullptr); }},
      {"shut save", [&] { return SaveFileDialog(nullptr, buffer, dir.Path().c_str(), "shut save", FILTER, "bmp", 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpTitle);
    g_nDialogRefusals = 0;
    int nShutWhileOpen = -1;
    {
      // Sent from the user's thread, the command is taken inside the dialog's own loop.
      DialogUser user(c.lpTitle, nullptr, [&] {
        SendMessageA(hOther, WM_COMMAND, MAKEWPARAM(40006, 0), 0);
        nShutWhileOpen = g_nDialogRefusals;
      });
      EXPECT_EQ(c.open(), 0);
      EXPECT_TRUE(user.Found());
    }
    EXPECT_EQ(nShutWhileOpen, 1) << "the command passed while the dialog was open";
    EXPECT_EQ(OpenModals(), 0);
    SendMessageA(hOther, WM_COMMAND, MAKEWPARAM(40006, 0), 0);
    EXPECT_EQ(g_nDialogRefusals, 1) << "refused after the dialog";
  }
  SetWindowGate(old);
  DestroyWindow(hOther);
}

TEST(FileList, ListsMatchingEntriesOfOneFolder) {
  TempDir dir;
  std::vector<std::string> out = {"kept"};
  EXPECT_EQ(ListFiles(out, dir.Path().c_str(), "bmp"), 0);
  EXPECT_EQ(out, std::vector<std::string>{"kept"});

  WriteFile(dir.File("a.bmp"), "x");
  WriteFile(dir.File("b.bmp"), "x");
  WriteFile(dir.File("c.txt"), "x");
  CreateDirectoryA(dir.File("sub.bmp").c_str(), nullptr);
  CreateDirectoryA(dir.File("deeper").c_str(), nullptr);
  WriteFile(dir.File("deeper\\d.bmp"), "x");
  out.clear();
  EXPECT_EQ(ListFiles(out, dir.Path().c_str(), "bmp"), 1);
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, (std::vector<std::string>{dir.File("a.bmp"), dir.File("b.bmp"), dir.File("sub.bmp")}));
}
