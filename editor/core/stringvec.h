// Lists of file paths that keep the order in which the paths came, some without repeats.
#pragma once

#include <string>

#include "common/checked.h"

typedef cCheckedVector<std::string> cStringVector;

// Non-zero when the texts (up to their first zero byte) are the same; letter case counts.
int StrEqual(const std::string& a, const std::string& b);

void Add(cStringVector& v, const std::string& s);
int Contains(const cStringVector& v, const std::string& s);
// 1 when appended, 0 when already listed.
int AddUnique(cStringVector& v, const std::string& s);
void AppendAll(cStringVector& v, const cStringVector& other);
// 1 when at least one was appended; a path twice in the other list is added once.
int AddUniqueAll(cStringVector& v, const cStringVector& other);
