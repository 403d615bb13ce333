// The value and element types the editor's pages bind, compiled once here.
#include <cstdint>

#include "editor/controls/editval.h"

template class cEditValCtrl<int8_t>;
template class cEditValCtrl<uint8_t>;
template class cEditValCtrl<short>;
template class cEditValCtrl<int>;
template class cEditValCtrl<double>;
