/*
 * Writes the parts of the ready folder that ProjectLoadTest needs: the generated bitmaps go into
 * the temporary folder, and the factory project is saved as "default".
 */
#include "tests/editor/shell/ready_folder.h"

#include "model/project_files.h"
#include "tests/tools/generated_resources.h"
#include "tools/factory_media.h"
#include "tools/factory_stage.h"

namespace edshell {

void WriteFactoryBitmaps(const t4test::TempFolder& folder) {
    // Only resources whose path starts with "bmp/" are copied.
    for (const resources::cResourceFile& f : t4test::GeneratedResources())
        if (f.path.compare(0, 4, "bmp/") == 0) folder.Write(f.path, f.bytes);
}

void WriteFactoryProject() {
    cProjectFiles project;
    AddFactoryMedia(project.m_System, project.m_Database);
    ASSERT_TRUE(project.SaveTo("default"));
    // This line runs only if the project saved, because ASSERT_TRUE returns from this void
    // function when it fails.
    ASSERT_TRUE(SaveFactoryStageTemplate("default", project));
}

}  // namespace edshell
