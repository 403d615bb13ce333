/*
 * Keeps lists as plain vectors searched from the front: AddUnique appends only after Contains
 * finds no equal text, and the bulk calls feed a copy of the other list through the single-item
 * ones.
 */
#include "editor/core/stringvec.h"

#include <cstring>

int StrEqual(const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) == 0; }

void Add(cStringVector& v, const std::string& s) { v.push_back(s); }

int Contains(const cStringVector& v, const std::string& s) {
  for (const std::string& e : v)
    if (StrEqual(e, s)) return 1;
  return 0;
}

int AddUnique(cStringVector& v, const std::string& s) {
  if (Contains(v, s)) return 0;
  Add(v, s);
  return 1;
}

void AppendAll(cStringVector& v, const cStringVector& other) {
  // A copy, so that a list appended to itself doubles once.
  cStringVector add = other;
  for (const std::string& s : add) Add(v, s);
}

int AddUniqueAll(cStringVector& v, const cStringVector& other) {
  cStringVector add = other;
  int bAny = 0;
  // The |= calls AddUnique for every path; a short-circuiting || would stop adding after the first
  // success.
  for (const std::string& s : add) bAny |= AddUnique(v, s);
  return bAny;
}
