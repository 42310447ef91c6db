// The bitmap conversion: ConvertBitmap on hand-built files and palettes, and
// the tool (dialog 188) as the main window's command 40061 runs it.
#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <unistd.h>

#include <cstring>

#include "editor/app/bmp_conv_dlg.h"
#include "editor/app/bmp_convert.h"
#include "lib/little_endian.h"
#include "lib/report_log.h"
#include "model/edit_config.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "tests/editor/app/main_fixture.h"
#include "tests/editor/support/modal_script.h"
#include "tests/support/outside_folder.h"
#include "tests/support/sjis_text.h"

using t4test::SjisEq;

namespace {

// A palette of 256 entries (blue, green, red, reserved).
using Palette = std::vector<uint8_t>;

void SetEntry(Palette& palette, int index, int red, int green, int blue) {
    // Entries are stored blue, green, red, and the reserved byte at index*4+3 is left as the
    // palette was filled. For example, entry 5 set to red writes bytes 20..22 as 0, 0, 255.
    palette[index * 4 + 0] = static_cast<uint8_t>(blue);
    palette[index * 4 + 1] = static_cast<uint8_t>(green);
    palette[index * 4 + 2] = static_cast<uint8_t>(red);
}

// The conversion palette of the tests: a grey ramp (entry i is i, i, i)
// but for entry 5 red and entry 230 green.
Palette TestPalette2() {
    // All 1024 bytes start at zero, so every reserved byte of this palette is 0.
    Palette palette(1024, 0);
    for (int i = 0; i < 256; ++i) SetEntry(palette, i, i, i, i);
    SetEntry(palette, 5, 255, 0, 0);
    SetEntry(palette, 230, 0, 255, 0);
    return palette;
}

// The editor palette of the tests: entry i is 1, 2, i with the reserved byte 9.
Palette TestEditorPalette() {
    // Filling with 9 gives each entry a reserved byte of 9. A four-byte comparison of the output
    // table can then tell which palette an entry came from.
    Palette palette(1024, 9);
    for (int i = 0; i < 256; ++i) SetEntry(palette, i, 1, 2, i);
    return palette;
}

// The defaults describe a 6 by 2, 8-bit, uncompressed file with a full 256-entry table. Six pixels
// need two padding bytes to make a row a multiple of four bytes.
struct BmpSpec {
    int width = 6;
    int height = 2;
    int bitCount = 8;
    uint32_t compression = 0;
    uint32_t colours = 0;       // the header's colour count
    int tableEntries = 256;     // entries written
    int gap = 0;                // bytes between the table and the pixels
    std::vector<uint8_t> rows;  // in file order, padding included
};

// A bitmap file laid out by hand: file header, 40-byte header, table
// (0x00RRGGBB entries), gap, rows.
std::vector<uint8_t> BuildBmp(const BmpSpec& s, const std::vector<uint32_t>& table) {
    // 54 is the 14-byte file header plus the 40-byte info header. With the defaults the pixels
    // start at 54 + 1024 + 0 = 1078.
    const uint32_t offset = 54 + 4 * s.tableEntries + s.gap;
    t4test::Bytes b;
    // File header: the "BM" signature, the whole file size, four reserved zero bytes and the pixel
    // offset.
    b.raw("BM", 2).i32(static_cast<int32_t>(offset + s.rows.size())).i32(0).i32(static_cast<int32_t>(offset));
    // Info header: its size 40, width, height, one plane, bits per pixel and compression, followed
    // by the image size, 2835 pixels per metre both ways, the colour count and zero important
    // colours.
    b.i32(40).i32(s.width).i32(s.height).i16(1).i16(s.bitCount).i32(static_cast<int32_t>(s.compression));
    b.i32(static_cast<int32_t>(s.rows.size())).i32(2835).i32(2835).i32(static_cast<int32_t>(s.colours)).i32(0);
    // Entries past the given table get 0x3C3C3C, the same value kInputTable holds in its unused
    // slots. Written little-endian, each entry lands as blue, green, red, 0.
    for (int i = 0; i < s.tableEntries; ++i) b.i32(static_cast<int32_t>(i < static_cast<int>(table.size()) ? table[i] : 0x3C3C3C));
    // The gap is filled with 0xEE so that reading it as pixels would show in the output.
    for (int i = 0; i < s.gap; ++i) b.i8(0xEE);
    b.append(s.rows);
    return b.vec();
}

// Input colours: 1 black, 2 white, 3 near red, 4 near green, 5 grey 100,
// 7 and 9 the colours the rules take.
const std::vector<uint32_t> kInputTable = {0x3C3C3C, 0x000000, 0xFFFFFF, 0xFA0000, 0x00FA00,
                                           0x646464, 0x3C3C3C, 0x010203, 0x3C3C3C, 0x040506};
// Two rows of six pixels and two padding bytes each.
const std::vector<uint8_t> kRows = {1, 2, 3, 4, 5, 7, 0xAB, 0xCD, 9, 7, 5, 1, 2, 3, 0xEF, 0x01};

class ConvertBitmapTest : public ::testing::Test {
protected:
    ConvertBitmapTest() {
        // Transparency maps input index 7 and the line rule maps input index 9 to 12. kRows uses
        // both indices.
        settings.m_bUseTransparent = 1;
        settings.m_nTransparentColour = 7;
        settings.m_bReplaceLineColour = 1;
        settings.m_nLineColourIn = 9;
        settings.m_nLineColourOut = 12;
    }
    int Convert(const std::vector<uint8_t>& input) {
        // ConvertBitmap gets the bare names, and Output reads the same name through folder, so
        // in.bmp and out.bmp are that temporary folder's files.
        folder.Write("in.bmp", input);
        return ConvertBitmap("out.bmp", "in.bmp", settings, palette2.data(), editorPalette.data());
    }
    std::vector<uint8_t> Output() const { return folder.Read("out.bmp"); }
    static std::vector<uint8_t> RowsOf(const std::vector<uint8_t>& file) {
        // Bytes 10..13 hold the pixel offset, so this yields the rows with their padding, up to
        // the end of the file.
        return std::vector<uint8_t>(file.begin() + ReadLe32(&file[10]), file.end());
    }

