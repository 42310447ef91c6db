// Writes the factory project ("default\" beside the programs): the sample
// game with the names of the factory sound effects and music, its stages and
// the new-stage template.
// Usage: make_default <program folder>
#include <cstdio>

#include "lib/record.h"
#include "model/project_files.h"
#include "platform/os/files.h"
#include "tools/sample_world.h"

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
    sample::BuildSampleProject(project);
    std::vector<std::string> failed;
    if (sample::SaveSampleWorld("default", project, &failed)) return 0;
    for (const std::string& path : failed) std::fprintf(stderr, "make_default: cannot write %s\n", path.c_str());
    return 1;
}
