#include "game/shell/scene.h"
#include "game/shell/scene_manager.h"

tSceneFactory GameSceneFactory(int id) {
    switch (id) {
        // Each scene adds its maker here as it comes (title, world map,
        // world-map menu, stage select, play, options).
        default:
            return tSceneFactory();
    }
}