    t4test::TempFolder folder;
    // Records every message box the conversion shows; the success cases expect it to stay empty.
    t4test::ScriptedMessageBox boxes;
    cEditConfig settings;
    Palette palette2 = TestPalette2();
    Palette editorPalette = TestEditorPalette();
};

}  // namespace

TEST_F(ConvertBitmapTest, PixelsFollowTheRulesThenTheNearestColourAndPaddingAndHeadersStay) {
    BmpSpec spec;
    spec.rows = kRows;
    const std::vector<uint8_t> input = BuildBmp(spec, kInputTable);
    // ConvertBitmap returns 1 on success and 0 on every failure case below.
    ASSERT_EQ(Convert(input), 1);
    const std::vector<uint8_t> out = Output();
    // The output has the input's size and the same 54 header bytes, because an 8-bit file with a
    // full table keeps its layout.
    ASSERT_EQ(out.size(), input.size());
    EXPECT_TRUE(std::equal(input.begin(), input.begin() + 54, out.begin())) << "headers byte for byte";
    // 1 nearest to entry 0, 2 to 255, 3 to 5, 4 to 230; 5 is entry 100; 7 transparent; 9 the line colour.
    EXPECT_EQ(RowsOf(out), (std::vector<uint8_t>{52, 31, 16, 16, 100, 0, 0xAB, 0xCD, 12, 0, 100, 52, 31, 16, 0xEF, 0x01}));

    // The table: the conversion palette, with 10..15 and 208..239 from the editor palette.
    for (int i = 0; i < 256; ++i) {
        // Both ranges take the editor palette's bytes, reserved 9 included; every other entry
        // takes the conversion palette's, reserved 0.
        const bool editors = (i >= 10 && i <= 15) || (i >= 208 && i <= 239);
        const uint8_t* expected = (editors ? editorPalette.data() : palette2.data()) + i * 4;
        EXPECT_EQ(0, std::memcmp(&out[54 + i * 4], expected, 4)) << "entry " << i;
    }
    EXPECT_TRUE(boxes.shown.empty());

    // The transparent number wins over the line colour rule.
    settings.m_nLineColourIn = 7;
    ASSERT_EQ(Convert(input), 1);
    EXPECT_EQ(RowsOf(Output())[5], 0);
    // Without the rules, 7 and 9 take their nearest colours as any other:
    // the near-black greys 2 and 4 (a tie of 4 and 6), which become 16.
    settings.m_bUseTransparent = settings.m_bReplaceLineColour = 0;
    ASSERT_EQ(Convert(input), 1);
    EXPECT_EQ(RowsOf(Output())[5], 16);
    EXPECT_EQ(RowsOf(Output())[8], 16);
}

