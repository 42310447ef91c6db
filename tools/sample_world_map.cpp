// The sample's world map: an island of 32 x 15 cells in the sea, a road
// along row 7 from the start past three worlds, over a bridge across the
// river, to the castle below the mountains. A world shows once the one before it is cleared,
// cannot be passed before it is cleared itself and can be played again
// afterwards. The map's background colour is the sea's, and the start lies
// far enough inside that the first view is the island whole: the hero
// stands at screen column 9 of 20 and row 7 of 15.
#include <cstring>

#include "model/world_map.h"
#include "tools/sample_world.h"

namespace sample {

namespace {

//   ~ sea and river   ^ mountain   T forest   (not crossed)
//   . grass   = road   H bridge   : sand   * flowers
const char* const kMapRows[] = {
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~:::::::::::::::~::::::::::::::~",
    "~:.^^^^^........~...^^^^^.....:~",
    "~:..^^^.......*.~....^^^......:~",
    "~:......*.TT....~.....^..^^^^^:~",
    "~:....*....TT...~.*.....^^^^^^:~",
    "~:..............~........T...T:~",
    "~:==============H=============:~",
    "~:..............~.............:~",
    "~:.......*......~.......*.....:~",
    "~:.TTT.......*..~...TTT.......:~",
    "~:TTTTT.........~..TTTTT...*..:~",
    "~:TTT...........~....TTTT.....:~",
    "~:::::::::::::::~::::::::::::::~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
};
constexpr int kMapWidth = 32;
constexpr int kMapHeight = static_cast<int>(sizeof kMapRows / sizeof kMapRows[0]);
constexpr int kRoadRow = 7;
constexpr int kStartColumn = 9;
// The chips of the factory chip set (bmp\WorldMapChip.bmp) by letter; 0 to 4
// cannot be crossed. The map has no cliff (3) or castle wall (4).
constexpr char kChipLetters[] = "~^T??.=H:*";
// The sea's colour, the first of the palette's water cycle, outside the map.
constexpr int kSeaColour = 208;
// The event pictures of bmp\WorldEvent.bmp.
enum { kPictureHill = 0, kPictureCastle = 1, kPictureTree = 8 };

struct cWorld {
    int x;
    int number;
    int picture;
    int afterWorld;  // shown once that world is cleared (0: always)
    int onClear;     // 0 back to the map, 2 back to the title
    const char* name;
    const char* stage;
};

const cWorld kWorlds[] = {
    {12, 1, kPictureHill, 0, 0, "はじまりの丘", "data\\stg4\\w1-1.stg4"},
    {20, 2, kPictureTree, 1, 0, "みどりの森", "data\\stg4\\w2-1.stg4"},
    {27, 3, kPictureCastle, 2, 2, "いわの砦", "data\\stg4\\w3-1.stg4"},
};

cEdWorldEvent WorldEvent(const cWorld& world) {
    cEdWorldEvent event;
    event.m_strName = world.name;
    cEdWorldEventEntry& page = event.m_vEntry.At(0);
    page.m_nKind = 0;  // a world
    page.m_nGraphic = world.picture;
    page.m_nWorld = world.number;
    page.m_bPassBeforeClear = 0;
    page.m_bReplayAfterClear = 1;
    page.m_nOnClear = world.onClear;
    page.m_nAfterWorld = world.afterWorld;
    page.m_strWorldName = world.name;
    page.m_strStageFile = world.stage;
    return event;
}

int ChipOf(char letter) { return static_cast<int>(std::strchr(kChipLetters, letter) - kChipLetters); }

}  // namespace

void BuildSampleWorldMap(cEdWorldMap& map) {
    map.SetSize(kMapWidth, kMapHeight);
    for (int y = 0; y < map.m_nHeight; ++y)
        for (int x = 0; x < map.m_nWidth; ++x) map.Cell(x, y) = ChipOf(kMapRows[y][x]);
    map.m_nBackColor = kSeaColour;
    map.m_nStartX = kStartColumn;
    map.m_nStartY = kRoadRow;
    for (const cWorld& world : kWorlds) {
        cEdWorldEvent event = WorldEvent(world);
        map.PlaceEvent(event, world.x, kRoadRow);
    }
}

}  // namespace sample
