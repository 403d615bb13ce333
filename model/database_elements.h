// The element records of the ten databases.
#pragma once

#include "model/database_anime.h"
#include "model/database_effect.h"
#include "model/database_files.h"
#include "model/database_sword.h"
