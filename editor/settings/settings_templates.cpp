/*
 * Runs each family's template registration in turn, so a single call at start-up registers every
 * settings, sheet page and world map control table.
 */
#include "editor/settings/settings_templates.h"

void RegisterSettingsDialogTemplates() {
    RegisterEventPaletteTemplates();
    RegisterMapChipPaletteTemplates();
    RegisterPrjOptionSheetTemplates();
    RegisterStageAdvPageTemplates();
    RegisterStageBackTemplates();
    RegisterStageBasicPageTemplates();
    RegisterStageOptionTemplates();
    RegisterSystemSheetTemplates();
    RegisterWorldEventTemplates();
    RegisterWorldMapSettingTemplates();
    RegisterWorldMapWindowTemplates();
}
