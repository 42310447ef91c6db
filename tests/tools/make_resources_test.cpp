/*
 * Checks the factory resources the generator builds: each bitmap against a table of sizes and cell
 * layouts and the shared palette, the conversion palette against the main one, the blend tables
 * against a nearest-colour rule rebuilt here, the sound effects and MIDI tunes by decoding them,
 * and System.ini's write-once rule. Most tests read the set built once by GeneratedResources
 * through the Generated, FileBytes and Bitmap shorthands. Tests that load through the Game's or
 * model's file code first write the files into a TempFolder. PaletteOfFile, Tinted and Nearest
 * together produce the expected entry of each blend table.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/video/dd_effect.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/ds_sound.h"
#include "lib/bmp_file.h"
#include "lib/sound/midi_stream.h"
#include "model/project_files.h"
#include "model/system_data.h"
#include "platform/audio/midi_synth.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "platform/video/presenter.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_resources.h"
#include "tools/factory_media.h"
#include "tools/make_resources/resource_set.h"
#include "tools/make_resources/tunes.h"

using t4test::TempFolder;

namespace {

// Every test reads this one set, built once per test program, so the bytes compared across tests
// are the same.
const std::vector<resources::cResourceFile>& Generated() { return t4test::GeneratedResources(); }
const std::vector<uint8_t>& FileBytes(const std::string& path) { return t4test::GeneratedFile(path); }
cBmpFile Bitmap(const std::string& path) { return t4test::GeneratedBitmap(path); }

// Plain ints, so the differences and squared distances computed from these colours stay signed.
struct cRgb3 {
    int r, g, b;
};

// The palette from the palette bitmap's colour table.
std::vector<cRgb3> PaletteOfFile() {
    const cBmpFile bmp = Bitmap("bmp/plt/Palette.bmp");
    std::vector<cRgb3> p(256);
    for (int i = 0; i < 256 && i < bmp.PaletteEntries(); ++i)
        p[i] = {bmp.palette[4 * i + 2], bmp.palette[4 * i + 1], bmp.palette[4 * i]};
    return p;
}

// The colour option's rule, written out again here: tints 1..11 rotate the
// ramps 16..207 by tint x 16 towards the start, 12..23 repeat ramp tint - 11.
std::vector<cRgb3> Tinted(const std::vector<cRgb3>& base, int tint) {
    std::vector<cRgb3> p = base;
    for (int i = 0; i < 192; ++i) {
        // For tint 1, i = 0 takes base[32], so ramp 0 shows ramp 1; for tint 11, i = 0 takes
        // base[192]. Tint 12 fills all twelve ramps with ramp 0 (16..31), and tint 23 fills them
        // with base[192..207]. Tint 0 and entries 0..15 and 208..255 stay as in base.
        if (tint >= 1 && tint <= 11) p[16 + i] = base[16 + (i + 16 * tint) % 192];
        if (tint >= 12) p[16 + i] = base[16 * (tint - 11) + i % 16];
    }
    return p;
}

// Plain search: the lowest index nearest to the mean of a and b, index 0 left out.
int Nearest(const std::vector<cRgb3>& p, int a, int b) {
    // The mean is kept as a double, so an odd sum keeps its half.
    const double r = (p[a].r + p[b].r) / 2.0, g = (p[a].g + p[b].g) / 2.0, bl = (p[a].b + p[b].b) / 2.0;
    int best = 1;
    double bestDistance = 1e30;
    for (int i = 1; i < 256; ++i) {
        const double d = (p[i].r - r) * (p[i].r - r) + (p[i].g - g) * (p[i].g - g) + (p[i].b - bl) * (p[i].b - bl);
        // Strict less-than keeps the lowest index on a tie; starting at 1 means the result is
        // never 0, matching the tables' rule that no entry is 0.
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

struct cSheet {
    const char* path;
    int width, height;
    int cellWidth, cellHeight;  // 0: not a sheet of cells
    int cells;                  // cells that must each hold a picture, column by column
    // Cells run down a column, perColumn at a time, before moving right. For Block.bmp, 15 cells
    // of 32 fill the height of 480, and 120 cells give 8 columns of 32 across the width of 256.
    int perColumn;
};

// The table of bitmaps, sizes and cell layouts.
const cSheet kSheets[] = {
    {"bmp/plt/Palette.bmp", 16, 24, 0, 0, 0, 0},        {"bmp/Debug.bmp", 64, 16, 0, 0, 0, 0},
    {"bmp/Title.bmp", 640, 480, 0, 0, 0, 0},            {"bmp/GameMode.bmp", 256, 224, 256, 32, 7, 7},
    {"bmp/back/Sky.bmp", 640, 480, 0, 0, 0, 0},        {"bmp/back/Forest.bmp", 640, 480, 0, 0, 0, 0},
    {"bmp/back/Fortress.bmp", 640, 480, 0, 0, 0, 0},
    {"bmp/Window.bmp", 640, 480, 0, 0, 0, 0},           {"bmp/Accessory.bmp", 128, 208, 0, 0, 0, 0},
    {"bmp/Symbol.bmp", 416, 16, 16, 16, 26, 1},         {"bmp/StatusWindow.bmp", 640, 20, 0, 0, 0, 0},
    {"bmp/Word.bmp", 320, 192, 0, 0, 0, 0},             {"bmp/Block.bmp", 256, 480, 32, 32, 120, 15},
    {"bmp/Mark.bmp", 256, 480, 32, 32, 120, 15},        {"bmp/Character1.bmp", 640, 480, 32, 32, 300, 1},
    {"bmp/Shot.bmp", 128, 480, 16, 16, 240, 30},        {"bmp/Item.bmp", 512, 480, 32, 32, 240, 15},
    {"bmp/Item_Mini.bmp", 256, 240, 32, 16, 120, 15},   {"bmp/WorldMapChip.bmp", 160, 64, 32, 32, 10, 2},
    {"bmp/WorldEvent.bmp", 64, 320, 32, 32, 20, 10},
    {"bmp/Character2.bmp", 640, 480, 32, 32, 300, 1},   {"bmp/Character3.bmp", 640, 480, 32, 32, 300, 1},
    {"bmp/Character4.bmp", 640, 480, 32, 32, 300, 1},   {"bmp/Character5.bmp", 640, 480, 32, 32, 300, 1},
    {"bmp/Character6.bmp", 640, 480, 32, 32, 300, 1},   {"bmp/Character7.bmp", 640, 480, 32, 32, 300, 1},
    {"bmp/Character8.bmp", 640, 480, 32, 32, 300, 1},
    {"e_bmp/EditorIcon.bmp", 32, 32, 0, 0, 0, 0},
    {"e_bmp/ToolBar_Palette.bmp", 48, 15, 0, 0, 0, 0},  {"e_bmp/ToolBar_TestPlay.bmp", 32, 15, 0, 0, 0, 0},
    {"e_bmp/ToolBar_Pen.bmp", 80, 15, 0, 0, 0, 0},      {"e_bmp/ToolBar_PltEdit.bmp", 32, 15, 0, 0, 0, 0},
};

// Index 0 is the transparent colour, so a cell counts as drawn when any pixel of the rectangle
// holds another index. The rectangle must lie inside the bitmap.
bool HasInk(const cBmpFile& bmp, int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (bmp.Row(j)[i] != 0) return true;
    return false;
}

}  // namespace

TEST(FactoryResources, PaletteBitmapHoldsEveryIndexAndAUniqueTransparentColour) {
    const cBmpFile bmp = Bitmap("bmp/plt/Palette.bmp");
    ASSERT_EQ(bmp.bitCount, 8);
    ASSERT_EQ(bmp.PaletteEntries(), 256);
    EXPECT_EQ(bmp.Row(0)[0], 0);
    // Rows 8 to 23 hold a 16 by 16 block in which pixel k sits at column k % 16, row 8 + k / 16; k
    // = 37 is at column 5, row 10.
    for (int k = 0; k < 256; ++k) EXPECT_EQ(bmp.Row(8 + k / 16)[k % 16], k) << k;
    const std::vector<cRgb3> p = PaletteOfFile();
    // Index 0 is pure magenta, and the loop below shows no other index shares it, so a colour key
    // on that colour matches only index 0.
    EXPECT_TRUE(p[0].r == 255 && p[0].g == 0 && p[0].b == 255);
    for (int i = 1; i < 256; ++i) EXPECT_FALSE(p[i].r == 255 && p[i].g == 0 && p[i].b == 255) << i;
    // Ramp 0 runs from black (16, the fill after fades) to white.
    EXPECT_TRUE(p[16].r == 0 && p[16].g == 0 && p[16].b == 0);
    EXPECT_TRUE(p[31].r == 255 && p[31].g == 255 && p[31].b == 255);
    EXPECT_TRUE(p[241].r == 255 && p[241].g == 255 && p[241].b == 255);
    EXPECT_LT(p[240].r + p[240].g + p[240].b, 120);
}

TEST(FactoryResources, EveryBitmapIsAnEightBitPictureOfItsSizeWithTheFactoryPalette) {
    // Every sheet must carry exactly this colour table.
    const std::vector<uint8_t> palette = Bitmap("bmp/plt/Palette.bmp").palette;
    for (const cSheet& s : kSheets) {
        SCOPED_TRACE(s.path);
        const cBmpFile bmp = Bitmap(s.path);
        EXPECT_EQ(bmp.bitCount, 8);
        EXPECT_EQ(bmp.width, s.width);
        EXPECT_EQ(bmp.height, s.height);
        EXPECT_EQ(bmp.palette, palette);
        // Stored bottom-up: the height field is positive.
        const std::vector<uint8_t>& bytes = FileBytes(s.path);
        int32_t height = 0;
        // The BMP file header takes 14 bytes, and the info header's size and width fields follow
        // it, which puts the signed height at byte 22.
        std::memcpy(&height, bytes.data() + 22, 4);
        EXPECT_EQ(height, s.height);
        for (int n = 0; n < s.cells; ++n) {
            // For Shot.bmp, with 30 cells of 16 per column, cell 31 is at x 16, y 16. Sheets with
            // zero cells skip the loop, so a cell width of 0 never reaches HasInk.
            const int x = (n / s.perColumn) * s.cellWidth, y = (n % s.perColumn) * s.cellHeight;
            EXPECT_TRUE(HasInk(bmp, x, y, s.cellWidth, s.cellHeight)) << "cell " << n;
        }
    }
}

TEST(FactoryResources, ConversionPaletteLeadsEveryColourOntoTheRamps) {
    const cBmpFile bmp = Bitmap("bmp/plt/Palette2.bmp");
    ASSERT_EQ(bmp.bitCount, 8);
    ASSERT_EQ(bmp.PaletteEntries(), 256);
    // The pixels match Palette.bmp exactly; only the colour table differs.
    EXPECT_EQ(bmp.pixels, Bitmap("bmp/plt/Palette.bmp").pixels);
    std::vector<cRgb3> p2(256);
    for (int i = 0; i < 256; ++i) p2[i] = {bmp.palette[4 * i + 2], bmp.palette[4 * i + 1], bmp.palette[4 * i]};
    const std::vector<cRgb3> p = PaletteOfFile();
    const auto same = [](const cRgb3& a, const cRgb3& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    for (int i = 0; i < 256; ++i) {
        // The transparent colour and the ramps as in Palette.bmp; the entries
        // the conversion turns into 16 or 31 hold their colours.
        const int as = i == 0 || (i >= 16 && i < 208) ? i : i == 255 ? 31 : 16;
        EXPECT_TRUE(same(p2[i], p[as])) << i;
    }
    // Every ramp colour of Palette.bmp finds itself first: the conversion
    // keeps the colours the factory pictures are drawn with.
    for (int c = 16; c < 208; ++c) {
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < 256; ++i) {
            const long d = (p[c].r - p2[i].r) * (p[c].r - p2[i].r) + (p[c].g - p2[i].g) * (p[c].g - p2[i].g) +
                           (p[c].b - p2[i].b) * (p[c].b - p2[i].b);
            // The -1 start accepts the first candidate, and strict less-than then keeps the lowest
            // index at the smallest distance.
            if (bestDistance < 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        EXPECT_EQ(bestDistance, 0) << c;
        // Sends the index found through the same conversion as above. For c = 16 (black), the
        // search stops at index 1 if its colour is black, and the conversion turns 1 into 16, so
        // black is kept.
        const int result = best >= 1 && best < 16 ? 16 : best >= 208 && best < 255 ? 16 : best == 255 ? 31 : best;
        EXPECT_TRUE(same(p[result], p[c])) << c;
    }
}

TEST(FactoryResources, TheOtherCharacterSheetsAreTheCastInOtherColours) {
    const cBmpFile first = Bitmap("bmp/Character1.bmp");
    for (int n = 2; n <= 8; ++n) {
        const cBmpFile sheet = Bitmap("bmp/Character" + std::to_string(n) + ".bmp");
        ASSERT_EQ(sheet.pixels.size(), first.pixels.size()) << n;
        std::size_t changed = 0;
        for (std::size_t i = 0; i < sheet.pixels.size(); ++i) {
            // The transparent pixels of each recoloured sheet must coincide with Character1's,
            // while at least one other pixel must change index.
            ASSERT_EQ(sheet.pixels[i] == 0, first.pixels[i] == 0) << n << ": " << i;
            changed += sheet.pixels[i] != first.pixels[i];
        }
        EXPECT_GT(changed, 0u) << n;
    }
}

TEST(FactoryResources, PicturesDrawnWithoutColourKeyAvoidTheTransparentIndex) {
    for (const char* path : {"bmp/Title.bmp", "bmp/Window.bmp", "bmp/StatusWindow.bmp", "bmp/back/Sky.bmp",
                             "bmp/back/Forest.bmp", "bmp/back/Fortress.bmp"}) {
        const cBmpFile bmp = Bitmap(path);
        // These pictures are drawn without a colour key, so a single index-0 pixel would show as
        // magenta; the ASSERT ends the test at the first one.
        for (uint8_t index : bmp.pixels) ASSERT_NE(index, 0) << path;
    }
}

// The cells the Game draws at fixed places of Accessory.bmp and Word.bmp,
// as its scenes name them, each hold a picture.
TEST(FactoryResources, EveryCellTheGameDrawsFromAccessoryAndWordHoldsAPicture) {
    struct cCell {
        int x, y, w, h;
        const char* what;
    };
    const cBmpFile accessory = Bitmap("bmp/Accessory.bmp");
    const cCell kAccessory[] = {
        {0, 0, 32, 32, "menu cursor"},        {64, 0, 16, 16, "small cursor"},     {80, 0, 16, 16, "chosen row"},
        {96, 0, 32, 32, "cleared world"},     {0, 32, 16, 16, "total score"},      {16, 32, 16, 16, "score"},
        {32, 32, 16, 16, "HP"},               {48, 32, 16, 16, "SP"},              {64, 32, 16, 16, "lives"},
        {0, 48, 16, 16, "map lives, mark"},   {16, 48, 16, 16, "new record"},      {0, 64, 32, 32, "map hero down"},
        {32, 64, 32, 32, "down, step"},       {64, 64, 32, 32, "map hero up"},     {96, 64, 32, 32, "up, step"},
        {0, 96, 32, 32, "map hero right"},    {32, 96, 32, 32, "right, step"},     {64, 96, 32, 32, "map hero left"},
        {96, 96, 32, 32, "left, step"},
    };
    // Gauge rows 128, 144, 160, 176 and 192 must each have 50 nonzero pixels from x 0 to 49 and
    // from 64 to 113.
    for (const cCell& c : kAccessory) EXPECT_TRUE(HasInk(accessory, c.x, c.y, c.w, c.h)) << c.what;
    // Gauge rows 128 to 192 are full 50-dot bars at x 0 (HP) and 64 (SP).
    for (int y = 128; y <= 192; y += 16)
        for (int x : {0, 64})
            for (int i = 0; i < 50; ++i) ASSERT_NE(accessory.Row(y)[x + i], 0) << x + i << "," << y;

    const cBmpFile word = Bitmap("bmp/Word.bmp");
    const cCell kWord[] = {{0, 0, 128, 32, "STAGE"},  {160, 0, 80, 32, "READY"},     {0, 32, 128, 32, "REPLAY"},
                           {0, 64, 128, 32, "CLEAR"}, {0, 96, 144, 32, "GAME OVER"}};
    for (const cCell& c : kWord) EXPECT_TRUE(HasInk(word, c.x, c.y, c.w, c.h)) << c.what;
    for (int d = 0; d < 10; ++d) {
        // Digits 0..9 lie 32 pixels apart, with stage digits on the row at y 128 and time digits
        // on the row at y 160.
        EXPECT_TRUE(HasInk(word, 32 * d, 128, 32, 32)) << "stage digit " << d;
        EXPECT_TRUE(HasInk(word, 32 * d, 160, 32, 32)) << "time digit " << d;
    }
}

TEST(FactoryResources, TwoRunsWriteTheSameBytes) {
    TempFolder folder;
    const resources::cMenuTexts texts = resources::MenuTextsOf(cEdSystem());
    // Two builds from the same menu texts go to a and b. Each written file must equal the shared
    // in-memory bytes, and b must equal a.
    ASSERT_TRUE(resources::WriteResources(folder.Full("a"), resources::BuildResources(texts)));
    ASSERT_TRUE(resources::WriteResources(folder.Full("b"), resources::BuildResources(texts)));
    for (const resources::cResourceFile& f : Generated()) {
        const std::vector<uint8_t> a = folder.Read("a/" + f.path);
        EXPECT_EQ(a, f.bytes) << f.path;
        EXPECT_EQ(folder.Read("b/" + f.path), a) << f.path;
    }
    // The last six: the Editor's icon and its five toolbar strips.
    EXPECT_EQ(Generated().size(), 20u + 8u + 24u + 17u + 4u + 6u + 6u);
}

TEST(FactoryResources, BlendTablesNameTheNearestColourOfTheirTintedPalette) {
    const std::vector<cRgb3> base = PaletteOfFile();
    for (int tint : {0, 5, 12, 23}) {
        SCOPED_TRACE(tint);
        char name[32];
        // %02d gives the names hbt00, hbt05, hbt12 and hbt23.
        std::snprintf(name, sizeof name, "bmp/hbt/hbt%02d.dat", tint);
        const std::vector<uint8_t>& table = FileBytes(name);
        // The 256 by 256 table holds the entry for the pair (a, b) at a * 256 + b.
        ASSERT_EQ(table.size(), 65536u);
        for (uint8_t entry : table) ASSERT_NE(entry, 0);
        const std::vector<cRgb3> p = Tinted(base, tint);
        // The step of 251 samples 262 pairs; i = 502, for example, is a = 1, b = 246.
        for (int i = 0; i < 65536; i += 251) {
            const int a = i / 256, b = i % 256;
            EXPECT_EQ(table[i], Nearest(p, a, b)) << a << " " << b;
        }
        for (const auto& pair : {std::make_pair(0, 0), std::make_pair(16, 31), std::make_pair(31, 31),
                                 std::make_pair(200, 17), std::make_pair(255, 0)})
            EXPECT_EQ(table[pair.first * 256 + pair.second], Nearest(p, pair.first, pair.second));
    }
}

// The resources load on the Game's 8-bit surface path: the palette, the
// transparent colour, each tint's blend table and every bitmap.
TEST(FactoryResources, LoadOnTheEightBitSurfacePath) {
    TempFolder folder;
    ASSERT_TRUE(resources::WriteResources(folder.Path(), Generated()));
    t4test::ScriptedMessageBox boxes;
    platform::video::cMemoryPresenter presenter;
    DDSetPresenter(&presenter);
    ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 8, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
    ASSERT_TRUE(DDLoadPaletteFromFile(PalEntries, "bmp\\plt\\Palette.bmp", 0));
    const std::vector<cRgb3> p = PaletteOfFile();
    // Only the green channel of each loaded entry is compared with the file's palette.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(PalEntries[i].peGreen, p[i].g) << i;
    ASSERT_TRUE(DDSetTransmit("bmp\\plt\\Palette.bmp"));
    // A colour key of 0 means the transparent colour was taken as index 0.
    EXPECT_EQ(dwColorKey, 0u);
    for (int tint = 0; tint < 24; ++tint) {
        char name[32];
        std::snprintf(name, sizeof name, "bmp\\hbt\\hbt%02d.dat", tint);
        EXPECT_TRUE(DDLoadBlendTable(BlendTable, name)) << name;
    }
    for (const cSheet& s : kSheets) {
        std::string path = s.path;
        // The Game's loaders take backslash paths, so the table's forward slashes are swapped.
        for (char& c : path)
            if (c == '/') c = '\\';
        DDSURFACEDATA sd;
        EXPECT_EQ(DDCreateSurfaceFromFile(&sd, path, 1, 8, 1), DDCS_OK) << path;
        EXPECT_EQ(sd.nWidth, s.width);
        DDReleaseSurface(&sd);
    }
    // No message box may have appeared during any of the loads.
    EXPECT_TRUE(boxes.shown.empty());
    DDRelease();
    DDSetPresenter(nullptr);
}

TEST(FactoryResources, SoundEffectsArePcmMonoEightBitUnderASecondAndAudible) {
    TempFolder folder;
    ASSERT_TRUE(resources::WriteResources(folder.Path(), resources::BuildSoundFiles()));
    std::vector<const char*> paths(std::begin(kFactorySoundFiles), std::end(kFactorySoundFiles));
    for (const cFactoryTune& effect : kFactoryEffects) paths.push_back(effect.path);
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        DSWAVEDATA wave;
        ASSERT_TRUE(ReadWave(path, &wave));
        EXPECT_EQ(wave.nSamplesPerSec, 22050);
        EXPECT_EQ(wave.nBitsPerSample, 8);
        EXPECT_EQ(wave.nChannels, 1);
        EXPECT_GT(wave.data.size(), 0u);
        // One byte per sample at 22050 Hz, so fewer than 22050 bytes means under one second.
        EXPECT_LT(wave.data.size(), 22050u);
        int loudest = 0;
        // Unsigned 8-bit WAV samples centre on 128; the largest swing from it must exceed 30.
        for (uint8_t s : wave.data) loudest = std::max(loudest, std::abs(int(s) - 128));
        EXPECT_GT(loudest, 30);
    }
}

TEST(FactoryResources, TunesAreFormatOneMidiFilesEndingOnABarLine) {
    TempFolder folder;
    ASSERT_TRUE(resources::WriteResources(folder.Path(), resources::BuildTuneFiles()));
    sMidiPlayback silent;
    // The sink factory returns an empty pointer, and with no thread of its own the stream only
    // builds its event image here.
    silent.openSink = [](std::string*) { return std::unique_ptr<platform::audio::MidiSink>(); };
    silent.ownThread = false;
    for (int i = 0; i < kFactoryTuneCount; ++i) {
        const std::string path = kFactoryTunes[i].path;
        SCOPED_TRACE(path);
        const std::vector<uint8_t> bytes = folder.Read(FactoryFilePath(path.c_str()));
        ASSERT_GT(bytes.size(), 14u);
        // After the "MThd" tag and the 4-byte length comes a big-endian 2-byte format, whose low
        // byte is byte 9.
        EXPECT_EQ(bytes[9], 1);  // format 1
        cMidiStream player(path, silent);
        ASSERT_TRUE(player.HasImage());
        uint64_t ticks = 0;
        sMidiEvent event;
        // Adds up the event deltas from the first event until the end-of-track event or until a
        // read fails.
        for (std::size_t at = kMidiImageFirstEvent; ReadMidiImageEvent(player.Image(), at, event); at = event.next) {
            ticks += event.delta;
            if (event.IsEndOfTrack()) break;
        }
        const int bars = resources::TuneBars(i);
        EXPECT_GE(bars, 8);
        EXPECT_LE(bars, 16);
        // A tune of 8 bars, for example, must last exactly 8 times kTicksPerBar ticks.
        EXPECT_EQ(ticks, static_cast<uint64_t>(bars) * resources::kTicksPerBar);
    }
}

TEST(FactoryResources, EverySoundAndMusicPathOfTheFactoryProjectIsAFile) {
    TempFolder folder;
    cProjectFiles factory;
    AddFactoryMedia(factory.m_System, factory.m_Database);
    ASSERT_TRUE(factory.SaveTo("default"));
    ASSERT_TRUE(resources::WriteResources(folder.Path(), resources::BuildSoundFiles()));
    ASSERT_TRUE(resources::WriteResources(folder.Path(), resources::BuildTuneFiles()));

    cProjectFiles loaded;
    loaded.Load();
    // System sound entries are taken as they are, while the database sounds and tunes with empty
    // paths are skipped; 17 + 4 + 6 entries are expected.
    std::vector<std::string> paths(loaded.m_System.m_SeFiles.begin(), loaded.m_System.m_SeFiles.end());
    for (const cEdSound& sound : loaded.m_Database.m_vSound)
        if (!sound.m_strPath.empty()) paths.push_back(sound.m_strPath);
    for (const cEdBgm& bgm : loaded.m_Database.m_vBgm)
        if (!bgm.m_strPath.empty()) paths.push_back(bgm.m_strPath);
    EXPECT_EQ(paths.size(), 17u + 4u + 6u);
    for (const std::string& path : paths) {
        std::string native;
        ASSERT_TRUE(platform::ToNativePath(path, native)) << path;
        EXPECT_TRUE(platform::FileExists(native)) << path;
    }
    // Each menu slot must point at a tune with a path.
    for (int i = 0; i < kMenuBgmCount; ++i) EXPECT_FALSE(loaded.m_Database.m_vBgm[loaded.m_System.m_MenuBgm[i]].m_strPath.empty());
}

TEST(FactoryResources, SystemIniIsWrittenOnlyWhenMissing) {
    TempFolder folder;
    const cEdSystem system;
    const std::string expected =
        "Direct3D=2\r\nWindowMode=1\r\nBpp=0\r\nVSync=2\r\nD3D_FontCache=0\r\nDD_FontCache=1\r\n"
        "DD_VideoStretch=0\r\nShowFps=1\r\nFreeStage=\r\nExit\r\n";
    // The expected text is what FactorySystemIni gives for a default cEdSystem, with CRLF line
    // ends.
    EXPECT_EQ(resources::FactorySystemIni(system), expected);
    ASSERT_TRUE(resources::WriteSystemIniIfMissing(folder.Path(), system));
    EXPECT_EQ(folder.ReadText("System.ini"), expected);
    folder.Write("System.ini", std::string("Direct3D=0\r\nExit\r\n"));
    // An existing System.ini with other content must be left unchanged by a second call.
    ASSERT_TRUE(resources::WriteSystemIniIfMissing(folder.Path(), system));
    EXPECT_EQ(folder.ReadText("System.ini"), "Direct3D=0\r\nExit\r\n");
}
