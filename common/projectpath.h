// Paths that come from a file anyone may have made (a project's files, a replay, an ini
// file, the command line): a project folder is shared between game makers, so a file the
// programs create, write, move or remove at such a path must lie inside the project.
// Both '\' and '/' separate names here, as they do for the system.
#pragma once

#include <string>

// What keeps a path from naming a file inside the project folder.
enum eProjectPathForm {
  PROJECT_PATH_INSIDE = 0,  // relative, and no part of it climbs out
  PROJECT_PATH_EMPTY,       // no name at all
  PROJECT_PATH_PARENT,      // a part ".." (or dots and spaces the system takes as "..")
  PROJECT_PATH_DRIVE,       // a ':' anywhere: a drive ("C:", "C:x") or a file's stream
  PROJECT_PATH_ROOT,        // begins with a separator
  PROJECT_PATH_SHARE,       // begins with two separators ("\\server\share", "\\?\")
  PROJECT_PATH_DEVICE       // a part the system takes for a device ("NUL", "com1.rkg", "CON .x")
};
eProjectPathForm ClassifyProjectPath(const char* lpPath);

// 1 when lpPath names a file inside the project folder; otherwise a report line naming
// lpWhat, the path and why it is refused, and 0.
int CheckProjectPath(const char* lpPath, const char* lpWhat);

// The part after the last '\' or '/' (a trail byte is no separator).
const char* FileNameOf(const char* lpPath);

// The path with every separator as '\', a leading ".\" and inner "." parts dropped: the
// form in which two paths are compared.
std::string PathCompareForm(const char* lpPath);

// 1 when the two paths name one file as the system sees it: separators of either kind and
// "." parts make no difference, and names are compared as the file system compares them
// (HostSameName: on Windows the case of any letter makes none). Paths are compared as
// written: a relative and an absolute path of one file differ.
int SamePath(const char* lpA, const char* lpB);

// 1 when lpPath lies below the folder lpFolder (given with or without its final '\');
// rest gets what follows the folder. Compared as SamePath compares.
int PathBelow(const char* lpPath, const char* lpFolder, std::string* lpRest = nullptr);
