// The value and element types the editor's pages bind, compiled once here.
#include <cstdint>

#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/pure/strprintf.h"

// Plain ints: the two enumerations are distinct types.
static_assert(int{CMDKIND_BUTTON} == int{CTRL_KIND_BUTTON} && int{CMDKIND_EDITVALUE} == int{CTRL_KIND_EDITVALUE} &&
                  int{CMDKIND_TEXT} == int{CTRL_KIND_TEXT} && int{CMDKIND_BITMAP} == int{CTRL_KIND_BITMAP} &&
                  int{CMDKIND_CHECK} == int{CTRL_KIND_CHECK} && int{CMDKIND_COMBO} == int{CTRL_KIND_COMBO} &&
                  int{CMDKIND_RECORDLIST} == int{CTRL_KIND_RECORDLIST},
              "command bindings name controls by their kinds");

// These match the extern declarations in editval.h; removing one can leave pages that use the type
// with unresolved symbols at link time.
template class cEditValCtrl<int8_t>;
template class cEditValCtrl<uint8_t>;
template class cEditValCtrl<short>;
template class cEditValCtrl<int>;
template class cEditValCtrl<double>;
// Explicit instantiation compiles every member, even those no page calls, so a type added here
// must suit the whole class.
template class cComboCtrl<int8_t>;
template class cComboCtrl<uint8_t>;
template class cComboCtrl<short>;
template class cComboCtrl<int>;
// Like the combos, the check boxes bind whole-number types only; double is for edits.
template class cCheckCtrl<int8_t>;
template class cCheckCtrl<uint8_t>;
template class cCheckCtrl<short>;
template class cCheckCtrl<int>;
