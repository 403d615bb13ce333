// One database page shown in a modeless property sheet of its own, as the database
// window shows its pages; the sheet goes with the object.
#pragma once

#include <string>

#include "common/win/dialog.h"
#include "common/win/propsheet.h"

class cOnePageSheet : public cPropertySheet {
 public:
  explicit cOnePageSheet(DLG_CLASS* lpPage) : cPropertySheet(1, nullptr, nullptr) {
    m_pages.push_back(lpPage);
    Show();
  }
  ~cOnePageSheet() override { DestroyWindow(); }
};

// A file of the sample project.
inline std::string SamplePath(const char* lpRelative) { return std::string(KORVANE_SAMPLE_DIR) + "/" + lpRelative; }
