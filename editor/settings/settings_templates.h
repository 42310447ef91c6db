#pragma once
// The control tables of the world map and settings windows, dialogs and
// sheet pages, registered under their resource ids when the Editor starts
// (editor/app/editor_catalogue.h): one function per family file, and the
// one that calls them all.

void RegisterEventPaletteTemplates();
void RegisterMapChipPaletteTemplates();
void RegisterPrjOptionSheetTemplates();
void RegisterStageAdvPageTemplates();
void RegisterStageBackTemplates();
void RegisterStageBasicPageTemplates();
void RegisterStageOptionTemplates();
void RegisterSystemSheetTemplates();
void RegisterWorldEventTemplates();
void RegisterWorldMapSettingTemplates();
void RegisterWorldMapWindowTemplates();

void RegisterSettingsDialogTemplates();
