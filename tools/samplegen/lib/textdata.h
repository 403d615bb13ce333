// Reading the readable sources under data/: lines, "key = value" texts
// (UTF-8 on disk, Shift-JIS in the project), and whitespace-separated words.
// A fault names its file and line and stops the generator.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

struct SOURCELINE {
  int nLine;  // 1-based
  std::string text;
};

class cSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void SourceFault(const std::string& file, int nLine, const std::string& what);

// Every line of a UTF-8 file without its line end; a missing file is a fault.
std::vector<SOURCELINE> ReadSourceLines(const std::string& path);
// The same without blank lines and lines whose first non-blank character is '#'.
std::vector<SOURCELINE> ReadContentLines(const std::string& path);
std::vector<std::string> SplitWords(const std::string& line);
// A whole word as an int; a fault for anything else.
int ParseInt(const std::string& word, const std::string& file, int nLine);

// UTF-8 to Shift-JIS (code page 932); a text that has no such form is a fault.
std::string Utf8ToSjis(const std::string& utf8);

// "key = value" lines; the value is converted to Shift-JIS, "\n" in it
// becomes a line break. Keys are unique.
class cTextTable {
 public:
  void Load(const std::string& path);
  // A key that the file does not hold is a fault.
  std::string Get(const std::string& key) const;
  bool Has(const std::string& key) const { return m_map.count(key) != 0; }

 private:
  std::string m_file;
  std::map<std::string, std::string> m_map;
};
