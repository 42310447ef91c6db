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
constexpr int kGroundEntry = 1;

// The first common palette chara the player controls; 0 when there is none.
int FirstPlayerEntry(const cEdCommonPalette& common) {
    for (int i = 1; i < common.m_Charas.Size(); ++i)
        if (common.m_Charas.At(i).m_Control == 0) return i;
    return 0;
}

}  // namespace

cEdStage MakeFactoryStage(cProjectFiles& project) {
    cModelContextScope scope(&project);
    project.m_Palette.Validate();
    const cEdCommonPalette& common = project.m_Palette;
    cEdStage stage;
    stage.CopyPaletteFromCommon(project.m_Palette.Lists());
    stage.Validate();
    // The ground and the hero are placed from the common palette, as objects
    // picked there are: a new stage made from the template may take another
    // stage palette ("データなし" leaves entry 0 and the project's default
    // record as entry 1), and objects referring to the stage palette would
    // turn into whatever it then holds.
    cEdBlock ground = common.m_Blocks.At(kGroundEntry);
    ground.SetDefaultPaletteRef(eInheritUse::PlacedFromCommon, kGroundEntry);
    for (int x = 0; x < stage.m_Width; ++x)
        stage.m_BlockLayer.At(stage.CellIndex(x, stage.m_Height - 1)) = ground;
    if (const int player = FirstPlayerEntry(common)) {
        cEdChara hero = common.m_Charas.At(player);
        hero.SetDefaultPaletteRef(eInheritUse::PlacedFromCommon, player);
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
