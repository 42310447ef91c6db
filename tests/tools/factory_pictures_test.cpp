// The factory pictures as the sample game shows them: every picture the
// sample repeats (a stage's background, a block beside or above another of
// its kind, a world map chip) meets its own copy without a seam, and ピコ is
// the same hero in play, on the title, on the world map, as the life mark and
// on the Editor's character button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lib/bmp_file.h"
#include "model/model_context.h"
#include "model/project_files.h"
#include "model/world_map.h"
#include "tests/tools/generated_resources.h"
#include "tools/make_resources/characters.h"
#include "tools/sample_world.h"

namespace {

using t4test::GeneratedBitmap;

// A part of a bitmap.
struct cArea {
    int x, y, w, h;
};

// How far apart two palette colours are (red, green and blue summed).
int Distance(const cBmpFile& bmp, uint8_t a, uint8_t b) {
    const uint32_t ca = bmp.IndexColour(a), cb = bmp.IndexColour(b);
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((ca >> shift) & 0xFF) - static_cast<int>((cb >> shift) & 0xFF));
    return d;
}

uint8_t At(const cBmpFile& bmp, const cArea& a, int x, int y, bool across) {
    return across ? bmp.Row(a.y + y)[a.x + x] : bmp.Row(a.y + x)[a.x + y];
}

// Where a picture meets its own copy (its last column against its first, or
// its last row against its first) it may change no more than between any
// two neighbouring columns (rows) inside it: a hard cut through the scenery
// changes far more than the picture does anywhere.
void ExpectSeamless(const cBmpFile& bmp, const cArea& area, bool across, const std::string& what) {
    const int lines = across ? area.w : area.h, length = across ? area.h : area.w;
    auto change = [&](int a, int b) {
        int sum = 0;
        for (int i = 0; i < length; ++i) sum += Distance(bmp, At(bmp, area, a, i, across), At(bmp, area, b, i, across));
        return sum;
    };
    int inside = 0;
    for (int line = 0; line + 1 < lines; ++line) inside = std::max(inside, change(line, line + 1));
    EXPECT_LE(change(lines - 1, 0), inside) << what << (across ? " repeated sideways" : " repeated downwards");
}

struct cSample {
    cProjectFiles project;
    std::vector<sample::cSampleStage> stages;
    cSample() {
        sample::BuildSampleProject(project);
        stages = sample::BuildSampleStages(project);
    }
};

const cSample& Sample() {
    static const cSample sample;
    return sample;
}

}  // namespace

TEST(FactoryPictures, TheSkyRepeatsSidewaysWithoutASeamWhereTheStagesScrollIt) {
    for (const sample::cSampleStage& s : Sample().stages) {
        const cEdStage& stage = s.stage;
        for (const cEdStageBack& back : stage.m_Backs) {
            if (back.m_ByColour || back.m_Picture.empty()) continue;
            std::string path = back.m_Picture;
            std::replace(path.begin(), path.end(), '\\', '/');
            const cBmpFile bmp = GeneratedBitmap(path);
            const cArea whole{0, 0, bmp.width, bmp.height};
            // A stage wider (taller) than the screen scrolls it, and the Game repeats it.
            if (back.m_ScrollRateX != 0 && stage.m_Width > 20) ExpectSeamless(bmp, whole, true, s.files[0] + " " + path);
            if (back.m_ScrollRateY != 0 && stage.m_Height > 15) ExpectSeamless(bmp, whole, false, s.files[0] + " " + path);
        }
    }
}

TEST(FactoryPictures, BlocksStandingBesideOrAboveTheirKindMeetWithoutASeam) {
    const cBmpFile sheet = GeneratedBitmap("bmp/Block.bmp");
    std::set<int> sideways, downwards;
    for (const sample::cSampleStage& s : Sample().stages) {
        const cEdStage& stage = s.stage;
        auto graphic = [&](int x, int y) { return static_cast<int>(stage.m_BlockLayer.At(stage.CellIndex(x, y)).m_GraphicNo); };
        for (int y = 0; y < stage.m_Height; ++y)
            for (int x = 0; x < stage.m_Width; ++x) {
                const int g = graphic(x, y);
                if (g == 0) continue;
                if (x + 1 < stage.m_Width && graphic(x + 1, y) == g) sideways.insert(g);
                if (y + 1 < stage.m_Height && graphic(x, y + 1) == g) downwards.insert(g);
            }
    }
    ASSERT_FALSE(sideways.empty());
    ASSERT_FALSE(downwards.empty());
    auto cell = [](int g) { return cArea{g / 15 * 32, g % 15 * 32, 32, 32}; };
    for (int g : sideways) ExpectSeamless(sheet, cell(g), true, "block " + std::to_string(g));
    for (int g : downwards) ExpectSeamless(sheet, cell(g), false, "block " + std::to_string(g));
}

