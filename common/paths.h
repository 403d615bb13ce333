// File names: relative and full paths, the file part, extensions and the
// numbered-file search. Paths are Shift-JIS text with '\' separators (Windows
// form) of at most MAX_PATH - 1 bytes; a buffer argument holds MAX_PATH bytes.
// Each buffer function has a std::string overload with the same result.
#pragma once

#include <string>

#include "common/cstring.h"
#include "common/wintypes.h"

// Relative means neither "\..." nor "X:...".
int IsRelativePath(const char* lpPath);
// The current folder in project form, without a final '\'; 0 when it cannot be read.
int GetCurrentFolder(std::string& folder);

// An absolute path becomes relative to the current folder (".\" for a file in
// it, "..\" for each folder up); 1, or 0 with the path unchanged when the
// current folder cannot be read or no relative path exists (another drive).
int MakeRelativePath(char* lpPath);
int MakeRelativePath(std::string& path);
// A relative path is joined to the current folder and "." and ".." resolved.
int MakeFullPath(char* lpPath);
int MakeFullPath(std::string& path);

// Keeps the part after the last '\' (a trail byte 0x5C is no separator).
void StripDirectory(std::string& path);
void StripDirectory(cString& path);

// Copies src to dest; with an extension, replaces what follows the last '.',
// without one removes the dot and what follows. 0 when src has no dot (dest
// is then a plain copy) or the result does not fit a path.
int ChangeExtension(char* lpDest, const char* lpSrc, const char* lpExt);
int ChangeExtension(std::string& dest, const char* lpSrc, const char* lpExt);
// Removes the last dot and what follows; 0 when there is no dot.
int RemoveExtension(std::string& path);
int RemoveExtension(cString& path);
// What follows the last dot (may be empty); 0 when there is no dot.
int GetExtension(std::string& dest, const char* lpPath);
// 1 when the path's extension equals lpExt exactly (given without the dot).
int HasExtension(const char* lpPath, const char* lpExt);

// "name.ext" becomes "name_AB.ext" with the digits a and b; false when the path has no
// dot (lpOut is then a plain copy). lpOut holds MAX_PATH bytes.
bool InsertDigitsBeforeExtension(char* lpOut, const char* lpPath, int a, int b);

// The existing "<path with extension lpExt>_NNN" with the highest NNN (999
// down to 000); 1, or 0 when none exists.
int FindNumberedFile(char* lpDest, const char* lpPath, const char* lpExt);
int FindNumberedFile(std::string& dest, const char* lpPath, const char* lpExt);
int FindNumberedFile(cString& dest, const char* lpPath, const char* lpExt);
