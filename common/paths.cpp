/*
 * Edits path text by whole Shift-JIS characters, so a trail byte 0x5C does not split a name. The
 * conversions to relative and full paths cut an absolute path into a root and names, work on the
 * names and join them again. They assign the result only once it fits, so a failed conversion
 * leaves the caller's path alone. The buffer and cString forms wrap the std::string forms.
 */
#include "common/paths.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/files.h"
#include "common/files_host.h"
#include "common/report.h"
#include "common/sjis.h"

namespace {

const size_t NPOS = std::string::npos;

// Strictly less, because the terminator needs the last byte of a MAX_PATH buffer.
bool FitsPath(const std::string& s) { return s.size() < MAX_PATH; }

// Index of the last whole character c of s, or NPOS.
size_t LastChar(const std::string& s, char c) {
  const char* p = SjisFindLastChar(s.c_str(), c);
  return p ? static_cast<size_t>(p - s.c_str()) : NPOS;
}

bool EndsWithSeparator(const std::string& s) {
  size_t last = LastChar(s, '\\');
  return last != NPOS && last + 1 == s.size();
}

// Replaces every whole character from by to.
void ReplaceChar(std::string& s, char from, char to) {
  // One byte replaces one byte, so the string is not reallocated and p stays valid during the
  // walk.
  for (const char* p = s.c_str(); *p; p = SjisNext(p))
    if (*p == from) s[static_cast<size_t>(p - s.c_str())] = to;
}

void CopyToBuffer(char* lpDest, const std::string& s) {
  const size_t n = SjisWholePrefix(s.c_str(), MAX_PATH - 1);
  std::memcpy(lpDest, s.data(), n);
  lpDest[n] = '\0';
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Letters of ASCII names compare without case; double-byte characters as they are.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // A trail byte can have the value of an ASCII letter, so the pair is compared unfolded and
    // stepped over together.
    if (IsSjisLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
      return false;
    }
  }
  return true;
}

// Folder and file names follow the host's file system.
bool SameName(const std::string& a, const std::string& b) {
#ifdef _WIN32
  return SameIgnoringCase(a, b);
#else
  return a == b;
#endif
}

// An absolute path as its root ("X:", "\" or "\\server\share") and the names after it.
struct SPLITPATH {
  std::string strRoot;
  std::vector<std::string> vParts;
};

std::vector<std::string> SplitNames(const std::string& s) {
  std::vector<std::string> parts;
  if (s.empty()) return parts;
  size_t start = 0;
  for (const char* p = s.c_str(); *p; p = SjisNext(p)) {
    if (*p != '\\') continue;
    size_t at = static_cast<size_t>(p - s.c_str());
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
  // The last name is kept even when empty: "a\b\" gives "a", "b" and "". MakeRelativePath counts
  // on this, as it takes the last name for the file.
  parts.push_back(s.substr(start));
  return parts;
}

// Expects an absolute path: the last branch drops the first character as the root's '\'.
// "\\srv\share\a\b" gives the root "\\srv\share" and the names "a" and "b"; "C:\a" gives "C:" and
// "a".
SPLITPATH SplitAbsolute(const std::string& s) {
  SPLITPATH sp;
  std::string rest;
  if (s.compare(0, 2, "\\\\") == 0) {
    std::vector<std::string> names = SplitNames(s.substr(2));
    sp.strRoot = "\\\\";
    for (size_t i = 0; i < names.size(); ++i) {
      if (i < 2)
        sp.strRoot += (i ? "\\" : "") + names[i];
      else
        sp.vParts.push_back(names[i]);
    }
    return sp;
  }
  if (s.size() >= 2 && s[1] == ':') {
    sp.strRoot = s.substr(0, 2);
    rest = s.substr(2);
    if (!rest.empty() && rest[0] == '\\') rest.erase(0, 1);
  } else {
    sp.strRoot = "\\";
    rest = s.substr(1);
  }
  sp.vParts = SplitNames(rest);
  return sp;
}

}  // namespace

int IsRelativePath(const char* lpPath) {
  // Null and empty paths count as relative. After a lead byte, lpPath[1] is half a character and
  // cannot be a drive's colon.
  if (!lpPath || !*lpPath || IsSjisLeadByte(static_cast<unsigned char>(lpPath[0]))) return 1;
  return (lpPath[0] == '\\' || lpPath[1] == ':') ? 0 : 1;
}

int GetCurrentFolder(std::string& folder) {
  std::string s;
  if (!HostCurrentFolder(&s)) return 0;
#ifndef _WIN32
  // The splitting code knows only '\' as a separator.
  ReplaceChar(s, '/', '\\');
#endif
  // A root keeps its separator ("C:\", "\").
  if (EndsWithSeparator(s) && s.size() > 1 && !(s.size() == 3 && s[1] == ':')) s.pop_back();
  folder = s;
  return 1;
}

int MakeRelativePath(std::string& path) {
  if (IsRelativePath(path.c_str())) return 1;
  std::string cwd;
  if (!GetCurrentFolder(cwd)) return 0;
  SPLITPATH from = SplitAbsolute(cwd);
  SPLITPATH to = SplitAbsolute(path);
  if (!from.vParts.empty() && from.vParts.back().empty()) from.vParts.pop_back();  // a root's final '\'
  // Roots compare without case on each host, so "c:" and "C:" are the same drive even where folder
  // names must match exactly.
  if (!SameIgnoringCase(from.strRoot, to.strRoot)) return 0;

  // The last name of the path is its file; only the folders before it are shared.
  size_t toFolders = to.vParts.empty() ? 0 : to.vParts.size() - 1;
  size_t common = 0;
  while (common < from.vParts.size() && common < toFolders && SameName(from.vParts[common], to.vParts[common]))
    ++common;

  // From "C:\a\b", the path "C:\a\c\x.txt" shares one folder: one "..\" leaves b, and the tail
  // "c\x.txt" makes "..\c\x.txt". With all folders shared, "C:\a\b\x.txt" becomes ".\x.txt".
  std::string out;
  if (common == from.vParts.size())
    out = ".\\";
  else
    for (size_t i = common; i < from.vParts.size(); ++i) out += "..\\";
  std::string tail;
  for (size_t i = common; i < to.vParts.size(); ++i) tail += (i > common ? "\\" : "") + to.vParts[i];
  // No name is left for a folder above given with its final '\': from "C:\a\b", "C:\a\" becomes
  // "..", without a separator.
  if (tail.empty())
    out.pop_back();
  else
    out += tail;
  if (!FitsPath(out)) return 0;
  path = out;
  return 1;
}

