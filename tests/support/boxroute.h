// The two ways a box of portable code can take besides the plain box hook, recorded:
// the full-screen route (in place of the display's DDMesBox) and the error box (on
// Windows owned by the active window).
#pragma once

#include <string>
#include <vector>

#include "common/hooks.h"

namespace testing_support {

// For the scope's life every box that takes the full-screen route is noted as
// "caption|text" and answered IDOK; the route before it comes back when it goes.
class BoxRouteCapture {
 public:
  BoxRouteCapture();
  ~BoxRouteCapture();
  BoxRouteCapture(const BoxRouteCapture&) = delete;
  BoxRouteCapture& operator=(const BoxRouteCapture&) = delete;
  const std::vector<std::string>& Boxes() const;

 private:
  FullScreenBoxRoute m_old;
};

// For the scope's life every error box is noted by its text and answered IDOK; the
// error box hook before it comes back when it goes.
class ErrorBoxCapture {
 public:
  ErrorBoxCapture();
  ~ErrorBoxCapture();
  ErrorBoxCapture(const ErrorBoxCapture&) = delete;
  ErrorBoxCapture& operator=(const ErrorBoxCapture&) = delete;
  const std::vector<std::string>& Boxes() const;

 private:
  ErrorBoxHook m_old;
};

}  // namespace testing_support
