// The databases step of the project load, apart from the placeable records
// (whose reference limits name the databases with an enum of their own).
#include "model/database_set.h"
#include "model/system_record.h"

namespace {
int BgmCount() { return Database.Count(DB_BGM); }
}  // namespace

void LoadModelDatabases() {
  Database.LoadAll();
  // Scene music read from now on is held to the BGM database.
  SetBgmCountSource(BgmCount);
}
