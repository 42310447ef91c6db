// The lists of the database records and the dialogs' attach of each list
// entry, built once here so that a missing member fails this library's build.
#include "editor/ui/ctrl_list_records.h"

#include "lib/ui/dialog.h"

#define T4_LIST_OF(T)              \
    template class cCtrlList<T>; \
    template void cDialog::AttachCtrls<cCtrlList<T>>(cCtrlEntry<cCtrlList<T>>&)

T4_LIST_OF(cEdAnime);
T4_LIST_OF(cEdAnimeSet);
T4_LIST_OF(cEdAnimePattern);
T4_LIST_OF(cEdBgm);
T4_LIST_OF(cEdBmpCharaExc);
T4_LIST_OF(cEdEffect);
T4_LIST_OF(cEdEffectFrame);
T4_LIST_OF(cEdCharaEffect);
T4_LIST_OF(cEdScrEffect);
T4_LIST_OF(cEdPicture);
T4_LIST_OF(cEdSound);
T4_LIST_OF(cEdSwordPos);
T4_LIST_OF(cEdSwordType);