TEST_F(ConvertBitmapTest, NoNearestColourLandsInTheLineOrTopColours) {
    for (const Palette& palette : {TestPalette2(), TestEditorPalette()}) {
        // Steps of 15 visit 18 values per channel, 0 to 255, which is 5832 colours for each
        // palette. Every result must fall in 16..207, never in 0..15 or 208..255.
        for (int r = 0; r < 256; r += 15)
            for (int g = 0; g < 256; g += 15)
                for (int b = 0; b < 256; b += 15) {
                    // Colours are packed as 0x00RRGGBB, the same form as the bitmap table entries.
                    const uint8_t n = NearestConvertedColour((uint32_t(r) << 16) | (uint32_t(g) << 8) | b, palette.data());
                    ASSERT_TRUE(n >= 16 && n <= 207) << r << " " << g << " " << b << " -> " << int(n);
                }
    }
    // Ties go to the lowest number: entries 40 and 41 alike.
    Palette palette = TestPalette2();
    // Entry 41 now equals entry 40, and 0x282828 is 40, 40, 40, an exact match for both. Getting
    // 40 shows that the lower index wins the tie.
    SetEntry(palette, 41, 40, 40, 40);
    EXPECT_EQ(NearestConvertedColour(0x282828, palette.data()), 40);
}

TEST_F(ConvertBitmapTest, ASixteenColourFileWithAGapConvertsLikeItsFullTwin) {
    BmpSpec full;
    full.rows = kRows;
    ASSERT_EQ(Convert(BuildBmp(full, kInputTable)), 1);
    const std::vector<uint8_t> fullOut = Output();

    BmpSpec small = full;
    // The header names 16 colours, and only 16 entries plus 64 gap bytes are written. All pixel
    // indices in kRows are at most 9, so they stay within the short table.
    small.colours = 16;
    small.tableEntries = 16;
    small.gap = 64;  // the pixels at 54 + 64 + 64
    ASSERT_EQ(Convert(BuildBmp(small, kInputTable)), 1);
    const std::vector<uint8_t> out = Output();
    EXPECT_EQ(RowsOf(out), RowsOf(fullOut));
    // The output always carries a full 256-entry table. The pixels move to 1078, and the file size
    // at byte 2 becomes 1078 + 16 = 1094.
    EXPECT_EQ(ReadLe32(&out[10]), 1078u);
    EXPECT_EQ(ReadLe32(&out[2]), out.size());
    EXPECT_EQ(out.size(), 1078u + kRows.size());
    // Byte 46 is the info header's colour count (14 + 32); it is rewritten from 16 to 256.
    EXPECT_EQ(ReadLe32(&out[46]), 256u) << "the colour count names the whole table";
    // The output table depends only on the two palettes, so it matches the full file's output byte
    // for byte.
    EXPECT_TRUE(std::equal(out.begin() + 54, out.begin() + 1078, fullOut.begin() + 54));
}

