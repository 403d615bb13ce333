/*
 * Fills the display settings from the defaults, the ini file and the command line.
 * SetSystemIniDefaults has to run before ReadSystemIni, which changes only the fields whose keys
 * it finds; SetFreeStageFromCommandLine goes last if its path is to win. ReadSystemIni alternates
 * ReadKey and ReadValue on one open file, and Apply looks each key up in the key table, where its
 * position selects the field.
 */
#include "game/app/systemini.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/files.h"
#include "common/report.h"
#include "model/system_items.h"

SYSTEMINI SystemIni = {};

namespace {
// A key or value; a line longer than the buffer keeps its first bytes.
class cIniText {
 public:
  void Clear() { m_str.clear(); }
  void Add(int c) {
    if (m_str.size() < INI_TEXT_SIZE - 1) m_str.push_back(static_cast<char>(c));
  }
  const std::string& Str() const { return m_str; }

 private:
  std::string m_str;
};

// Text without a leading number gives 0; the clamps matter where long is wider than int.
int ToInt(const std::string& text) {
  long v = std::strtol(text.c_str(), nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// The order must follow the INI_ indexes, and nIndex must be below INI_FREESTAGE.
int32_t* IntField(SYSTEMINI* lpIni, int nIndex) {
  int32_t* fields[INI_FREESTAGE] = {&lpIni->nDirect3D, &lpIni->nWindowMode, &lpIni->nBpp, &lpIni->nVSync,
                                    &lpIni->nShowFps};
  return fields[nIndex];
}

void Apply(SYSTEMINI* lpIni, const cCheckedVector<cEdIniOption>& keys, const std::string& key,
           const std::string& value) {
  for (int i = 0; i < keys.Size(); ++i) {
    if (!keys.At(i).m_strKey.Equals(key.c_str())) continue;
    // FreeStage takes 2 to 259 bytes; a shorter or longer value leaves the earlier one in place.
    if (i < INI_FREESTAGE) {
      *IntField(lpIni, i) = ToInt(value);
    } else if (i == INI_FREESTAGE && value.size() >= 2 && value.size() < FREESTAGE_SIZE) {
      std::memcpy(lpIni->szFreeStage, value.c_str(), value.size() + 1);
    }
    return;
  }
}

enum KeyEnd { KEY_VALUE, KEY_LINE, KEY_FINISHED, KEY_UNFINISHED };

// Reads a key up to "=", the end of a line or the end of the file.
KeyEnd ReadKey(FILE* fp, cIniText& key) {
  key.Clear();
  for (;;) {
    int c = std::fgetc(fp);
    if (c == EOF) return KEY_UNFINISHED;
    // Blanks are dropped anywhere in a key, so "A B=1" gives the key "AB".
    if (c == '\r' || c == ' ' || c == '\t') continue;
    if (c == '\n') return key.Str() == "Exit" ? KEY_FINISHED : KEY_LINE;
    if (c == '\0') return KEY_FINISHED;
    if (c == '=') return KEY_VALUE;
    key.Add(c);
  }
}

void ReadValue(FILE* fp, cIniText& value) {
  value.Clear();
  for (;;) {
    int c = std::fgetc(fp);
    if (c == EOF) return;
    // A NUL ends the file for the next key too.
    if (c == '\0') {
      std::ungetc(c, fp);
      return;
    }
    // The rest of the line is left for ReadKey: in "16 // x" the value is 16, and "//x" then comes
    // back as a KEY_LINE and is skipped.
    if (c == ' ' || c == '\t' || c == '/' || c == '\n') return;
    value.Add(c);
  }
}
}  // namespace

int ReadSystemIni(const char* lpFile, SYSTEMINI* lpIni, const cCheckedVector<cEdIniOption>& keys) {
  FILE* fp = OpenFileAt(lpFile, "rb");
  if (!fp) return 0;
  cIniText key, value;
  int nResult = 1;
  for (int n = 0; n < INI_MAX_ENTRIES; ++n) {
    KeyEnd end = ReadKey(fp, key);
    if (end == KEY_LINE) continue;
    // Entries applied before a missing end marker stay in force although the result is 0.
    if (end == KEY_FINISHED || end == KEY_UNFINISHED) {
      nResult = end == KEY_FINISHED;
      break;
    }
    ReadValue(fp, value);
    Apply(lpIni, keys, key.Str(), value.Str());
  }
  std::fclose(fp);
  return nResult;
}

void SetSystemIniDefaults(SYSTEMINI* lpIni, const cCheckedVector<cEdIniOption>& keys) {
  for (int i = 0; i < INI_FREESTAGE; ++i) *IntField(lpIni, i) = keys.At(i).m_nDefault;
  const cString& text = keys.At(INI_FREESTAGE).m_strDefault;
  // A default that is too long leaves this empty string.
  lpIni->szFreeStage[0] = '\0';
  if (text.Size() < FREESTAGE_SIZE)
    std::memcpy(lpIni->szFreeStage, text.GetStr(), text.Size() + 1);
  else
    ReportF("System.ini default FreeStage of %d bytes is longer than a stage path may be; it is ignored",
            static_cast<int>(text.Size()));
}

bool SetFreeStageFromCommandLine(SYSTEMINI* lpIni, const char* lpCommandLine) {
  if (!lpCommandLine || !*lpCommandLine) return true;
  size_t n = std::strlen(lpCommandLine);
  // The quotes count towards the limit, as the length is tested before they are removed.
  if (n >= FREESTAGE_SIZE) {
    ReportF("command line of %d bytes is longer than a stage path may be; it is ignored", static_cast<int>(n));
    return false;
  }
  // The editor quotes the path, so that one with a blank arrives whole; a path holds no quotes.
  const char* lpPath = lpCommandLine;
  // For "a b" with its quotes n is 5, and the 3 bytes between them are copied.
  if (n >= 2 && lpPath[0] == '"' && lpPath[n - 1] == '"') {
    ++lpPath;
    n -= 2;
  }
  std::memcpy(lpIni->szFreeStage, lpPath, n);
  lpIni->szFreeStage[n] = '\0';
  return true;
}