TEST(FactoryPictures, WorldMapChipsMeetTheirKindWithoutASeam) {
    const cBmpFile chips = GeneratedBitmap("bmp/WorldMapChip.bmp");
    const cEdWorldMap& map = Sample().project.m_WorldMap;
    auto chip = [&](int x, int y) { return map.m_vChip.At(map.m_vGrid.At((y << map.m_nPitchShift) + x)).m_nCell; };
    std::set<int> sideways, downwards;
    for (int y = 0; y < map.m_nHeight; ++y)
        for (int x = 0; x < map.m_nWidth; ++x) {
            if (x + 1 < map.m_nWidth && chip(x + 1, y) == chip(x, y)) sideways.insert(chip(x, y));
            if (y + 1 < map.m_nHeight && chip(x, y + 1) == chip(x, y)) downwards.insert(chip(x, y));
        }
    auto cell = [](int c) { return cArea{c % 5 * 32, c / 5 * 32, 32, 32}; };
    for (int c : sideways) ExpectSeamless(chips, cell(c), true, "chip " + std::to_string(c));
    for (int c : downwards) ExpectSeamless(chips, cell(c), false, "chip " + std::to_string(c));
}

namespace {

// The pixels of an area of a bitmap.
std::vector<uint8_t> Pixels(const cBmpFile& bmp, const cArea& a) {
    std::vector<uint8_t> pixels;
    for (int y = a.y; y < a.y + a.h; ++y) pixels.insert(pixels.end(), bmp.Row(y) + a.x, bmp.Row(y) + a.x + a.w);
    return pixels;
}

// The block graphic the hero walks on most: the commonest one under an
// empty cell.
int GroundGraphic(const cEdStage& stage) {
    std::map<int, int> count;
    for (int y = 1; y < stage.m_Height; ++y)
        for (int x = 0; x < stage.m_Width; ++x) {
            const int g = stage.m_BlockLayer.At(stage.CellIndex(x, y)).m_GraphicNo;
            if (g != 0 && stage.m_BlockLayer.At(stage.CellIndex(x, y - 1)).m_GraphicNo == 0) ++count[g];
        }
    int best = 0;
    for (const auto& [g, n] : count)
        if (best == 0 || n > count[best]) best = g;
    return best;
}

}  // namespace

// The hills, the forest and the fortress look like three places: the first
// stage of each world has a background and a ground of its own (different
// pictures), and each repeats sideways without a seam.
TEST(FactoryPictures, EachWorldHasItsOwnBackgroundAndGroundRepeatingWithoutASeam) {
    const cBmpFile sheet = GeneratedBitmap("bmp/Block.bmp");
    std::vector<std::vector<uint8_t>> backgrounds, grounds;
    for (const char* world : {"w1-1", "w2-1", "w3-1"}) {
        const auto s = std::find_if(Sample().stages.begin(), Sample().stages.end(),
                                    [&](const sample::cSampleStage& st) { return st.files[0] == world; });
        ASSERT_NE(s, Sample().stages.end()) << world;
        const cEdStageBack& back = s->stage.m_Backs.At(0);
        ASSERT_FALSE(back.m_ByColour) << world;
        std::string path = back.m_Picture;
        std::replace(path.begin(), path.end(), '\\', '/');
        const cBmpFile bmp = GeneratedBitmap(path);
        ExpectSeamless(bmp, {0, 0, bmp.width, bmp.height}, true, std::string(world) + " " + path);
        backgrounds.push_back(bmp.pixels);
        const int g = GroundGraphic(s->stage);
        const cArea cell{g / 15 * 32, g % 15 * 32, 32, 32};
        ExpectSeamless(sheet, cell, true, std::string(world) + " ground " + std::to_string(g));
        grounds.push_back(Pixels(sheet, cell));
    }
    for (std::size_t a = 0; a < backgrounds.size(); ++a)
        for (std::size_t b = a + 1; b < backgrounds.size(); ++b) {
            EXPECT_NE(backgrounds[a], backgrounds[b]) << "worlds " << a + 1 << " and " << b + 1 << " share a background";
            EXPECT_NE(grounds[a], grounds[b]) << "worlds " << a + 1 << " and " << b + 1 << " share a ground";
        }
}