// Holes behind the picture (a file grown to 1 GiB) change nothing and are
// never read: the headers, the table and the rows are.
TEST_F(ConvertBitmapTest, APaddedFileConvertsLikeItsTwinAndOnlyItsPictureIsRead) {
    BmpSpec spec;
    spec.rows = kRows;
    const std::vector<uint8_t> input = BuildBmp(spec, kInputTable);
    ASSERT_EQ(Convert(input), 1);
    const std::vector<uint8_t> plain = Output();
    // truncate extends the input to 2^30 bytes. Everything past the picture is a hole that reads
    // as zeros.
    ASSERT_EQ(::truncate(folder.Full("in.bmp").c_str(), off_t{1} << 30), 0);
    // The process's read counter is sampled before and after. The difference must stay at or below
    // twice the picture's size, not near 1 GiB.
    const uint64_t before = platform::BytesReadFromFiles();
    ASSERT_EQ(ConvertBitmap("out.bmp", "in.bmp", settings, palette2.data(), editorPalette.data()), 1);
    EXPECT_LE(platform::BytesReadFromFiles() - before, 2 * input.size());  // the picture, and the tool's own look
    EXPECT_EQ(Output(), plain);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ConvertBitmapTest, FilesItCannotTakeAreNamedAndNothingIsWritten) {
    struct Case {
        const char* what;
        BmpSpec spec;
        std::size_t cut;  // bytes kept (0: all)
        const char* message;
    };
    // Compression 1 is 8-bit run-length encoding, which the conversion refuses.
    BmpSpec rle;
    rle.compression = 1;
    rle.rows = {0, 1};
    BmpSpec colour;
    // A 2 by 1, 24-bit file with no table: six colour bytes plus two padding bytes form its one
    // row.
    colour.bitCount = 24;
    colour.width = 2;
    colour.height = 1;
    colour.tableEntries = 0;
    colour.rows = {1, 2, 3, 4, 5, 6, 0, 0};
    BmpSpec cut;
    cut.rows = kRows;
    // "cut short" keeps 5 of the 16 pixel bytes, and "no bitmap" stops at byte 30, inside the info
    // header.
    const Case cases[] = {
        {"run-length", rle, 0, "in.bmp のロードに失敗！"},
        {"24 bits", colour, 0, "in.bmp は256色ではありません！"},
        {"cut short", cut, 54 + 1024 + 5, "in.bmp のロードに失敗！"},
        {"no bitmap", cut, 30, "in.bmp のロードに失敗！"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = BuildBmp(c.spec, kInputTable);
        // A cut of 0 keeps the whole file.
        if (c.cut) file.resize(c.cut);
        // Cleared for each case, so the count of one box belongs to this case alone.
        boxes.shown.clear();
        EXPECT_EQ(Convert(file), 0) << c.what;
        ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
        EXPECT_THAT(boxes.shown[0].text, SjisEq(c.message)) << c.what;
        // A failed conversion must not leave out.bmp behind, not even a partial one.
        EXPECT_FALSE(folder.Exists("out.bmp")) << c.what;
    }
    boxes.shown.clear();
    // A missing input also returns 0 and is named as a load failure.
    EXPECT_EQ(ConvertBitmap("out.bmp", "missing.bmp", settings, palette2.data(), editorPalette.data()), 0);
    EXPECT_THAT(boxes.shown.at(0).text, SjisEq("missing.bmp のロードに失敗！"));
}

// ---- The tool

namespace {

using MainWindow = t4test::MainWndTest;
using D = cBmpConvDlg;

std::vector<uint8_t> GoodBmp() {
    BmpSpec spec;
    spec.rows = kRows;
    return BuildBmp(spec, kInputTable);
}

// The dialog the script passes to an action is the running tool, so a static cast is enough.
cBmpConvDlg& Tool(cDialog& dialog) { return static_cast<cBmpConvDlg&>(dialog); }

// Runs the tool from the main window with the actions (the close box last).
void RunTool(MainWindow& test, std::vector<t4test::ModalAction> actions) {
    // The close box always ends the modal tool. The script is built before command 40061, so it
    // drives the dialog once the command runs it modally.
    actions.push_back(t4test::CloseBox());
    t4test::ModalScript script({{D::kResourceId, actions}});
    test.Command(40061);
}

std::vector<std::string> Files(cDialog& dialog) {
    // The tool's list is copied into a std::vector so EXPECT_EQ can compare it with a literal
    // list.
    const cSafeVector<std::string>& files = Tool(dialog).Files();
    return std::vector<std::string>(files.begin(), files.end());
}

}  // namespace

TEST_F(MainWindow, TheToolListsEachChosenPathOnceAndConvertsNothingWhenEmpty) {
    Open();
    folder.Write("bmp/a.bmp", GoodBmp());
    folder.Write("bmp/A.bmp", GoodBmp());
    // Each inner list is what one chooser call returns, in call order. The second Add offers a.bmp
    // again together with A.bmp.
    editor.chooser.files = {{folder.Full("bmp/a.bmp")}, {folder.Full("bmp/a.bmp"), folder.Full("bmp/A.bmp")}};
    // Convert is pressed while the list is still empty, then each file is added, the list is
    // checked and finally cleared.
    RunTool(*this, {
                       t4test::Press(D::kConvertId),
                       [this](cDialog&) { EXPECT_TRUE(editor.boxes.shown.empty()) << "an empty list converts nothing"; },
                       t4test::Press(D::kAddId),
                       t4test::Press(D::kAddId),
                       [](cDialog& tool) {
                           // a.bmp is kept once although chosen twice, while A.bmp counts as a
                           // different path. Paths are stored relative to the program folder, with
                           // ".\" and backslashes.
                           EXPECT_EQ(Files(tool), (std::vector<std::string>{".\\bmp\\a.bmp", ".\\bmp\\A.bmp"}));
                       },
                       t4test::Press(D::kClearId),
                       [](cDialog& tool) { EXPECT_TRUE(Files(tool).empty()); },
                   });
    ASSERT_GE(editor.chooser.requests.size(), 1u);
    EXPECT_TRUE(editor.chooser.requests[0].multiSelect);
    EXPECT_THAT(editor.chooser.requests[0].title, SjisEq("bmpの選択"));
}

TEST_F(MainWindow, DroppedFoldersAddTheirBitmapsAndOnlyExactBmpFilesAreTaken) {
    Open();
    folder.Write("bmp/in/one.bmp", GoodBmp());
    folder.Write("bmp/in/Two.BMP", GoodBmp());
    folder.Write("bmp/in/notes.txt", "x");
    folder.Write("bmp/X.BMP", GoodBmp());
    folder.Write("bmp/y.bmp", GoodBmp());
    RunTool(*this, {[this](cDialog& dialog) {
                        cBmpConvDlg& tool = Tool(dialog);
                        const std::string in = platform::FromNativePath(folder.Full("bmp/in"));
                        // The folder is dropped twice and X.BMP once. Only the folder's bitmaps
                        // are listed, each once: notes.txt is skipped, and X.BMP is not taken.
                        tool.DropPaths({in, in, platform::FromNativePath(folder.Full("bmp/X.BMP"))});
                        EXPECT_EQ(Files(tool),
                                  (std::vector<std::string>{".\\bmp\\in\\Two.BMP", ".\\bmp\\in\\one.bmp"}));
                        // A real drop on the list's rows, as a file manager sends it.
                        auto* list = qobject_cast<QListWidget*>(ToWidget(tool.GetDlgItem(cBmpFileList::kListId)));
                        QMimeData data;
                        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.Full("bmp/y.bmp")))});
                        // The list must accept the drag enter before the drop is sent, as a real
                        // drag requires.
                        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                        QApplication::sendEvent(list->viewport(), &enter);
                        EXPECT_TRUE(enter.isAccepted());
                        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                        QApplication::sendEvent(list->viewport(), &drop);
                        // The dropped file is appended at the end, after the paths already listed.
                        EXPECT_EQ(Files(tool).back(), ".\\bmp\\y.bmp");
                        EXPECT_EQ(list->count(), 4) << "three paths and the append row";
                    }});
}

