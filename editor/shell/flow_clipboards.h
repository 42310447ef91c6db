#pragma once
// What the flow page's four lists have cut or copied, kept in the editor
// context while no flow page is open: a page copies them into its lists
// when its window is made and back when it goes, so records copied on one
// character's page (or a flow-change command's) paste on a later one. The
// conditions here are the flow page's own; the first pages of the entry
// sheets share theirs (`sheetConditions`), and item page 2 keeps its
// commands in `itemCommands` the same way, so chara commands and item
// commands never share a clipboard.
#include "lib/safe_container.h"
#include "model/flow.h"

struct cFlowClipboards {
    cSafeVector<cEdFlow> flows;
    cSafeVector<cEdCondition> conditions;
    cSafeVector<cEdKeyCondition> keyConditions;
    cSafeVector<cEdCommand> commands;
    cSafeVector<cEdCommand> itemCommands;
    // The appearance conditions cut or copied on an entry sheet's first page.
    cSafeVector<cEdCondition> sheetConditions;
};
