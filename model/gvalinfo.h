// Names of the common variables (data\GValInfo.dat): int32 data version,
// int32 count, then one name record each. Read and written by the editor only.
#pragma once

#include "model/stage_parts.h"  // cEdVarName, the record the stage keeps its names in

enum { COMMON_VARIABLES = 256 };

typedef cCheckedVector<cEdVarName> cVarNameList;

// 1, or 0 when the file cannot be opened or is damaged; the list is then unchanged.
int LoadVarNameList(cVarNameList& list, const char* lpPath);
// 0 when the file cannot be created or written completely.
int SaveVarNameList(cVarNameList& list, const char* lpPath);
