// samplegen DATA_DIR OUT_DIR: writes the sample project folder.
#include <cstdio>
#include <string>

#include "tools/samplegen/lib/generate.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: samplegen DATA_DIR OUT_DIR\n");
    return 2;
  }
  std::string error;
  if (!GenerateSampleProject(argv[1], argv[2], &error)) {
    std::fprintf(stderr, "samplegen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
