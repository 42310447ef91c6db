// The Editor's project load: project files with their fall-backs, the
// new-stage template, the palettes, the image sheets and the chara-specific
// bitmaps, on the generated resources and the factory project.
#include <gmock/gmock.h>

#include <filesystem>

#include "editor/shell/editor_objects.h"
#include "editor/shell/project_load.h"
#include "lib/paths.h"
#include "model/database_files.h"
#include "tests/editor/shell/ready_folder.h"
#include "tests/lib/bmp_builder.h"
#include "tests/model/project_files_fixture.h"
#include "tests/support/sjis_text.h"
#include "tests/tools/generated_resources.h"

using t4test::GeneratedBitmap;
using edshell::ProjectLoadTest;
using t4test::SjisEq;

namespace {

namespace fs = std::filesystem;

// The sheets' pixels as indexes; 8-bit sheets only.
uint32_t Raw(const cImage& image, int x, int y) { return image.GetRaw(x, y); }

// A file pixel (an index of an 8-bit file), y from the top.
uint32_t FilePixel(const cBmpFile& bmp, int x, int y) { return bmp.Row(y)[x]; }

}  // namespace

// Loads the factory folder with no project files in data\. The stage is marked open beforehand, so
// the end checks show that loading closes it.
TEST_F(ProjectLoadTest, TheReadyFolderLoadsWithoutAMessage) {
    WriteReadyFolder();
    fs::create_directories(folder.Full("data/stg4"));  // start-up makes the folders first
    editor.StageDoc().m_bOpen = 1;
    ASSERT_TRUE(LoadProject());
    // gtest streams the message only when the check fails, so shown[0] is read only when a box was
    // shown.
    EXPECT_TRUE(editor.boxes.shown.empty()) << t4test::Utf8(editor.boxes.shown[0].text);

    // Every project file was missing from data\ and is written there from default\.
    for (const std::string& name : t4test::ProjectFileNames())
        EXPECT_EQ(folder.Read("data/" + name), folder.Read("default/" + name)) << name;
    EXPECT_EQ(folder.Read("data/stg4/Default.stg4_586"), folder.Read("default/stg4/Default.stg4_586"));
    EXPECT_EQ(editor.CommonVars().size(), 256u);
    EXPECT_EQ(editor.System().m_SeFiles[1], "wave\\Decide.wav");

    // The palettes: transparent and mask index 0, the key of true-colour
    // bitmaps from the system data, the conversion palette from its file.
    EXPECT_EQ(g_ProgramPalette.transparentIndex, 0);
    EXPECT_EQ(g_ProgramPalette.maskIndex, 0);
    const cEdSystem& system = editor.System();
    // The key colour is packed as 0xRRGGBB from the system's three key bytes.
    EXPECT_EQ(g_ProgramPalette.transparent24,
              (uint32_t(system.m_byKeyR) << 16) | (uint32_t(system.m_byKeyG) << 8) | system.m_byKeyB);
    const cBmpFile palette2 = GeneratedBitmap("bmp/plt/Palette2.bmp");
    // 256 entries of 4 bytes each.
    ASSERT_EQ(palette2.palette.size(), 1024u);
    EXPECT_TRUE(std::equal(palette2.palette.begin(), palette2.palette.end(), editor.EditorPalette2()));

    // The factory stage and world map have no background pictures.
    const cImageSheets& sheets = editor.Sheets();
    for (int slot = 0; slot < kImageSheetCount; ++slot) {
        const bool background = slot == kSheetStageBack || slot == kSheetWorldBack;
        EXPECT_EQ(sheets.images[slot].IsNull(), background) << slot;
    }
    for (int n = 0; n < kPickerSheetCount; ++n) {
        const cImage& picker = sheets.images[PickerSheet(n)];
        EXPECT_EQ(picker.Bits(), 8);
        EXPECT_EQ(picker.Width(), 256);
        EXPECT_EQ(picker.Height(), 480);
    }
    // Two images per chara-specific entry, one plain and one mirrored.
    EXPECT_EQ(editor.CharaBitmaps().size(), 2 * editor.Database().m_vBmpCharaExc.size());
    EXPECT_EQ(editor.StageDoc().m_bOpen, 0);
    EXPECT_TRUE(editor.StageDoc().m_strPath.empty());
}