TEST_F(MainWindow, TheToolsSettingsAndTheirEnablesLastUntilItOpensAgain) {
    OpenStage(20, 15);
    doc.m_nLayer = 1;
    cMainWnd& main = Open();
    cDialog* group = main.ToolWindow(kGroupWindowSlot);
    ASSERT_NE(group, nullptr);
    RunTool(*this, {
                       [group](cDialog& tool) {
                           // While the modal tool runs, the other tool windows are disabled; after
                           // it closes, the group window is enabled again.
                           EXPECT_FALSE(ToWidget(group->m_hWnd)->isEnabled()) << "the other windows are disabled";
                           EXPECT_TRUE(t4test::IsEnabled(tool, D::kTransparentId));
                           EXPECT_FALSE(t4test::IsEnabled(tool, D::kLineInId));
                           EXPECT_TRUE(t4test::IsEnabled(tool, D::kOutputFolderId));
                           EXPECT_EQ(t4test::TextOf(tool, D::kOutputFolderId), "bmp\\convert");
                       },
                       t4test::SetCheck(D::kUseTransparentId, false),
                       t4test::SetCheck(D::kReplaceLineId, true),
                       t4test::SetCheck(D::kOverwriteId, true),
                       t4test::SetText(D::kLineOutId, "12"),
                       [](cDialog& tool) {
                           // Unchecking transparency disables its edit and spin, and checking line
                           // replacement enables the line-in spin. Overwrite disables the output
                           // folder but leaves Browse enabled.
                           EXPECT_FALSE(t4test::IsEnabled(tool, D::kTransparentId));
                           EXPECT_FALSE(t4test::IsEnabled(tool, D::kTransparentSpinId));
                           EXPECT_TRUE(t4test::IsEnabled(tool, D::kLineInSpinId));
                           EXPECT_FALSE(t4test::IsEnabled(tool, D::kOutputFolderId));
                           EXPECT_TRUE(t4test::IsEnabled(tool, D::kBrowseId));
                       },
                   });
    EXPECT_TRUE(ToWidget(group->m_hWnd)->isEnabled());
    const cEditConfig& config = editor.EditConfig();
    // The values are in the edit config after the close box, and the second run shows them, checks
    // and enables included.
    EXPECT_EQ(config.m_bUseTransparent, 0);
    EXPECT_EQ(config.m_nLineColourOut, 12);
    RunTool(*this, {[](cDialog& tool) {
                EXPECT_FALSE(t4test::IsCheckedBox(tool, D::kUseTransparentId));
                EXPECT_FALSE(t4test::IsEnabled(tool, D::kTransparentId));
                EXPECT_TRUE(t4test::IsCheckedBox(tool, D::kOverwriteId));
                EXPECT_EQ(t4test::TextOf(tool, D::kLineOutId), "12");
            }});
}

