/*
 * Fills the sample project's settings, palette and world map in place, and writes the whole sample
 * into a folder. Saving runs in order: project files first, then stages built against that common
 * palette, each written under both its story and challenge names, then the new-stage template;
 * every path that fails is collected.
 */
#include "tools/sample_world.h"

#include "lib/paths.h"
#include "lib/record.h"
#include "lib/str_util.h"
#include "model/model_context.h"
#include "model/project_files.h"
#include "tools/factory_stage.h"

namespace sample {

void BuildSampleProject(cProjectFiles& project) {
    AddSampleSettings(project.m_System, project.m_Database);
    AddSamplePalette(project.m_Palette);
    BuildSampleWorldMap(project.m_WorldMap);
}

std::string SampleStagePath(const std::string& folder, const std::string& name) {
    // The data version is zero-padded to three digits, so version 7 gives
    // "<folder>\stg4\w1-1.stg4_007".
    return folder + "\\stg4\\" + name + StrPrintf(".stg4_%03d", static_cast<int>(kCurrentDataVersion));
}

bool SaveSampleWorld(const std::string& folder, cProjectFiles& project, std::vector<std::string>* failed) {
    std::vector<std::string> missed;
    project.SaveTo(folder, &missed);
    // The stages and the template last: their palettes are made from the saved common palette.
    std::vector<cSampleStage> stages = BuildSampleStages(project);
    cModelContextScope scope(&project);
    CreateFolders(folder + "\\stg4");
    for (cSampleStage& s : stages)
        for (const std::string& name : s.files) {
            const std::string path = SampleStagePath(folder, name);
            // Any Save result other than 1 counts as a failure.
            if (s.stage.Save(path) != 1) missed.push_back(path);
        }
    if (!SaveFactoryStageTemplate(folder, project)) missed.push_back(folder + "\\stg4");
    // Failures are appended to `failed`, which may be null; the result depends only on `missed`.
    if (failed) failed->insert(failed->end(), missed.begin(), missed.end());
    return missed.empty();
}

}  // namespace sample
