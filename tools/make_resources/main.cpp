// Writes the factory resources (bitmaps, blend tables, sound effects and
// music) into a program folder, and System.ini when the folder has none.
// Usage: make_resources [--system-ini] <program folder>
//   --system-ini: only System.ini, when it is missing.
#include <cstdio>
#include <cstring>
#include <exception>

#include "model/system_data.h"
#include "platform/os/files.h"
#include "tools/make_resources/resource_set.h"

int main(int argc, char** argv) {
    const bool iniOnly = argc == 3 && std::strcmp(argv[1], "--system-ini") == 0;
    if (argc != 2 && !iniOnly) {
        std::fprintf(stderr, "usage: %s [--system-ini] <program folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[argc - 1];
    if (!platform::MakeDirectories(folder)) {
        std::fprintf(stderr, "make_resources: cannot use the folder %s\n", folder.c_str());
        return 1;
    }
    const cEdSystem system;
    std::vector<std::string> failed;
    if (!iniOnly) {
        const resources::cMenuTexts texts = resources::MenuTextsOf(system);
        if (!resources::JapaneseLetteringAvailable(texts))
            std::fprintf(stderr, "make_resources: no Japanese font is installed; the title menu pictures use Latin letters\n");
        try {
            resources::WriteResources(folder, resources::BuildResources(texts), &failed);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "make_resources: %s\n", e.what());
            return 1;
        }
    }
    if (!resources::WriteSystemIniIfMissing(folder, system)) failed.push_back(folder + "/System.ini");
    for (const std::string& path : failed) std::fprintf(stderr, "make_resources: cannot write %s\n", path.c_str());
    return failed.empty() ? 0 : 1;
}