int MakeRelativePath(char* lpPath) {
  // Works on a copy, so the buffer is written only on success.
  std::string s = lpPath;
  if (!MakeRelativePath(s)) return 0;
  CopyToBuffer(lpPath, s);
  return 1;
}

int MakeFullPath(std::string& path) {
  if (!IsRelativePath(path.c_str())) return 1;
  std::string cwd;
  if (!GetCurrentFolder(cwd)) return 0;
  std::string joined = cwd + (EndsWithSeparator(cwd) ? "" : "\\") + path;
  ReplaceChar(joined, '/', '\\');
  // Noted now, because the loop below drops empty names and with them the final '\'.
  bool bFolder = EndsWithSeparator(joined);
  SPLITPATH sp = SplitAbsolute(joined);
  // Used as a stack: with "C:\a\b" as the current folder, "..\c.txt" pushes a and b, pops b,
  // pushes c.txt and gives "C:\a\c.txt". A ".." at the root has nothing to pop and is ignored.
  std::vector<std::string> names;
  for (const std::string& name : sp.vParts) {
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (!names.empty()) names.pop_back();
      continue;
    }
    names.push_back(name);
  }
  std::string out = sp.strRoot;
  // A drive root comes back from SplitAbsolute as "C:" and needs its '\' here; the root "\"
  // already has one.
  if (!EndsWithSeparator(out)) out += '\\';
  for (size_t i = 0; i < names.size(); ++i) out += (i ? "\\" : "") + names[i];
  if (bFolder && !names.empty()) out += '\\';
  if (!FitsPath(out)) return 0;
  path = out;
  return 1;
}

int MakeFullPath(char* lpPath) {
  std::string s = lpPath;
  if (!MakeFullPath(s)) return 0;
  CopyToBuffer(lpPath, s);
  return 1;
}

void StripDirectory(std::string& path) {
  size_t sep = LastChar(path, '\\');
  if (sep != NPOS) path.erase(0, sep + 1);
}

void StripDirectory(cString& path) { StripDirectory(path.Raw()); }

int ChangeExtension(std::string& dest, const char* lpSrc, const char* lpExt) {
  // Copied before dest is assigned, so lpSrc may point into dest.
  std::string src = lpSrc ? lpSrc : "";
  dest = src;
  size_t dot = LastChar(src, '.');
  if (dot == NPOS) return 0;
  // With "bak", "save.dat" keeps its dot and becomes "save.bak"; a null lpExt cuts the dot too and
  // leaves "save".
  std::string changed = lpExt ? src.substr(0, dot + 1) + lpExt : src.substr(0, dot);
  if (!FitsPath(changed)) return 0;
  dest = changed;
  return 1;
}

int ChangeExtension(char* lpDest, const char* lpSrc, const char* lpExt) {
  std::string s;
  int ok = ChangeExtension(s, lpSrc, lpExt);
  // Copied on failure as well, since s then holds the plain source.
  CopyToBuffer(lpDest, s);
  return ok;
}

int RemoveExtension(std::string& path) {
  size_t dot = LastChar(path, '.');
  if (dot == NPOS) return 0;
  path.erase(dot);
  return 1;
}

int RemoveExtension(cString& path) { return RemoveExtension(path.Raw()); }

int GetExtension(std::string& dest, const char* lpPath) {
  const char* dot = SjisFindLastChar(lpPath, '.');
  if (!dot) return 0;
  dest = dot + 1;
  return 1;
}

int HasExtension(const char* lpPath, const char* lpExt) {
  std::string ext;
  return lpExt && GetExtension(ext, lpPath) && ext == lpExt ? 1 : 0;
}

int FindNumberedFile(std::string& dest, const char* lpPath, const char* lpExt) {
  std::string base;
  ChangeExtension(base, lpPath, lpExt);  // a name without a dot is used as it is
  char suffix[8];
  // Counting down makes the first hit the highest number; 42 is tried as "_042".
  for (int n = 999; n >= 0; --n) {
    FormatBounded(suffix, sizeof suffix, "_%d%d%d", n / 100, n / 10 % 10, n % 10);
    std::string name = base + suffix;
    // Every suffix has the same length, so if one name is too long, all are.
    if (!FitsPath(name)) return 0;
    if (PathExists(name.c_str())) {
      dest = name;
      return 1;
    }
  }
  return 0;
}

int FindNumberedFile(char* lpDest, const char* lpPath, const char* lpExt) {
  std::string s;
  if (!FindNumberedFile(s, lpPath, lpExt)) return 0;
  CopyToBuffer(lpDest, s);
  return 1;
}

int FindNumberedFile(cString& dest, const char* lpPath, const char* lpExt) {
  // The search fills a local string, so dest keeps its text when nothing is found.
  std::string s;
  if (!FindNumberedFile(s, lpPath, lpExt)) return 0;
  dest.Set(s.c_str());
  return 1;
}
