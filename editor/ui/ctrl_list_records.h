#pragma once
// The data-bound lists of the database records, built once in
// ctrl_list_records.cpp. Dialogs that bind one of these include this header
// instead of ctrl_list.h.
#include "editor/ui/ctrl_list.h"
#include "model/database_anime.h"
#include "model/database_effect.h"
#include "model/database_media.h"
#include "model/database_sword.h"

extern template class cCtrlList<cEdAnime>;
extern template class cCtrlList<cEdAnimeSet>;
extern template class cCtrlList<cEdAnimePattern>;
extern template class cCtrlList<cEdBgm>;
extern template class cCtrlList<cEdBmpCharaExc>;
extern template class cCtrlList<cEdEffect>;
extern template class cCtrlList<cEdEffectFrame>;
extern template class cCtrlList<cEdCharaEffect>;
extern template class cCtrlList<cEdScrEffect>;
extern template class cCtrlList<cEdPicture>;
extern template class cCtrlList<cEdSound>;
extern template class cCtrlList<cEdSwordPos>;
extern template class cCtrlList<cEdSwordType>;
