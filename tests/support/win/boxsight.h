// Real message boxes, read back from the screen while they are open: what a person sees
// of a box that a window opens, rather than what the box was asked to say.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/hooks.h"
#include "tests/support/test_support.h"

namespace boxsight {

// What the screen showed of one box's text.
struct BoxSight {
  std::string caption, text;  // as the box itself holds them
  int nInk = 0;               // dark pixels where its text lies
  int nPaper = 0;             // light pixels there
  // Dark strokes on a light ground; a box that never painted is all one colour.
  bool Readable() const { return nInk >= 20 && nPaper > 2 * nInk; }
};

// While it lasts, boxes are shown as user32 shows them, owned by the active window. Every
// box captioned lpCaption is read from the screen once it has painted and the screen shows
// what it painted, or once the wait limit has passed (with bBeforePaint, as soon as it is
// activated, before its first paint), then answered with OK.
class cBoxSight {
 public:
  explicit cBoxSight(const char* lpCaption, bool bBeforePaint = false);
  ~cBoxSight();
  cBoxSight(const cBoxSight&) = delete;
  cBoxSight& operator=(const cBoxSight&) = delete;

  const std::vector<BoxSight>& Seen() const { return m_seen; }

 private:
  static int ShowReal(const char* lpText, const char* lpCaption, unsigned int uType);
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  static LRESULT CALLBACK OnCbt(int nCode, WPARAM wParam, LPARAM lParam);
  bool IsOurs(HWND hWnd) const;
  void ReadAndAnswer(HWND hBox, const std::vector<DWORD>& textPixels);

  std::string m_caption;
  bool m_bBeforePaint;
  std::vector<BoxSight> m_seen;
  std::vector<HWND> m_answered;
  HWND m_hWaitingFor = nullptr;  // the box the wait limit runs for
  testing_support::cWaitLimit m_limit;
  UINT_PTR m_timer = 0;
  HHOOK m_hCbt = nullptr;
  MessageBoxHook m_oldBox = nullptr;
};

// The pixels of a rectangle of the screen, top row first, as 0x00RRGGBB.
std::vector<DWORD> ScreenPixels(const RECT& rc);

// The same rectangle (screen coordinates, inside hWnd) as the window holds it. A window
// paints into memory of its own, which reaches the screen a while later; a busy machine
// makes that while long.
std::vector<DWORD> WindowPixels(HWND hWnd, const RECT& rc);

// One look: true when the screen shows there what the window holds; *lpScreen is what the
// screen showed.
bool ScreenShowsWindow(HWND hWnd, const RECT& rc, std::vector<DWORD>* lpScreen);

// The rectangle as the screen shows it, read again (this thread idle in between, so that
// what it painted goes out) until it shows what the window holds or the wait limit has
// passed; *lpShown (when given) tells which.
std::vector<DWORD> ShownPixels(HWND hWnd, const RECT& rc, bool* lpShown = nullptr);

}  // namespace boxsight
