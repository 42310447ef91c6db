#pragma once
// The whole set of factory resources as files below the program folder:
// bitmaps under bmp/ (the Editor's icon under e_bmp/), the blend tables
// under bmp/hbt/, the system sound effects under wave/ and the tunes under
// bgm/. The same bytes on every run.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_resources/pictures.h"

class cEdSystem;

namespace resources {

struct cResourceFile {
    std::string path;  // relative, '/' between folders
    std::vector<uint8_t> bytes;
};

// What the pictures take from the factory system data.
cMenuTexts MenuTextsOf(const cEdSystem& system);

std::vector<cResourceFile> BuildBitmaps(const cMenuTexts& texts);
std::vector<cResourceFile> BuildBlendTableFiles();
std::vector<cResourceFile> BuildSoundFiles();
std::vector<cResourceFile> BuildTuneFiles();
// All of the above.
std::vector<cResourceFile> BuildResources(const cMenuTexts& texts);

// Writes each file below folder (native path), creating its folders; every
// file is replaced whole. The paths that could not be written go to failed.
bool WriteResources(const std::string& folder, const std::vector<cResourceFile>& files,
                    std::vector<std::string>* failed = nullptr);

// System.ini as the build writes it beside the programs: the system data's
// nine keys in row order as "key=value" lines with their factory values,
// except WindowMode=1 (a window suits a desktop), then "Exit"; CR LF lines.
std::string FactorySystemIni(const cEdSystem& system);
// Writes it into folder (native path) only when the folder has no System.ini:
// the player's own settings stay. false when it cannot be written.
bool WriteSystemIniIfMissing(const std::string& folder, const cEdSystem& system);

}  // namespace resources
