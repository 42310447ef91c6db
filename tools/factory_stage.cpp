#include "tools/factory_stage.h"

#include "lib/paths.h"
#include "lib/record.h"
#include "lib/str_util.h"
#include "model/model_context.h"
#include "model/project_files.h"
#include "model/stage.h"

namespace {

constexpr int kHeroX = 2;
constexpr int kHeroY = 13;

// The first stage palette chara the player controls; 0 when there is none.
int FirstPlayerEntry(const cEdStage& stage) {
    for (int i = 1; i < stage.m_PaletteCharas.Size(); ++i)
        if (stage.m_PaletteCharas.At(i).m_Control == 0) return i;
    return 0;
}

}  // namespace

cEdStage MakeFactoryStage(cProjectFiles& project) {
    cModelContextScope scope(&project);
    project.m_Palette.Validate();
    cEdStage stage;
    stage.CopyPaletteFromCommon(project.m_Palette.Lists());
    stage.Validate();
    // Placed objects refer to the stage palette as objects placed from it do.
    cPaletteOverride own(kPaletteStage, stage.PaletteLists());
    cEdBlock ground = stage.m_PaletteBlocks.At(1);
    ground.SetDefaultPaletteRef(eInheritUse::PlacedFromStage, 1);
    for (int x = 0; x < stage.m_Width; ++x)
        stage.m_BlockLayer.At(stage.CellIndex(x, stage.m_Height - 1)) = ground;
    if (const int player = FirstPlayerEntry(stage)) {
        cEdChara hero = stage.m_PaletteCharas.At(player);
        hero.SetDefaultPaletteRef(eInheritUse::PlacedFromStage, player);
        stage.PlaceChara(kHeroX, kHeroY, hero);
    }
    stage.Validate();
    return stage;
}

bool SaveFactoryStageTemplate(const std::string& folder, cProjectFiles& project) {
    cEdStage stage = MakeFactoryStage(project);
    cModelContextScope scope(&project);
    std::string path = folder + "\\" + kStageTemplateFileName;
    path.replace(path.size() - 3, 3, StrPrintf("%03d", static_cast<int>(kCurrentDataVersion)));
    const std::size_t separator = path.rfind('\\');
    CreateFolders(path.substr(0, separator));
    return stage.Save(path) == 1;
}
