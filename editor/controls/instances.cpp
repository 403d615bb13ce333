// The value and element types the editor's pages bind, compiled once here.
#include <cstdint>

#include "editor/controls/combo.h"
#include "editor/controls/editval.h"

template class cEditValCtrl<int8_t>;
template class cEditValCtrl<uint8_t>;
template class cEditValCtrl<short>;
template class cEditValCtrl<int>;
template class cEditValCtrl<double>;
template class cComboCtrl<int8_t>;
template class cComboCtrl<uint8_t>;
template class cComboCtrl<short>;
template class cComboCtrl<int>;
template class cCheckCtrl<int8_t>;
template class cCheckCtrl<uint8_t>;
template class cCheckCtrl<short>;
template class cCheckCtrl<int>;
