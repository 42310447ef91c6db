#pragma once
// The control tables of the database window's pages, the entry data sheets'
// pages and the dialogs they open, registered under their resource ids when
// the Editor starts (editor/app/editor_catalogue.h): one function per
// family file, and the one that calls them all.

void RegisterAnimePatternTemplates();
void RegisterBlockSheetTemplates();
void RegisterCharaSheetTemplates();
void RegisterDatabaseSheetTemplates();
void RegisterEffectFrameTemplates();
void RegisterItemSheetTemplates();
void RegisterSwordPosTemplates();

void RegisterDatabaseDialogTemplates();
