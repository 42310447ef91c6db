// Writes the factory project ("default\" beside the programs) from the
// model's defaults and the names of the factory sound effects and music,
// with the new-stage template.
// Usage: make_default <program folder>
#include <cstdio>

#include "lib/record.h"
#include "model/project_files.h"
#include "platform/os/files.h"
#include "tools/factory_media.h"
#include "tools/factory_stage.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
        return 2;
    }
    if (!platform::MakeDirectories(argv[1]) || !platform::SetCurrentFolder(argv[1])) {
        std::fprintf(stderr, "make_default: cannot use the folder %s\n", argv[1]);
        return 1;
    }
    g_DataVersion = kCurrentDataVersion;
    g_StripCR = false;
    cProjectFiles project;
    AddFactoryMedia(project.m_System, project.m_Database);
    std::vector<std::string> failed;
    // The template last: its stage palette is made from the saved common palette.
    project.SaveTo("default", &failed);
    if (!SaveFactoryStageTemplate("default", project)) failed.push_back("default\\stg4");
    if (failed.empty()) return 0;
    for (const std::string& path : failed) std::fprintf(stderr, "make_default: cannot write %s\n", path.c_str());
    return 1;
}
