/*
 * Reads text sources in stages: raw numbered lines, then content lines, which callers split into
 * words or load into a key table. Line numbers travel with the text, so a fault found late can
 * still name its place. Problems surface as cSourceError exceptions, and table values are
 * converted to Shift-JIS while loading, so lookups need no further conversion.
 */
#include "tools/samplegen/lib/textdata.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

void SourceFault(const std::string& file, int nLine, const std::string& what) {
  std::ostringstream s;
  s << file;
  // Callers pass 0 when the fault belongs to the file as a whole, and the message then has no line
  // number.
  if (nLine > 0) s << ":" << nLine;
  s << ": " << what;
  throw cSourceError(s.str());
}

std::vector<SOURCELINE> ReadSourceLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) SourceFault(path, 0, "cannot be opened");
  std::vector<SOURCELINE> lines;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    // Binary mode leaves the '\r' of a CRLF ending in the line, so it is removed here and both
    // kinds of line end read alike.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back({n, line});
  }
  return lines;
}

std::vector<SOURCELINE> ReadContentLines(const std::string& path) {
  std::vector<SOURCELINE> out;
  for (SOURCELINE& l : ReadSourceLines(path)) {
    size_t p = l.text.find_first_not_of(" \t");
    if (p == std::string::npos || l.text[p] == '#') continue;
    // The line keeps its number from the file, counted with the skipped lines, and its leading
    // blanks.
    out.push_back(l);
  }
  return out;
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) {
    // Only a '#' that starts a word opens a comment, so a note such as "F#3" stays whole.
    if (w[0] == '#') break;  // the rest of the line is a comment
    words.push_back(w);
  }
  return words;
}

int ParseInt(const std::string& word, const std::string& file, int nLine) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(word.c_str(), &end, 10);
  // strtol stops at the first character it can't use, so "12x" leaves end on the 'x'. The explicit
  // limits matter where long is wider than int; -2147483648 is refused too.
  if (word.empty() || *end != '\0' || errno == ERANGE || v < -2147483647L || v > 2147483647L)
    SourceFault(file, nLine, "\"" + word + "\" is not a whole number");
  return static_cast<int>(v);
}

std::string Utf8ToSjis(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw cSourceError("no UTF-8 to CP932 conversion on this host");
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* o = &out[0];
  size_t outLeft = out.size();
  size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
  // Closed before the result is tested, so the throw below does not leave the descriptor open.
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) throw cSourceError("text has no Shift-JIS form: " + utf8);
  // iconv lowers outLeft by what it wrote. A 3-byte kana gets a 10-byte buffer, leaves 8 and is
  // cut to 2.
  out.resize(out.size() - outLeft);
  return out;
}

void cTextTable::Load(const std::string& path) {
  m_file = path;
  for (const SOURCELINE& l : ReadContentLines(path)) {
    // The first '=' splits the line, so a value may itself contain '='.
    size_t eq = l.text.find('=');
    if (eq == std::string::npos) SourceFault(path, l.nLine, "expected \"key = value\"");
    auto trim = [](std::string s) {
      size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
      return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    std::string key = trim(l.text.substr(0, eq));
    std::string value = trim(l.text.substr(eq + 1));
    if (key.empty()) SourceFault(path, l.nLine, "empty key");
    if (m_map.count(key)) SourceFault(path, l.nLine, "key \"" + key + "\" given twice");
    std::string expanded;
    for (size_t i = 0; i < value.size(); ++i) {
      // Expanded before the conversion, because the second byte of a Shift-JIS character can equal
      // '\\' and would be mistaken for an escape.
      if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
        expanded += '\n';
        ++i;
      } else {
        expanded += value[i];
      }
    }
    try {
      m_map[key] = Utf8ToSjis(expanded);
    } catch (const cSourceError& e) {
      // The conversion knows neither file nor line, so its fault is thrown again with both.
      SourceFault(path, l.nLine, e.what());
    }
  }
}

std::string cTextTable::Get(const std::string& key) const {
  auto it = m_map.find(key);
  if (it == m_map.end()) SourceFault(m_file, 0, "no text \"" + key + "\"");
  return it->second;
}
