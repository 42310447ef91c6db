/*
 * Registers the dialog tables of every flow, condition and command family in one call by running
 * each family's registration function in turn. Family functions such as the get-item and graphic
 * ones register their tables under their dialog ids.
 */
#include "editor/flow/flow_templates.h"

// Adding a family file means adding its function here too; otherwise its tables are never
// registered.
void RegisterFlowDialogTemplates() {
    RegisterChangeFlowCommandTemplates();
    RegisterCommandSelectTemplates();
    RegisterConditionSelectTemplates();
    RegisterEffectCommandTemplates();
    RegisterFacingAndJumpTemplates();
    RegisterFlowAndGameCommandTemplates();
    RegisterFlowPageTemplates();
    RegisterGetItemCommandTemplates();
    RegisterGraphicAndAnimeTemplates();
    RegisterGroundCircleChargeMoveTemplates();
    RegisterHomingAvoidDisableMoveTemplates();
    RegisterKeyConditionTemplates();
    RegisterMessageCommandTemplates();
    RegisterPictureColorBackgroundTemplates();
    RegisterRunCodeCommandTemplates();
    RegisterShotCommandTemplates();
    RegisterSoundCommandTemplates();
    RegisterStatusConditionTemplates();
    RegisterStatusFlagConditionTemplates();
    RegisterStatusOperationTemplates();
    RegisterSummonCommandTemplates();
    RegisterSwordCommandTemplates();
    RegisterVariableConditionTemplates();
    RegisterWaitAndStraightMoveTemplates();
    RegisterWarpAndTargetTemplates();
}
