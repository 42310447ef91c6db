/*
 * Assembles the factory resources in memory as path-and-bytes records and writes them below a
 * folder. BuildResources puts the bitmaps first, then the blend tables, sounds and tunes. The
 * bitmaps need the menu texts that MenuTextsOf takes from the system data. WriteResources goes
 * through every record and collects failures rather than stopping. System.ini is made apart from
 * the list and written only where none exists.
 */
#include "tools/make_resources/resource_set.h"

#include <cstdio>

#include "model/system_data.h"
#include "platform/os/files.h"
#include "tools/factory_media.h"
#include "tools/make_resources/blend_tables.h"
#include "tools/make_resources/bmp_writer.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/tunes.h"
#include "tools/make_resources/waves.h"

namespace resources {

cMenuTexts MenuTextsOf(const cEdSystem& system) {
    cMenuTexts texts;
    // A font number outside 0..kSystemFontCount-1 (for example -1) falls back to
    // kDefaultSystemFont, so the name lookup never leaves the table.
    const int font = system.m_nFont >= 0 && system.m_nFont < kSystemFontCount ? system.m_nFont : kDefaultSystemFont;
    texts.fontFace = kSystemFontNames[font];
    // Title menu items are copied in their order; an empty menu gives no items.
    for (const cEdSysText& item : system.m_TitleMenu) texts.titleItems.push_back(item.m_Text);
    return texts;
}

std::vector<cResourceFile> BuildBitmaps(const cMenuTexts& texts) {
    struct cEntry {
        const char* path;
        cCanvas picture;
    };
    // Every picture in the table is rendered when the array is built, before any encoding.
    const cEntry entries[] = {
        {"bmp/plt/Palette.bmp", PalettePicture()},
        {"bmp/Debug.bmp", DebugPicture()},
        {"bmp/Title.bmp", TitlePicture()},
        {"bmp/back/Sky.bmp", SkyPicture()},
        {"bmp/back/Forest.bmp", ForestPicture()},
        {"bmp/back/Fortress.bmp", FortressPicture()},
        {"bmp/GameMode.bmp", GameModePicture(texts)},
        {"bmp/Window.bmp", WindowPicture()},
        {"bmp/Accessory.bmp", AccessoryPicture()},
        {"bmp/Symbol.bmp", SymbolPicture()},
        {"bmp/StatusWindow.bmp", StatusWindowPicture()},
        {"bmp/Word.bmp", WordPicture()},
        {"bmp/Block.bmp", BlockPicture()},
        {"bmp/Mark.bmp", MarkPicture()},
        {"bmp/Character1.bmp", CharacterPicture()},
        {"bmp/Shot.bmp", ShotPicture()},
        {"bmp/Item.bmp", ItemPicture()},
        {"bmp/Item_Mini.bmp", ItemMiniPicture()},
        {"bmp/WorldMapChip.bmp", WorldMapChipPicture()},
        {"bmp/WorldEvent.bmp", WorldEventPicture()},
    };
    std::vector<cResourceFile> files;
    // Each picture becomes an 8-bit BMP under the factory palette.
    for (const cEntry& e : entries) files.push_back({e.path, EncodeBmp8(e.picture, FactoryPalette())});
    // The seven other character sheets the Editor draws from.
    for (int sheet = 1; sheet < 8; ++sheet)
        files.push_back({"bmp/Character" + std::to_string(sheet + 1) + ".bmp",
                         EncodeBmp8(CharacterSheetPicture(sheet), FactoryPalette())});
    files.push_back({"e_bmp/EditorIcon.bmp", EncodeBmp8(EditorIconPicture(), FactoryPalette())});
    files.push_back({"e_bmp/ToolBar_Palette.bmp", EncodeBmp8(PaletteButtonsPicture(), FactoryPalette())});
    files.push_back({"e_bmp/ToolBar_TestPlay.bmp", EncodeBmp8(TestPlayButtonsPicture(), FactoryPalette())});
    files.push_back({"e_bmp/ToolBar_WorldPalette.bmp", EncodeBmp8(WorldPaletteButtonsPicture(), FactoryPalette())});
    files.push_back({"e_bmp/ToolBar_Pen.bmp", EncodeBmp8(PenButtonsPicture(), FactoryPalette())});
    files.push_back({"e_bmp/ToolBar_PltEdit.bmp", EncodeBmp8(PaletteEditButtonsPicture(), FactoryPalette())});
    // The Editor's conversion palette: the swatches of Palette.bmp under its own colour table.
    files.push_back({"bmp/plt/Palette2.bmp", EncodeBmp8(PalettePicture(), ConversionPalette())});
    return files;
}

std::vector<cResourceFile> BuildBlendTableFiles() {
    std::vector<cResourceFile> files;
    for (int tint = 0; tint < kTintCount; ++tint) {
        char name[32];
        // The tint number is padded to two digits; tint 3 gives "bmp/hbt/hbt03.dat".
        std::snprintf(name, sizeof name, "bmp/hbt/hbt%02d.dat", tint);
        files.push_back({name, BuildBlendTable(TintedPalette(FactoryPalette(), tint))});
    }
    return files;
}

std::vector<cResourceFile> BuildSoundFiles() {
    std::vector<cResourceFile> files;
    const std::vector<std::vector<uint8_t>> sounds = BuildSystemSounds();
    // Results are indexed without a bounds check, so BuildSystemSounds must return at least
    // kSystemSoundCount buffers, in the order of kFactorySoundFiles.
    for (int i = 0; i < kSystemSoundCount; ++i)
        files.push_back({FactoryFilePath(kFactorySoundFiles[i]), sounds[static_cast<std::size_t>(i)]});
    const std::vector<std::vector<uint8_t>> effects = BuildEffectSounds();
    // The same holds for BuildEffectSounds and kFactoryEffectCount.
    for (int i = 0; i < kFactoryEffectCount; ++i)
        files.push_back({FactoryFilePath(kFactoryEffects[i].path), effects[static_cast<std::size_t>(i)]});
    return files;
}

std::vector<cResourceFile> BuildTuneFiles() {
    std::vector<cResourceFile> files;
    for (int i = 0; i < kFactoryTuneCount; ++i) files.push_back({FactoryFilePath(kFactoryTunes[i].path), BuildTune(i)});
    return files;
}

std::vector<cResourceFile> BuildResources(const cMenuTexts& texts) {
    std::vector<cResourceFile> all = BuildBitmaps(texts);
    // The builders run in this fixed order, so the list always has the same order.
    for (auto* build : {BuildBlendTableFiles, BuildSoundFiles, BuildTuneFiles}) {
        std::vector<cResourceFile> more = build();
        all.insert(all.end(), more.begin(), more.end());
    }
    return all;
}

bool WriteResources(const std::string& folder, const std::vector<cResourceFile>& files, std::vector<std::string>* failed) {
    bool ok = true;
    for (const cResourceFile& f : files) {
        // The joined path always contains a '/', so rfind finds the file's parent. Folder "out"
        // and "bmp/hbt/hbt00.dat" create "out/bmp/hbt".
        const std::string path = folder + "/" + f.path;
        const std::size_t slash = path.rfind('/');
        // If the folders cannot be made, the write is not tried. Either failure marks the result
        // false and records the path when failed is given, and the loop goes on with the rest.
        if (!platform::MakeDirectories(path.substr(0, slash)) ||
            !platform::WriteFileAtomic(path, f.bytes.data(), f.bytes.size())) {
            ok = false;
            if (failed) failed->push_back(path);
        }
    }
    return ok;
}

std::string FactorySystemIni(const cEdSystem& system) {
    std::string text;
    // Rows stop at kIniKeyCount or at the end of the key list, whichever comes first.
    for (int row = 0; row < kIniKeyCount && row < static_cast<int>(system.m_IniKeys.size()); ++row) {
        const cEdSysText2& key = system.m_IniKeys[row];
        // Kind 1 keys write their text. Others write their number, except the window mode row,
        // which is always 1; a numeric key holding 3 gives "Key=3".
        std::string value = key.m_nKind == 1 ? key.m_Value : std::to_string(row == kIniWindowMode ? 1 : key.m_nValue);
        text += key.m_Key + "=" + value + "\r\n";
    }
    return text + "Exit\r\n";
}

bool WriteSystemIniIfMissing(const std::string& folder, const cEdSystem& system) {
    const std::string path = folder + "/System.ini";
    // An existing file counts as success and is left untouched.
    if (platform::FileExists(path)) return true;
    const std::string text = FactorySystemIni(system);
    return platform::WriteFileAtomic(path, text.data(), text.size());
}

}  // namespace resources