namespace {

// The sample's hero: the row of the character sheet it is drawn from.
int PicoRow() {
    const cEdCommonPalette& palette = Sample().project.m_Palette;
    for (const cEdChara& chara : palette.m_Charas)
        if (chara.IsHero()) return chara.m_GraphicNo;
    ADD_FAILURE() << "no hero in the sample's palette";
    return 0;
}

// The opaque pixels of an area of a bitmap, as palette indexes.
std::set<uint8_t> Colours(const cBmpFile& bmp, const cArea& a) {
    std::set<uint8_t> colours;
    for (int y = a.y; y < a.y + a.h; ++y)
        for (int x = a.x; x < a.x + a.w; ++x)
            if (bmp.Row(y)[x] != 0) colours.insert(bmp.Row(y)[x]);
    return colours;
}

// Whether an area of one bitmap shows a 32 x 32 cell of another, mirrored
// and enlarged as asked, where the cell is opaque.
int Mismatches(const cBmpFile& shown, int sx, int sy, const cBmpFile& sheet, int cx, int cy, bool mirrored, int scale) {
    int wrong = 0;
    for (int y = 0; y < 32 * scale; ++y)
        for (int x = 0; x < 32 * scale; ++x) {
            const int u = mirrored ? 31 - x / scale : x / scale, v = y / scale;
            const uint8_t cell = sheet.Row(cy + v)[cx + u];
            if (cell != 0 && shown.Row(sy + y)[sx + x] != cell) ++wrong;
        }
    return wrong;
}

}  // namespace

TEST(FactoryPictures, PicoIsOneSpriteInPlayOnTheTitleAndOnTheWorldMap) {
    const int row = PicoRow();
    ASSERT_EQ(row, resources::kPicoCharacter);
    const cBmpFile sheet = GeneratedBitmap("bmp/Character1.bmp");
    const int top = 32 * row;
    constexpr int kStand = 0, kWalk = 1, kCheer = 15;

    // The world map's side views are the stand and first walk frames of play.
    const cBmpFile accessory = GeneratedBitmap("bmp/Accessory.bmp");
    const struct {
        int x, y, frame;
        bool mirrored;
    } kSides[] = {{64, 96, kStand, false}, {96, 96, kWalk, false}, {0, 96, kStand, true}, {32, 96, kWalk, true}};
    for (const auto& s : kSides) {
        EXPECT_EQ(Mismatches(accessory, s.x, s.y, sheet, 32 * s.frame, top, s.mirrored, 1), 0) << s.x << "," << s.y;
        EXPECT_EQ(Colours(accessory, {s.x, s.y, 32, 32}), Colours(sheet, {32 * s.frame, top, 32, 32}));
    }

    // The title shows the cheering frame, facing right, three times the size.
    const cBmpFile title = GeneratedBitmap("bmp/Title.bmp");
    EXPECT_EQ(Mismatches(title, resources::kTitleHeroX, resources::kTitleHeroY, sheet, 32 * kCheer, top, true,
                         resources::kTitleHeroScale),
              0);

    // The views from the front and the back, the life mark and the Editor's
    // character button use the colours of the play frames only (another
    // hero's cap or shirt would bring its own).
    std::set<uint8_t> play;
    for (int frame = 0; frame < resources::kFramesPerCharacter; ++frame) {
        const std::set<uint8_t> c = Colours(sheet, {32 * frame, top, 32, 32});
        play.insert(c.begin(), c.end());
    }
    const cBmpFile button = GeneratedBitmap("e_bmp/ToolBar_Palette.bmp");
    const uint8_t buttonFace = button.Row(0)[16];
    const struct {
        const cBmpFile& bmp;
        cArea area;
        const char* what;
    } kViews[] = {{accessory, {0, 64, 64, 32}, "map, from the front"},
                  {accessory, {64, 64, 64, 32}, "map, from the back"},
                  {accessory, {64, 32, 16, 16}, "status bar lives"},
                  {accessory, {0, 48, 16, 16}, "map lives"},
                  {button, {16, 0, 16, 15}, "Editor character button"}};
    for (const auto& view : kViews) {
        std::set<uint8_t> colours = Colours(view.bmp, view.area);
        EXPECT_GT(colours.size(), 4u) << view.what;
        colours.erase(buttonFace);
        for (uint8_t c : colours) EXPECT_TRUE(play.count(c)) << view.what << ": colour " << int(c);
    }
}
