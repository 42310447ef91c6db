/*
 * Maps each of the six scene ids to a lambda that allocates that scene type; the scene manager's
 * MakeScene calls it when no test factory overrides the id. Any other id gets an empty factory,
 * which the manager treats as no scene for that id.
 */
#include "game/shell/option_scene.h"
#include "game/play/play_scene.h"
#include "game/scene/scene.h"
#include "game/shell/scene_manager.h"
#include "game/shell/stage_select_scene.h"
#include "game/shell/title_scene.h"
#include "game/shell/world_map_scene.h"
#include "game/shell/world_menu_scene.h"

tSceneFactory GameSceneFactory(int id) {
    switch (id) {
        case kSceneTitle:
            return [] { return std::unique_ptr<cScene>(new cTitleScene); };
        case kSceneWorldMap:
            return [] { return std::unique_ptr<cScene>(new cWorldMapScene); };
        case kSceneWorldMenu:
            return [] { return std::unique_ptr<cScene>(new cWorldMenuScene); };
        case kSceneStageSelect:
            return [] { return std::unique_ptr<cScene>(new cStageSelectScene); };
        case kScenePlay:
            return [] { return std::unique_ptr<cScene>(new cPlayScene); };
        case kSceneOptions:
            return [] { return std::unique_ptr<cScene>(new cOptionScene); };
        default:
            return tSceneFactory();
    }
}
