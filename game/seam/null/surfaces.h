// The null back end's surface table and the answers its surface calls give; tests
// reset them with ResetSurfaces.
#pragma once

#include <map>
#include <set>
#include <utility>
#include <string>

#include "game/seam/null/recorder.h"
#include "game/seam/surfaces.h"

namespace nullplatform {

struct cSurfaceAnswers {
  std::set<std::string> MissingFiles;  // DDCreateSurfaceFromFile fails with code 8
  int nFileWidth = 32, nFileHeight = 32;
  bool bAddSurfaceOk = true;
  std::set<std::string> FailedCreations;  // records DDCreateSurface cannot make, by name
  std::map<int, std::pair<int, int>> TableSizes;  // width and height of a table row's file
};

cSurfaceAnswers& SurfaceAnswers();
// Table records named "table0" to "table68" of size 0 x 0, every collection empty,
// the default answers.
void ResetSurfaces();

}  // namespace nullplatform