TEST_F(MainWindow, TheToolOverwritesItsInputsWhenAskedAndGoesOnAfterFailures) {
    Open();
    folder.Write("bmp/a.bmp", GoodBmp());
    folder.Write("bmp/b.bmp", GoodBmp());
    editor.EditConfig().m_bOverwriteInput = 1;
    editor.chooser.files = {{folder.Full("bmp/a.bmp"), folder.Full("bmp/b.bmp")}};
    // With overwrite on, the converted bytes replace each input, and one completion box with its
    // caption ends the run.
    RunTool(*this, {t4test::Press(D::kAddId), t4test::Press(D::kConvertId)});
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("変換完了"));
    EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("変換完了！"));
    for (const char* name : {"bmp/a.bmp", "bmp/b.bmp"})
        EXPECT_NE(folder.Read(name), GoodBmp()) << name << " was converted in place";

    // Into a folder that does not exist: each file is named, the end still comes.
    editor.boxes.shown.clear();
    editor.EditConfig().m_bOverwriteInput = 0;
    editor.EditConfig().m_ConvertOutputFolder = "bmp\\nowhere";
    editor.chooser.files = {{folder.Full("bmp/a.bmp"), folder.Full("bmp/b.bmp")}};
    // Each file gets an open-failure box naming its output path, and the completion box still
    // comes last, which makes three boxes.
    RunTool(*this, {t4test::Press(D::kAddId), t4test::Press(D::kConvertId)});
    ASSERT_EQ(editor.boxes.shown.size(), 3u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("bmp\\nowhere\\a.bmp のオープンに失敗！"));
    EXPECT_THAT(editor.boxes.shown[1].text, SjisEq("bmp\\nowhere\\b.bmp のオープンに失敗！"));
    EXPECT_THAT(editor.boxes.shown[2].text, SjisEq("変換完了"));

    // A file it cannot take is named; the next one converts into the folder.
    folder.Write("bmp/out/keep", "");
    const std::vector<uint8_t> good = GoodBmp();
    // 60 bytes hold the headers and 6 bytes of the table, so this file fails to load and no output
    // is made for it.
    folder.Write("bmp/c.bmp", std::vector<uint8_t>(good.begin(), good.begin() + 60));
    editor.boxes.shown.clear();
    editor.EditConfig().m_ConvertOutputFolder = "bmp\\out";
    editor.chooser.files = {{folder.Full("bmp/c.bmp"), folder.Full("bmp/a.bmp")}};
    RunTool(*this, {t4test::Press(D::kAddId), t4test::Press(D::kConvertId)});
    ASSERT_EQ(editor.boxes.shown.size(), 2u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq(".\\bmp\\c.bmp のロードに失敗！"));
    EXPECT_TRUE(folder.Exists("bmp/out/a.bmp"));
    EXPECT_FALSE(folder.Exists("bmp/out/c.bmp"));
}

