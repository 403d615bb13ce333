/*
 * Puts recording functions in place of the full-screen box route and the error box hook, and puts
 * the former ones back on destruction. The notes lie in file-wide lists, so a new capture also
 * empties what an outer one of its kind has noted.
 */
#include "tests/support/boxroute.h"

namespace testing_support {

namespace {
std::vector<std::string> g_routedBoxes;
std::vector<std::string> g_errorBoxes;

// A null caption or text is noted as empty.
int RecordRoutedBox(const char* lpText, const char* lpCaption, unsigned int) {
  g_routedBoxes.push_back(std::string(lpCaption ? lpCaption : "") + "|" + (lpText ? lpText : ""));
  return 1;  // IDOK
}

int RecordErrorBox(const char* lpText) {
  g_errorBoxes.push_back(lpText ? lpText : "");
  return 1;  // IDOK
}
}  // namespace

BoxRouteCapture::BoxRouteCapture() : m_old(SetFullScreenBoxRoute(RecordRoutedBox)) { g_routedBoxes.clear(); }
BoxRouteCapture::~BoxRouteCapture() { SetFullScreenBoxRoute(m_old); }
const std::vector<std::string>& BoxRouteCapture::Boxes() const { return g_routedBoxes; }

ErrorBoxCapture::ErrorBoxCapture() : m_old(SetErrorBoxHook(RecordErrorBox)) { g_errorBoxes.clear(); }
ErrorBoxCapture::~ErrorBoxCapture() { SetErrorBoxHook(m_old); }
const std::vector<std::string>& ErrorBoxCapture::Boxes() const { return g_errorBoxes; }

}  // namespace testing_support
