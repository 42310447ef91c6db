#pragma once
// The ten pages of the database window, one per table in table order, on
// the page pattern of database_page.h: the animation tabs (anime_pages.h),
// the bitmap tabs (bitmap_pages.h), the sword types (sword_page.h), the
// effect kinds (effect_kind_pages.h) and the sound tabs (sound_pages.h).
#include "editor/database/database_page.h"
#include "editor/database/anime_pages.h"
#include "editor/database/bitmap_pages.h"
#include "editor/database/effect_kind_pages.h"
#include "editor/database/sound_pages.h"
#include "editor/database/sword_page.h"
#include "model/database.h"

// The tabs in order: caption, dialog, entry list, hidden entries, fill-up size, most entries.
extern const cDbPageSpec kDatabasePageSpecs[kDbTableCount];
inline const cDbPageSpec& DbPageSpec(eDbTable table) { return kDatabasePageSpecs[static_cast<int>(table)]; }