TEST_F(ProjectLoadTest, FilesMissingEverywhereAreBuiltInAndFilesInDataAreLeftAlone) {
    WriteReadyFolder();
    fs::remove(folder.Full("default/System.dat"));
    fs::remove(folder.Full("default/GValInfo.dat"));
    // The author's own options and world map in data\, written long ago.
    folder.Write("data/PrjOption.dat", folder.Read("default/PrjOption.dat"));
    cEdWorldMap map;
    map.SetSize(40, 20);
    ASSERT_EQ(map.Save("data\\WorldMap.dat"), 1);
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    for (const char* name : {"data/WorldMap.dat", "data/PrjOption.dat"}) fs::last_write_time(folder.Full(name), longAgo);
    const std::vector<uint8_t> mapBytes = folder.Read("data/WorldMap.dat");

    ASSERT_TRUE(LoadProject());
    EXPECT_TRUE(editor.boxes.shown.empty());

    // The built-in system data, at the current version.
    const std::vector<uint8_t> system = folder.Read("data/System.dat");
    ASSERT_GE(system.size(), 4u);
    // The first four bytes, read little-endian, hold the version.
    EXPECT_EQ(system[0] | (system[1] << 8) | (system[2] << 16) | (system[3] << 24), 586);
    EXPECT_TRUE(editor.System() == cEdSystem());
    cSafeVector<cEdGValInfo> names;
    ASSERT_EQ(LoadGValInfo(names, "data\\GValInfo.dat"), 1);
    EXPECT_EQ(names.size(), 256u);

    for (const char* name : {"data/WorldMap.dat", "data/PrjOption.dat"})
        EXPECT_EQ(fs::last_write_time(folder.Full(name)), longAgo) << name;
    EXPECT_EQ(folder.Read("data/WorldMap.dat"), mapBytes);
    EXPECT_EQ(editor.WorldMap().m_nWidth, 40);
}

TEST_F(ProjectLoadTest, TheNewestFactoryTemplateIsCopiedOnlyWhenDataHasNone) {
    struct Case {
        const char* name;
        std::vector<const char*> dataFiles;
        const char* expectCopied;  // null: nothing is copied
    };
    const Case cases[] = {
        {"data has no template", {}, "data/stg4/Default.stg4_560"},
        {"data has an older one", {"data/stg4/Default.stg4_100"}, nullptr},
        {"data has a newer one", {"data/stg4/Default.stg4_586"}, nullptr},
        {"data has the same version", {"data/stg4/Default.stg4_560"}, nullptr},
    };
    for (const Case& c : cases) {
        t4test::TempFolder here;
        here.Write("default/stg4/Default.stg4_120", "old");
        here.Write("default/stg4/Default.stg4_560", "template");
        here.Write("default/stg4/Other.stg4_590", "not a template");
        fs::create_directories(here.Full("data/stg4"));
        for (const char* file : c.dataFiles) here.Write(file, "mine");
        CopyDefaultStageTemplate();
        for (const char* file : c.dataFiles) EXPECT_EQ(here.ReadText(file), "mine") << c.name;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(here.Full("data/stg4")))
            names.push_back(entry.path().filename().string());
        // The files in data\stg4 afterwards are the case's own plus one when the template was
        // copied, so nothing else is written.
        EXPECT_EQ(names.size(), c.dataFiles.size() + (c.expectCopied ? 1 : 0)) << c.name;
        if (c.expectCopied) {
            EXPECT_EQ(here.ReadText(c.expectCopied), "template") << c.name;
        }
    }
    t4test::TempFolder nothing;
    CopyDefaultStageTemplate();  // no template anywhere: nothing happens
    EXPECT_FALSE(nothing.Exists("data"));
    EXPECT_TRUE(editor.boxes.shown.empty());
}

