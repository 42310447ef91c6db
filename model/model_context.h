#pragma once
// What a record needs to know of the rest of the project while it validates,
// checks its references or inherits: the sizes of the database tables, the
// palette lists, the project options' default records and inheritance
// defaults, and the few points where the Editor and the Game differ.
// Records reach it through ModelContext(); each program installs its own.
//
// Threads: the program's context is process-wide (SetModelContext, once at
// start-up, before any other thread reads records). A cModelContextScope
// stands in for it on its own thread only, so a test or a tool can read
// records with another context while other threads go on with the
// program's. A thread does not inherit its starter's scope: work handed to
// another thread that reads records takes the starter's ModelContext() with
// it and installs it there with a scope (the stage loader does).
#include <cstdint>
#include <vector>

template <class T>
class cSafeVector;
class cEdBlock;
class cEdChara;
class cEdItem;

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

// Palette kinds of a reference (m_PaletteKind, m_ItemKind, ...).
constexpr int kPaletteNone = 0;
constexpr int kPaletteCommon = 1;
constexpr int kPaletteStage = 2;

// The three classes of palette entries.
enum class ePaletteClass { Block, Chara, Item };

// The three uses of the default inheritance settings, in the order the
// project options store them.
enum class eInheritUse {
    StagePalette,      // an entry of a stage palette ("ステージ")
    PlacedFromCommon,  // an object placed from the common palette ("コモン→配置")
    PlacedFromStage,   // an object placed from the stage palette ("ステージ→配置")
};

// The default palette kind and inheritance flags of one use and class.
struct cInheritDefault {
    int kind = kPaletteNone;
    std::vector<uint8_t> flags;
};

// Number of inheritance groups of each class.
int InheritGroupCount(ePaletteClass cls);

// The three lists of one palette.
struct cPaletteLists {
    cSafeVector<cEdBlock>* blocks = nullptr;
    cSafeVector<cEdChara>* charas = nullptr;
    cSafeVector<cEdItem>* items = nullptr;
};

class cModelContext {
public:
    virtual ~cModelContext() = default;

    // True in the Game, which reads the shared records with its own load-time rules.
    virtual bool IsGame() const { return false; }

    // Number of entries of a database table; records replace indexes past it.
    virtual int DatabaseTableSize(eDbTable table) const;
    // The display times (tenths of a second) of a sword type's positions, in
    // order; empty when there is no such sword type.
    virtual std::vector<int32_t> SwordPositionTimes(int swordType) const;

    // The block, character and item lists of the common palette (kind 1) or of
    // the current stage's palette (kind 2); null for any other kind and while
    // there is no such palette. A palette installed on this thread with
    // cPaletteOverride (a palette or stage being read or validated) stands in
    // for the program's own.
    cSafeVector<cEdBlock>* PaletteBlocks(int kind) const { return Palette(kind).blocks; }
    cSafeVector<cEdChara>* PaletteCharas(int kind) const { return Palette(kind).charas; }
    cSafeVector<cEdItem>* PaletteItems(int kind) const { return Palette(kind).items; }
    // Size of one of those lists; 0 when there is none.
    int PaletteSize(ePaletteClass cls, int kind) const;

    // The project options' default records, the templates of entry 1 of a
    // palette list that had to be extended. Null where the program keeps none
    // (the Game): entry 1 then stays a default record without a reference.
    virtual const cEdBlock* DefaultBlock() const { return nullptr; }
    virtual const cEdChara* DefaultChara() const { return nullptr; }
    virtual const cEdItem* DefaultItem() const { return nullptr; }
    // The project options' default palette kind and flags of a use; by
    // default kind 0 and the class's count of zero flags.
    virtual cInheritDefault DefaultInherit(ePaletteClass cls, eInheritUse use) const;

    // Whether flows marked "テストプレイ専用" survive a read. The Editor keeps
    // every flow; the Game keeps them only in a test play started by the
    // Editor or when the system setting asks for it.
    virtual bool KeepTestPlayFlows() const { return true; }
    // Whether a new stage takes its editing size (20 x 15) and its 255 empty
    // variable names; the Game's stage starts without cells or names.
    virtual bool NewStageHasCells() const { return !IsGame(); }
    // Whether a stage holds its placed objects as lists in file order, each
    // record carrying its own cell (the Game, which builds its own cell
    // structures for play), instead of one record per cell of a grid.
    virtual bool PlacedObjectsAsLists() const { return IsGame(); }

    // The lists references of a kind resolve against, overrides first.
    cPaletteLists Palette(int kind) const;

protected:
    // The program's own palettes: its common palette (kind 1) and its current
    // stage (kind 2). None by default.
    virtual cPaletteLists ProgramPalette(int kind) const;
};

// The context records consult on this thread: the innermost scope of this
// thread, else the program's. Never null: a default context (the Editor's
// rules, every table of size 1, no palettes) stands in until a program
// installs its own.
cModelContext& ModelContext();
// Installs the program's context for every thread (not owned); null restores
// the default.
void SetModelContext(cModelContext* context);

// Whether an index lies outside a database table of the installed context.
bool OutsideTable(int index, eDbTable table);
// Whether an index lies outside the palette list of a class and kind (every
// index does while there is no such list).
bool OutsidePalette(int index, ePaletteClass cls, int kind);

// Installs a context (null: the default one) on the calling thread for the
// life of the object (tests, tools, a worker given its starter's context).
// Other threads keep theirs.
class cModelContextScope {
public:
    explicit cModelContextScope(cModelContext* context);
    ~cModelContextScope();
    cModelContextScope(const cModelContextScope&) = delete;
    cModelContextScope& operator=(const cModelContextScope&) = delete;

private:
    cModelContext* m_Previous;
};

// While it lives, references of one palette kind resolve on this thread
// against the lists given: a palette or stage read into a scratch record
// resolves against what it reads, and a stage resolves against its own
// palette whether or not it is the program's current stage.
class cPaletteOverride {
public:
    cPaletteOverride(int kind, const cPaletteLists& lists);
    ~cPaletteOverride();
    cPaletteOverride(const cPaletteOverride&) = delete;
    cPaletteOverride& operator=(const cPaletteOverride&) = delete;

private:
    int m_Kind;
    cPaletteLists m_Previous;
    bool m_HadPrevious;
};
