#pragma once
// The control tables of the flow, condition and command dialogs, registered
// under their resource ids (lib/ui/dialog_template.h) when the Editor starts:
// one function per family file, and the one that calls them all.

void RegisterChangeFlowCommandTemplates();
void RegisterCommandSelectTemplates();
void RegisterConditionSelectTemplates();
void RegisterEffectCommandTemplates();
void RegisterFacingAndJumpTemplates();
void RegisterFlowAndGameCommandTemplates();
void RegisterFlowPageTemplates();
void RegisterGetItemCommandTemplates();
void RegisterGraphicAndAnimeTemplates();
void RegisterGroundCircleChargeMoveTemplates();
void RegisterHomingAvoidDisableMoveTemplates();
void RegisterKeyConditionTemplates();
void RegisterMessageCommandTemplates();
void RegisterPictureColorBackgroundTemplates();
void RegisterRunCodeCommandTemplates();
void RegisterShotCommandTemplates();
void RegisterSoundCommandTemplates();
void RegisterStatusConditionTemplates();
void RegisterStatusFlagConditionTemplates();
void RegisterStatusOperationTemplates();
void RegisterSummonCommandTemplates();
void RegisterSwordCommandTemplates();
void RegisterVariableConditionTemplates();
void RegisterWaitAndStraightMoveTemplates();
void RegisterWarpAndTargetTemplates();

void RegisterFlowDialogTemplates();
