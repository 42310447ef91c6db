#pragma once
// The Game's database: the same tables and entry classes as the project's,
// read once at start-up from "data\database\" only. Unlike the Editor the Game
// never falls back to the factory tables, never writes a table and gives up at
// the first table it cannot read. Two working copies of the character and
// screen effect tables belong to no file; the start-up fills them and the
// preparation of reversed effects edits them.
#include "model/database.h"

class cGameDatabase : public cEdDatabase {
public:
    // Reads the ten tables in table order. At the first one that cannot be
    // read whole, one error box "<path> のロードに失敗！" and 0: the tables
    // before it stay loaded, it and those after it keep what they held. When
    // all were read, entry 0 of the effect tables becomes "no effect" and the
    // result is 1.
    int LoadForPlay();
    // Fills the working tables with copies of the character and screen effect tables.
    void CopyWorkingTables();

    cSafeVector<cEdCharaEffect> m_vCharaEffectRev;
    cSafeVector<cEdScrEffect> m_vScrEffectRev;
};

// The Game's one database, read-only once the start-up has prepared it.
extern cGameDatabase g_Database;
