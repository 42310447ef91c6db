#include "tools/factory_stage.h"

#include "lib/paths.h"
#include "lib/record.h"
#include "lib/str_util.h"
#include "model/model_context.h"
#include "model/stage.h"

bool SaveFactoryStageTemplate(const std::string& folder, cModelContext& project) {
    cModelContextScope scope(&project);
    std::string path = folder + "\\" + kStageTemplateFileName;
    path.replace(path.size() - 3, 3, StrPrintf("%03d", static_cast<int>(kCurrentDataVersion)));
    const std::size_t separator = path.rfind('\\');
    CreateFolders(path.substr(0, separator));
    cEdStage stage;
    stage.Validate();
    return stage.Save(path) == 1;
}
