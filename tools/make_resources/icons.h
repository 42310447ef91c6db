#pragma once
// Small pictures drawn in proportion to their cell, so that one drawing
// serves the 32-dot items, the 16-dot item icons, the symbol letters and the
// status icons alike (pictures_items.cpp, pictures_screen.cpp,
// pictures_accessory.cpp).
#include "tools/make_resources/canvas.h"

namespace resources {

enum class eIcon {
    Coin, Gem, Heart, Star, Key, Potion, Apple, Crown, Clock, Shield, Sword, Bomb, Boots, Bell, Ring,
    Scroll, Book, Feather, Cherry, Meat, Lamp, Flag, Orb, Letter, Note, Skull, Drop, Flame, Leaf, Moon,
    Sun, House, Chest, Hammer, Wand, Carrot, Mushroom, Shell, Bone, Diamond,
    ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Circle, Cross, Triangle, Square,
};

// Draws the icon filling a square cell (16 or 32 dots as a rule), outlined;
// ramp picks the main colour where the icon has one (-1: its own colour).
cCanvas DrawIcon(eIcon icon, int size, int ramp = -1);

}  // namespace resources
