// Every binding the Editor's dialogs keep in entry vectors, built here once
// with the dialog helpers over those vectors, so that a missing member fails
// this library's build rather than a later dialog's. The value edits, combos
// and the slider are built in their own files; the check box is a template of
// the window layer and is built here.
#include <cstdint>

#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "editor/ui/ctrl_slider.h"
#include "lib/ui/ctrl.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/dialog.h"

template class cCtrlCheck<int8_t>;

// The entry-vector helpers of one binding.
#define T4_ENTRY_HELPERS(C)                                                                \
    template void cDialog::AttachCtrls<C>(cSafeVector<cCtrlEntry<C>>&);                    \
    template cCtrlEntry<C>* FindCtrl<C>(cSafeVector<cCtrlEntry<C>>&, uint16_t);            \
    template void EnableCtrl<C>(cSafeVector<cCtrlEntry<C>>&, uint16_t, bool);              \
    template void ShowCtrl<C>(cSafeVector<cCtrlEntry<C>>&, uint16_t, bool)

T4_ENTRY_HELPERS(cCtrlEditVal<int32_t>);
T4_ENTRY_HELPERS(cCtrlEditVal<double>);
T4_ENTRY_HELPERS(cCtrlEditVal<int8_t>);
T4_ENTRY_HELPERS(cCtrlEditVal<uint8_t>);
T4_ENTRY_HELPERS(cCtrlSlider);
T4_ENTRY_HELPERS(cCtrlCombo<int8_t>);
T4_ENTRY_HELPERS(cCtrlCombo<int16_t>);
T4_ENTRY_HELPERS(cCtrlCheck<int8_t>);
T4_ENTRY_HELPERS(cCtrlEditStr);
T4_ENTRY_HELPERS(cCtrlStatic);
