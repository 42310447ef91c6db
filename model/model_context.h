#pragma once
// What a record needs to know of the rest of the project while it validates,
// checks its references or inherits: the sizes of the database tables, the
// palette lists, and the few points where the Editor and the Game differ.
// Records reach it through ModelContext(); each program installs its own.

enum class eDbTable {
    AnimeSet,
    Anime,
    BmpCharaExc,
    SwordType,
    Effect,
    CharaEffect,
    ScrEffect,
    Picture,
    Sound,
    Bgm,
    Count
};

class cModelContext {
public:
    virtual ~cModelContext() = default;

    // True in the Game, which reads the shared records with its own load-time rules.
    virtual bool IsGame() const { return false; }

    // Number of entries of a database table; records replace indexes past it.
    virtual int DatabaseTableSize(eDbTable table) const;
};

// The context records consult. Never null: a default context (the Editor's
// rules, every table of size 1) stands in until a program installs its own.
cModelContext& ModelContext();
// Installs a context (not owned); null restores the default.
void SetModelContext(cModelContext* context);
