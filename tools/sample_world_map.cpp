// The sample's world map: 20 x 15 cells of grass with a road along row 7
// between two bands of water, and a world on the road every five cells. A
// world shows once the one before it is cleared, cannot be passed before it
// is cleared itself and can be played again afterwards.
#include "model/world_map.h"
#include "tools/sample_world.h"

namespace sample {

namespace {

// Chips of the factory chip set (bmp\WorldMapChip.bmp): 0 to 4 impassable.
enum { kChipWater = 0, kChipGrass = 5, kChipRoad = 6 };
constexpr int kRoadRow = 7;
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
    {5, 1, kPictureHill, 0, 0, "はじまりの丘", "data\\stg4\\w1-1.stg4"},
    {10, 2, kPictureTree, 1, 0, "みどりの森", "data\\stg4\\w2-1.stg4"},
    {15, 3, kPictureCastle, 2, 2, "いわの砦", "data\\stg4\\w3-1.stg4"},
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

}  // namespace

void BuildSampleWorldMap(cEdWorldMap& map) {
    map.SetSize(20, 15);
    for (int y = 0; y < map.m_nHeight; ++y)
        for (int x = 0; x < map.m_nWidth; ++x) {
            const int fromRoad = y > kRoadRow ? y - kRoadRow : kRoadRow - y;
            map.Cell(x, y) = fromRoad == 0 ? (x > 0 && x < map.m_nWidth - 1 ? kChipRoad : kChipWater)
                                           : fromRoad <= 2 ? kChipWater : kChipGrass;
        }
    map.m_nStartX = 2;
    map.m_nStartY = kRoadRow;
    for (const cWorld& world : kWorlds) {
        cEdWorldEvent event = WorldEvent(world);
        map.PlaceEvent(event, world.x, kRoadRow);
    }
}

}  // namespace sample