TEST_F(MainWindow, TheBrowseButtonStoresTheChosenFolderRelative) {
    Open();
    folder.Write("bmp/target/keep", "");
    // The second choice, "/", lies outside the program folder, so the first choice stays in the
    // field.
    editor.chooser.files = {{folder.Full("bmp/target")}, {"/"}};
    RunTool(*this, {t4test::Press(D::kBrowseId),
                    [](cDialog& tool) { EXPECT_EQ(t4test::TextOf(tool, D::kOutputFolderId), ".\\bmp\\target"); },
                    t4test::Press(D::kBrowseId),
                    [](cDialog& tool) {
                        EXPECT_EQ(t4test::TextOf(tool, D::kOutputFolderId), ".\\bmp\\target") << "outside: unchanged";
                    }});
    // Closing the tool stores the field's relative path in the edit config.
    EXPECT_EQ(editor.EditConfig().m_ConvertOutputFolder, ".\\bmp\\target");
    EXPECT_THAT(editor.chooser.requests.at(0).title, SjisEq("出力先のパス指定"));
}

// The output folder is kept in the settings file, which comes with a
// downloaded project: one outside the program folder gives way to the
// default when the tool opens, and Convert refuses one typed in. A file of
// the input's name outside stays as it was.
class OutputOutside : public MainWindow {
public:
    // far must be initialised after outside, and members are initialised in declaration order, so
    // outside must stay declared above far.
    OutputOutside() : far(outside.Path()) {
        // "out" inside the program folder is a link to the outside folder, so paths through it
        // lead out.
        EXPECT_EQ(::symlink(far.c_str(), folder.Full("out").c_str()), 0);
        EXPECT_TRUE(platform::WriteFileAtomic(far + "/a.bmp", kept.data(), kept.size()));
        folder.Write("bmp/a.bmp", GoodBmp());
        // Creates the default output folder bmp\convert, which both tests expect to exist.
        folder.Write("bmp/convert/keep", "");
        // The report log is started before Open, so the line written when the tool replaces a kept
        // folder lands in Report_Editor.txt.
        EXPECT_EQ(InitReportLog("Report_Editor.txt"), 1);
        Open();
    }
    void ExpectOutsideUntouched() {
        // The outside folder must still hold only a.bmp, with its bytes unchanged.
        EXPECT_EQ(t4test::FilesBelow(far), std::vector<std::string>{"a.bmp"});
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(platform::ReadWholeFile(far + "/a.bmp", bytes));
        EXPECT_EQ(bytes, std::vector<uint8_t>(kept.begin(), kept.end()));
    }
    std::vector<std::string> Places() const {
        // Absolute outside, ".." out of an absolute name inside, a link
        // leading out (relative and absolute), ".." out of a relative name,
        // and no name (the files would go to the root).
        return {far, folder.Full("bmp/../.."), "out", folder.Full("out"), "..\\x", ""};
    }