TEST_F(ProjectLoadTest, SheetsAreTheGeneratedBitmapsArrangedForTheMapAndThePicker) {
    WriteReadyFolder();
    ASSERT_TRUE(LoadProject());
    const cImage* sheets = editor.Sheets().images;

    // Slot 3: Character1 with every 32-dot column mirrored.
    const cBmpFile chara1 = GeneratedBitmap("bmp/Character1.bmp");
    ASSERT_EQ(sheets[3].Width(), chara1.width);
    // Every seventh row is checked, and each dot x comes from x / 32 x 32 + 31 - x mod 32 of the
    // file, so x 5 reads 26 and x 40 reads 55.
    for (int y = 0; y < chara1.height; y += 7)
        for (int x = 0; x < chara1.width; ++x)
            ASSERT_EQ(Raw(sheets[3], x, y), FilePixel(chara1, x / 32 * 32 + 31 - x % 32, y)) << x << "," << y;

    // Slot 27: the block sheet through its mask on the white work sheet.
    const cBmpFile blocks = GeneratedBitmap("bmp/Block.bmp");
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 256; ++x) {
            const uint32_t file = FilePixel(blocks, x, y);
            // Index 0 of the file is masked out and shows the white work sheet as index 255; every
            // other index comes through.
            ASSERT_EQ(Raw(sheets[27], x, y), file == 0 ? 255u : file) << x << "," << y;
        }

    // Slot 28: the first cell column of each character sheet side by side on colour 0.
    for (int j = 0; j < 8; ++j) {
        const cBmpFile chara = GeneratedBitmap("bmp/Character" + std::to_string(j + 1) + ".bmp");
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 32; ++x) ASSERT_EQ(Raw(sheets[28], 32 * j + x, y), FilePixel(chara, x, y)) << j;
    }

    // Slot 30: shot cell (32j, 16k) centred at ((k / 15) x 32 + 64j + 8, (k mod 15) x 32 + 8).
    const cBmpFile shots = GeneratedBitmap("bmp/Shot.bmp");
    // Starts all zero, since every dot outside a centred shot must be colour 0. For example, j 1,
    // k 16 goes to x 32 + 64 + 8 = 104, y 32 + 8 = 40.
    std::vector<uint32_t> expected(256 * 480, 0);
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 30; ++k)
            for (int dy = 0; dy < 16; ++dy)
                for (int dx = 0; dx < 16; ++dx)
                    expected[((k % 15) * 32 + 8 + dy) * 256 + (k / 15) * 32 + 64 * j + 8 + dx] =
                        FilePixel(shots, 32 * j + dx, 16 * k + dy);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(Raw(sheets[30], x, y), expected[y * 256 + x]) << x << "," << y;
}

// An 8-bit 192 x 96 file whose index mixes x and y, so each mirrored dot can be told apart.
TEST_F(ProjectLoadTest, CharaBitmapsAreMirroredInCellsOfTheirSize) {
    t4test::BmpSpec spec;
    spec.bitCount = 8;
    spec.width = 192;
    spec.height = 96;
    spec.pixel = [](int x, int y) { return uint32_t(1 + (x * 7 + y * 3) % 250); };
    folder.Write("bmp/chara_sp/wide.bmp", t4test::MakeBmp(spec));
    // Entry 0 is skipped and entry 2 names no file, so both keep null images; entries 1 and 3 read
    // the same file, entry 1 as large cells of scale 3.
    cSafeVector<cEdBmpCharaExc> table(4);
    table[0].m_strPath = "bmp\\chara_sp\\missing.bmp";  // entry 0 is never loaded
    table[1].m_strPath = "bmp\\chara_sp\\wide.bmp";
    table[1].m_bGiant = 1;
    table[1].m_nGiantScale = 3;
    // table[2] has no file name
    table[3].m_strPath = "bmp\\chara_sp\\wide.bmp";

    // Nine images go in and eight come out, since the vector is resized to two per entry.
    cSafeVector<cImage> images(9);
    ASSERT_TRUE(LoadCharaBitmaps(images, table));
    EXPECT_TRUE(editor.boxes.shown.empty());
    ASSERT_EQ(images.size(), 8u);
    for (int i : {0, 1, 4, 5}) EXPECT_TRUE(images[i].IsNull()) << i;
    for (int entry : {1, 3}) {
        // Scale 3 makes 96-dot cells, otherwise 32. Each mirrored dot x reads x / cell x cell +
        // cell - 1 - x mod cell, so x 10 reads 85 at 96 and 21 at 32.
        const int cell = entry == 1 ? 96 : 32;
        for (int y = 0; y < 96; y += 5)
            for (int x = 0; x < 192; ++x) {
                ASSERT_EQ(images[2 * entry].GetRaw(x, y), spec.pixel(x, y));
                ASSERT_EQ(images[2 * entry + 1].GetRaw(x, y), spec.pixel(x / cell * cell + cell - 1 - x % cell, y))
                    << entry << ": " << x << "," << y;
            }
    }
}

