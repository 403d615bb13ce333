// The value and element types the editor's pages bind, compiled once here.
#include <cstdint>

#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/pure/strprintf.h"

static_assert(CMDKIND_BUTTON == CTRL_KIND_BUTTON && CMDKIND_EDITVALUE == CTRL_KIND_EDITVALUE &&
                  CMDKIND_TEXT == CTRL_KIND_TEXT && CMDKIND_BITMAP == CTRL_KIND_BITMAP &&
                  CMDKIND_CHECK == CTRL_KIND_CHECK && CMDKIND_COMBO == CTRL_KIND_COMBO &&
                  CMDKIND_RECORDLIST == CTRL_KIND_RECORDLIST,
              "command bindings name controls by their kinds");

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