    const t4test::OutsideFolder outside;
    const std::string far;
    const std::string kept = "not a bitmap of the tool's";
};

TEST_F(OutputOutside, AKeptFolderOutsideGivesWayToTheDefaultWhenTheToolOpens) {
    for (const std::string& place : Places()) {
        SCOPED_TRACE(place);
        editor.EditConfig().m_ConvertOutputFolder = place;
        editor.EditConfig().m_bOverwriteInput = 0;
        editor.boxes.shown.clear();
        editor.chooser.files = {{folder.Full("bmp/a.bmp")}};
        // Whatever was kept, the field shows the default when the tool opens, and the file
        // converts into bmp\convert.
        RunTool(*this, {[&](cDialog& tool) { EXPECT_EQ(t4test::TextOf(tool, D::kOutputFolderId), "bmp\\convert"); },
                        t4test::Press(D::kAddId), t4test::Press(D::kConvertId)});
        ASSERT_EQ(editor.boxes.shown.size(), 1u);
        EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("変換完了"));
        EXPECT_TRUE(folder.Exists("bmp/convert/a.bmp"));
        // Removed so the next place's Exists check sees a file written by that run alone.
        std::remove(folder.Full("bmp/convert/a.bmp").c_str());
        // The replacement is written back to the edit config as well, not just shown.
        EXPECT_EQ(editor.EditConfig().m_ConvertOutputFolder, "bmp\\convert");
        const std::string line = t4test::LoggedPath(
            place + ": the conversion's output folder lies outside the program folder; bmp\\convert takes its place");
        // The report log must hold the line for this place, ended by CR LF.
        EXPECT_NE(folder.ReadText("Report_Editor.txt").find(line + "\r\n"), std::string::npos);
        ExpectOutsideUntouched();
    }
}

TEST_F(OutputOutside, ConvertRefusesAFolderOutsideTypedIn) {
    for (const std::string& place : Places()) {
        SCOPED_TRACE(place);
        editor.boxes.shown.clear();
        editor.chooser.files = {{folder.Full("bmp/a.bmp")}};
        // The typed place replaces the default the tool opened with, and Convert is pressed with
        // one file listed.
        RunTool(*this, {t4test::SetText(D::kOutputFolderId, place), t4test::Press(D::kAddId),
                        t4test::Press(D::kConvertId)});
        ASSERT_EQ(editor.boxes.shown.size(), 1u);
        // One refusal box names the typed place, and no completion box follows.
        EXPECT_THAT(editor.boxes.shown[0].text,
                    SjisEq("出力先のパス " + place + " はプログラムのフォルダの外にあります！\n変換を中止しました。"));
        // The default folder keeps only its keep file, so nothing was converted anywhere.
        EXPECT_EQ(t4test::FilesBelow(folder.Full("bmp/convert")), std::vector<std::string>{"keep"});
        ExpectOutsideUntouched();
    }
}
