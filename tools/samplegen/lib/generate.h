// Builds the whole sample project folder from the sources under data/.
#pragma once

#include <string>

// The file that marks a folder as one this generator made, and so may replace.
#define SAMPLE_MARKER ".korvane-sample"

// Writes the project into outDir (created, or replaced when it holds the
// marker; any other non-empty folder is refused). 1 on success; 0 with the
// reason in *lpError.
int GenerateSampleProject(const std::string& dataDir, const std::string& outDir, std::string* lpError);
