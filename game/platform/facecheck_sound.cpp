// The sound call of the program face against the layer's own declaration.
#include <type_traits>

#include "game/platform/dssound.h"
#include "game/seam/program.h"

#define FACE(f) static_assert(std::is_pointer<decltype(&f)>::value, #f);

FACE(DS_PlayCursorSound)
