#pragma once
// An item in play: an item placed on a cell of the stage, a summoned item,
// the item a non-player character carries, or a short-lived item the play
// scene builds to hand an item over directly. It is a game object with its
// own copy of the item definition; it has no flows. What it does when taken
// is its list of item commands (item_commands.h), run for the hero.
#include <cstdint>

#include "game/actors/game_object.h"
#include "model/item.h"

struct DDSURFACEDATA;

class cItemObject : public cGameObject {
public:
    cItemObject() = default;

    // The graphic's bottom edge stays where it was when the size changes.
    void KeepFeetOnResize(int newSize, int oldSize) override;

    // Set up from a definition, whose size of 0 is made 1 first. The body is
    // the stage's item hit size centred on a 32-dot cell. A carried item is
    // present at once and keeps size 1; any other takes the definition's size.
    void Init(int id, cEdItem& definition, int carried);
    // Puts the graphic on a cell of the stage; the edge code of the vertical clamp.
    int PlaceItemAtCell(int column, int row);
    // Draws the item and its mark at its screen rectangle (UpdateScreenRect
    // first). hold: the animation stands still. A transparent item draws
    // nothing and answers its transparent value; otherwise the result of the
    // last blit.
    int DrawItem(DDSURFACEDATA* dest, int hold);

    cEdItem m_Def;          // the item's own copy of its definition
    int32_t m_bCarried = 0; // carried by a character: never drawn, touched or resized
};
