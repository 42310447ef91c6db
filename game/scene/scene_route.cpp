/*
 * Defines the one process-wide route that the scenes and the manager share.
 */
#include "game/scene/scene_route.h"

sSceneRoute g_SceneRoute;
