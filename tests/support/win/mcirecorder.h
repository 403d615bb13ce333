// Answers MCI in place of winmm, recording what is sent, like a machine on which some
// files do not open and some closes fail. Device ids count up from 1.
#pragma once

#include <windows.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/win/mci.h"

namespace testing_support {

struct Sent {
  MCIDEVICEID id;
  UINT msg;
  DWORD_PTR flags;
  std::string text;  // open: "type:element"; play: "callback,from"
  bool operator==(const Sent& o) const { return id == o.id && msg == o.msg && flags == o.flags && text == o.text; }
};
std::ostream& operator<<(std::ostream& os, const Sent& s);

// One at a time: it stands in for MCI for its life.
struct McIRecorder {
  static McIRecorder* self;
  std::vector<Sent> sent;
  std::set<std::string> badFiles;
  std::set<MCIDEVICEID> badCloses;
  MCIDEVICEID next = 1;
  MCISENDCOMMAND old;
  McIRecorder();
  ~McIRecorder();
  McIRecorder(const McIRecorder&) = delete;
  McIRecorder& operator=(const McIRecorder&) = delete;
  static MCIERROR WINAPI Send(MCIDEVICEID id, UINT msg, DWORD_PTR flags, DWORD_PTR params);
};

}  // namespace testing_support
