// The file services of the project load that need no other subsystem, and
// the headless load of a project folder.
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "model/project_load.h"

namespace fs = std::filesystem;

namespace {

// Split "<folder>/<stem>***" into its folder and the name stem.
bool SplitPattern(const std::string& pattern, fs::path* folder, std::string* stem) {
  if (pattern.size() < 3 || pattern.compare(pattern.size() - 3, 3, "***") != 0) return false;
  fs::path p(pattern.substr(0, pattern.size() - 3));
  *folder = p.parent_path();
  *stem = p.filename().string();
  if (folder->empty()) *folder = ".";
  return true;
}

class cHeadlessServices : public cProjectServices {
 public:
  void LoadDatabases() override {}
  int LoadCommonPalette(const char*) override { return 1; }
  void InitCommonPalette() override {}
  int SaveCommonPalette(const char*) override { return 1; }
};

}  // namespace

cString cProjectServices::FindNewestNumberedFile(const char* lpPattern) {
  fs::path folder;
  std::string stem;
  if (!lpPattern || !SplitPattern(lpPattern, &folder, &stem)) return cString();
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  int best = -1;
  std::string bestName;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() != stem.size() + 3 || name.compare(0, stem.size(), stem) != 0) continue;
    const char* d = name.c_str() + stem.size();
    if (!std::isdigit(static_cast<unsigned char>(d[0])) || !std::isdigit(static_cast<unsigned char>(d[1])) ||
        !std::isdigit(static_cast<unsigned char>(d[2])))
      continue;
    int n = std::stoi(std::string(d, 3));
    if (n > best) {
      best = n;
      bestName = name;
    }
  }
  if (best < 0) return cString();
  std::string pattern = lpPattern;
  return cString((pattern.substr(0, pattern.size() - 3 - stem.size()) + bestName).c_str());
}

int cProjectServices::CopyNewFile(const char* lpFrom, const char* lpTo) {
  std::error_code ec;
  if (fs::exists(lpTo, ec)) return 0;
  return fs::copy_file(lpFrom, lpTo, fs::copy_options::none, ec) && !ec ? 1 : 0;
}

int LoadProjectFolder(const char* lpRoot, cProjectData& data) {
  cHeadlessServices services;
  return LoadProject(data, services, lpRoot);
}
