// Listing the files of one folder by extension.
#pragma once

#include <string>
#include <vector>

// Appends "folder\name" for every entry matching "folder\*.ext" (folders that
// match included, in the order the system gives them); 0 when nothing matches.
int ListFiles(std::vector<std::string>& out, const char* lpFolder, const char* lpExt);
