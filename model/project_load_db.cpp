// The databases step of the project load.
#include "model/database_set.h"
#include "model/system_record.h"

namespace {
int BgmCount() { return Database.Size(DB_BGM); }
}  // namespace

void LoadModelDatabases() {
  Database.LoadAll();
  // Scene music read from now on is held to the BGM database.
  SetBgmCountSource(BgmCount);
}
