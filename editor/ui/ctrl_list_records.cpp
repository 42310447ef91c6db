#include "editor/ui/ctrl_list_records.h"

template class cCtrlList<cEdAnime>;
template class cCtrlList<cEdAnimeSet>;
template class cCtrlList<cEdAnimePattern>;
template class cCtrlList<cEdBgm>;
template class cCtrlList<cEdBmpCharaExc>;
template class cCtrlList<cEdEffect>;
template class cCtrlList<cEdEffectFrame>;
template class cCtrlList<cEdCharaEffect>;
