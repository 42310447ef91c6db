#pragma once
// The ten pages of the database window, one per table in table order. The
// sound effect and music pages are sound_pages.h; the other eight show the
// shared pattern (database_page.h) until their own fields join them.
#include "editor/database/database_page.h"
#include "editor/database/anime_pages.h"
#include "editor/database/bitmap_pages.h"
#include "editor/database/effect_kind_pages.h"
#include "model/database.h"

// The tabs in order: caption, dialog, entry list, hidden entries, fill-up size, most entries.
extern const cDbPageSpec kDatabasePageSpecs[kDbTableCount];

class cSwordTypePage : public cDatabasePage<cEdSwordType> {
public:
    cSwordTypePage(cWindow* owner, cWindowManager* manager);
};

