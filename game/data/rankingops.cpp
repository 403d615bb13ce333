/*
 * Finds and fills places in a ranking table, builds the path of a stage's ranking file and turns
 * times into text. Loading and saving both get their path from MakeRankingPath, so a mode without
 * rankings or a refused path ends there: loading then empties the tables and saving writes
 * nothing.
 */
#include <cstdio>
#include <string>

#include "common/numberformat.h"
#include "common/paths.h"
#include "common/projectpath.h"
#include "common/safewrite.h"
#include "common/wintypes.h"
#include "game/data/ranking.h"

int cRankTable::FindPosition(int nScore) const {
  for (int i = 0; i < m_vEntries.Size(); ++i) {
    const cRankEntry& e = m_vEntries.At(i);
    // The first empty place ends the search, so used places must stand in front. With 90, 70, 70
    // and higher first, a new 70 beats none of them and gets index 3, the first empty place.
    if (!e.m_bUsed) return i;
    if (m_bHigherFirst ? nScore > e.m_nScore : nScore < e.m_nScore) return i;
  }
  return -1;
}

void cRankTable::Insert(const char* lpName, int nScore) {
  const int p = FindPosition(nScore);
  cRankEntry e;
  e.m_bUsed = 1;
  e.m_strName.Set(lpName ? lpName : "");
  e.m_nScore = nScore;
  // The table is one entry too long until the pop below. When no place was found the new entry is
  // itself the last, so it drops out again and the table is unchanged.
  if (p >= 0)
    m_vEntries.insert(m_vEntries.begin() + p, e);
  else
    m_vEntries.push_back(e);
  m_vEntries.pop_back();
}

const char* RankingFolder(int nMode) {
  switch (nMode) {
    case 0: return "user_data\\story\\";
    case 1: return "user_data\\challenge\\";
    case 2: return "user_data\\free\\";
    default: return nullptr;
  }
}

bool MakeRankingPath(cString* lpOut, int nMode, const char* lpStage) {
  lpOut->Set("");
  const char* folder = RankingFolder(nMode);
  if (!folder) return false;
  // The stage name comes from a project file, an ini file or the command line: its folders
  // go at either separator, and what is left must still name a file in the folder.
  const char* name = FileNameOf(lpStage);
  char path[MAX_PATH];
  const int n = std::snprintf(path, sizeof path, "%s%s%s", folder, name, "rkg");
  // snprintf returns the length the whole text needs, so a result of the buffer's size or more
  // means the path was cut.
  if (n < 0 || n >= static_cast<int>(sizeof path)) return false;
  if (!CheckProjectPath(path, "ranking file")) return false;
  lpOut->Set(path);
  return true;
}

int LoadRanking(cRankFile& file, int nMode, const char* lpStage) {
  cString path;
  if (!MakeRankingPath(&path, nMode, lpStage)) {
    file.Reset();
    return 0;
  }
  return LoadRankFile(file, path.GetStr());
}

int SaveRanking(cRankFile& file, int nMode, const char* lpStage) {
  cString path;
  if (!MakeRankingPath(&path, nMode, lpStage)) return 0;
  return SaveAndReport(file, path.GetStr());
}

const char* FormatTime(cString* lpOut, int nHundredths) {
  // 12345 hundredths give t = 123, so 2 minutes, 3 seconds and 45 hundredths: "02:03.45".
  const int t = nHundredths / 100;
  cString minutes, seconds, hundredths;
  FormatNumber(&minutes, t / 60, 2, 1, 0);
  FormatNumber(&seconds, t % 60, 2, 1, 0);
  FormatNumber(&hundredths, nHundredths % 100, 2, 1, 0);
  const std::string text = std::string(minutes.GetStr()) + ":" + seconds.GetStr() + "." + hundredths.GetStr();
  lpOut->Set(text.c_str());
  // The pointer is into lpOut's own text, so it is good only while that string lives unchanged.
  return lpOut->GetStr();
}
