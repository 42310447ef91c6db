// "bmp\Item.bmp" (two 32 x 32 frames per item, item n at ((n / 15) x 64,
// (n % 15) x 32)) and "bmp\Item_Mini.bmp" (the same items as 16 x 16 icons
// at ((n / 15) x 32, (n % 15) x 16)).
//
//   0..39    one of each kind of thing
//   40..59   the same in other colours: coins, gems, potions, keys, orbs, stars
//   60..119  coins, gems, hearts, stars, potions and orbs in ten colours each
#include <vector>

#include "tools/make_resources/icons.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"
#include "tools/make_resources/sprite_kit.h"

namespace resources {

namespace {

struct cItem {
    eIcon icon;
    int ramp;  // -1: the icon's own colour
};

std::vector<cItem> Items() {
    std::vector<cItem> items;
    for (int i = 0; i <= static_cast<int>(eIcon::Diamond); ++i) items.push_back({static_cast<eIcon>(i), -1});
    const cItem kMore[20] = {
        {eIcon::Coin, kGreyRamp},    {eIcon::Coin, kRedRamp},      {eIcon::Gem, kSkyRamp},
        {eIcon::Gem, kGreenRamp},    {eIcon::Gem, kPurpleRamp},    {eIcon::Potion, kBlueRamp},
        {eIcon::Potion, kGreenRamp}, {eIcon::Potion, kYellowRamp}, {eIcon::Potion, kPurpleRamp},
        {eIcon::Key, kGreyRamp},     {eIcon::Key, kRedRamp},       {eIcon::Key, kBlueRamp},
        {eIcon::Orb, kRedRamp},      {eIcon::Orb, kGreenRamp},     {eIcon::Orb, kBlueRamp},
        {eIcon::Orb, kYellowRamp},   {eIcon::Heart, kYellowRamp},  {eIcon::Star, kRedRamp},
        {eIcon::Star, kSkyRamp},     {eIcon::Star, kGreenRamp}};
    items.insert(items.end(), kMore, kMore + 20);
    for (eIcon family : {eIcon::Coin, eIcon::Gem, eIcon::Heart, eIcon::Star, eIcon::Potion, eIcon::Orb})
        for (int r = 1; r <= 10; ++r) items.push_back({family, r});
    return items;
}

// The second frame: the item a dot higher with a glint, so that items seem
// to shimmer when the two frames alternate.
cCanvas Shimmer(const cCanvas& first) {
    cCanvas c(32, 32);
    c.Blit(first, 0, -1);
    int gx = 0, gy = 0;
    for (int y = 0; y < 32 && !gx; ++y)
        for (int x = 0; x < 32; ++x)
            if (c.At(x, y) && c.At(x, y + 3)) {
                gx = x + 3, gy = y + 3;
                break;
            }
    if (gx) Glint(c, gx, gy, 2, kWhite);
    return c;
}

}  // namespace

cCanvas ItemPicture() {
    // Both frames side by side in each 64 x 32 cell.
    std::vector<cCanvas> cells;
    for (const cItem& item : Items()) {
        const cCanvas first = DrawIcon(item.icon, 32, item.ramp);
        cCanvas cell(64, 32);
        cell.Blit(first, 0, 0);
        cell.Blit(Shimmer(first), 32, 0);
        cells.push_back(cell);
    }
    return ColumnSheet(512, 480, 64, 32, cells);
}

cCanvas ItemMiniPicture() {
    // A 16-dot icon in each 32 x 16 cell, at its left.
    std::vector<cCanvas> cells;
    for (const cItem& item : Items()) cells.push_back(DrawIcon(item.icon, 16, item.ramp));
    return ColumnSheet(256, 240, 32, 16, cells);
}

}  // namespace resources