// A missing sheet, palette or chara-specific bitmap makes LoadProject false, while a missing
// background is only reported. The missing block sheet is reported twice, and the chara bitmap
// gets a second message about reading.
TEST_F(ProjectLoadTest, FailuresNameTheFileAndStopWhereTheyMust) {
    struct Case {
        const char* name;
        std::function<void(t4test::EditorContextDouble&)> setUp;
        std::vector<std::string> boxes;
        bool result;
        // -1 skips the image checks.
        int charaImages = -1;  // images made for the chara-specific table, when it matters
    };
    const Case cases[] = {
        {"a sheet is missing", [](auto&) { fs::remove("bmp/Block.bmp"); },
         {"bmp\\Block.bmp が読み込めません！", "bmp\\Block.bmp が読み込めません！"}, false},
        {"the stage's first background is missing",
         [](auto& editor) { editor.Stage().m_Backs[0].m_Picture = "bmp\\back\\none.bmp"; },
         {"bmp\\back\\none.bmp が読み込めません！"}, true},
        {"the world map's background is missing",
         [](auto&) {
             cEdWorldMap map;
             map.m_strBackImage = "bmp\\back\\world.bmp";
             ASSERT_EQ(map.Save("data\\WorldMap.dat"), 1);
         },
         {"bmp\\back\\world.bmp が読み込めません！"}, true},
        {"the palette is missing", [](auto&) { fs::remove("bmp/plt/Palette.bmp"); },
         {"パレットの生成に失敗！\nbmp\\plt\\Palette.bmp が見つかりません！"}, false},
        {"the second palette is missing", [](auto&) { fs::remove("bmp/plt/Palette2.bmp"); },
         {"パレットの生成に失敗！\nbmp\\plt\\Palette2.bmp が見つかりません！"}, false},
        {"a chara-specific bitmap is missing",
         [](auto&) {
             cSafeVector<cEdBmpCharaExc> table(3);
             table[1].m_strPath = "bmp\\chara_sp\\none.bmp";
             table[2].m_strPath = "bmp\\Block.bmp";
             ASSERT_TRUE(SaveTable(table, DatabaseDataPath(eDbTable::BmpCharaExc)));
         },
         {"bmp\\chara_sp\\none.bmp が読み込めません！", "bmp\\chara_sp\\none.bmp の読み込みに失敗！"}, false, 6},
    };
    // Each case gets its own folder with the factory bitmaps, the factory project, a data\database
    // folder and a fresh editor double; setUp then changes one thing before the load.
    for (const Case& c : cases) {
        t4test::TempFolder here;
        edshell::WriteFactoryBitmaps(here);
        edshell::WriteFactoryProject();
        fs::create_directories(here.Full("data/database"));
        t4test::EditorContextDouble fresh;
        c.setUp(fresh);
        EXPECT_EQ(LoadProject(), c.result) << c.name;
        ASSERT_EQ(fresh.boxes.shown.size(), c.boxes.size()) << c.name;
        for (std::size_t i = 0; i < c.boxes.size(); ++i) EXPECT_THAT(fresh.boxes.shown[i].text, SjisEq(c.boxes[i])) << c.name;
        if (c.charaImages >= 0) {
            // Entries after the failing one are not loaded.
            ASSERT_EQ(fresh.CharaBitmaps().Size(), c.charaImages) << c.name;
            EXPECT_TRUE(fresh.CharaBitmaps()[4].IsNull()) << c.name;
        }
    }
}
