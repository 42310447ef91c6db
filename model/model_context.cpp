/*
 * Decides which model context the model code consults. A context set by a scope on the current
 * thread comes first, then the program's registered context, then a built-in default whose answers
 * are empty. Palette lookups go through Palette, which prefers a thread-local override over the
 * context's ProgramPalette. Scopes and overrides save the previous state and restore it in their
 * destructors, so they nest on one thread when destroyed in reverse order.
 */
#include "model/model_context.h"

#include <atomic>

#include "model/block.h"
#include "model/chara.h"
#include "model/item.h"

namespace {
cModelContext g_DefaultContext;
std::atomic<cModelContext*> g_Context{nullptr};  // the program's, for every thread
thread_local cModelContext* t_Context = nullptr;  // a scope's, on its own thread

// Palettes that stand in for the program's own on this thread, per kind.
thread_local cPaletteLists t_Override[3];
thread_local bool t_HasOverride[3] = {false, false, false};

bool IsPaletteKind(int kind) { return kind == kPaletteCommon || kind == kPaletteStage; }
}  // namespace

int InheritGroupCount(ePaletteClass cls) {
    switch (cls) {
        case ePaletteClass::Block:
            return cEdBlock::kGroupCount;
        case ePaletteClass::Chara:
            return cEdChara::kGroupCount;
        case ePaletteClass::Item:
            return cEdItem::kGroupCount;
    }
    return 0;
}

// Default answers: a table size of 1 lets only index 0 pass OutsideTable, and there are no sword
// times and no palettes.
int cModelContext::DatabaseTableSize(eDbTable) const { return 1; }

std::vector<int32_t> cModelContext::SwordPositionTimes(int) const { return {}; }

cPaletteLists cModelContext::ProgramPalette(int) const { return {}; }

cPaletteLists cModelContext::Palette(int kind) const {
    // Any other kind gets empty lists, whose null pointers count as size 0.
    if (!IsPaletteKind(kind)) return {};
    if (t_HasOverride[kind]) return t_Override[kind];
    return ProgramPalette(kind);
}

int cModelContext::PaletteSize(ePaletteClass cls, int kind) const {
    const cPaletteLists lists = Palette(kind);
    switch (cls) {
        case ePaletteClass::Block:
            // A missing list counts as 0 entries, so OutsidePalette rejects every index.
            return lists.blocks ? lists.blocks->Size() : 0;
        case ePaletteClass::Chara:
            return lists.charas ? lists.charas->Size() : 0;
        case ePaletteClass::Item:
            return lists.items ? lists.items->Size() : 0;
    }
    return 0;
}

cInheritDefault cModelContext::DefaultInherit(ePaletteClass cls, eInheritUse) const {
    cInheritDefault result;
    // One cleared flag per group of the class; an unknown class gets no flags.
    result.flags.assign(static_cast<std::size_t>(InheritGroupCount(cls)), 0);
    return result;
}

cModelContext& ModelContext() {
    if (t_Context) return *t_Context;
    // Acquire pairs with the release in SetModelContext, so a context registered on another thread
    // is seen complete. Storing null falls back to the default.
    cModelContext* program = g_Context.load(std::memory_order_acquire);
    return program ? *program : g_DefaultContext;
}

void SetModelContext(cModelContext* context) { g_Context.store(context, std::memory_order_release); }

bool OutsideTable(int index, eDbTable table) { return index < 0 || index >= ModelContext().DatabaseTableSize(table); }

bool OutsidePalette(int index, ePaletteClass cls, int kind) {
    return index < 0 || index >= ModelContext().PaletteSize(cls, kind);
}

cModelContextScope::cModelContextScope(cModelContext* context) : m_Previous(t_Context) {
    // A null context selects the default and hides the program's context for the whole scope.
    t_Context = context ? context : &g_DefaultContext;
}

cModelContextScope::~cModelContextScope() { t_Context = m_Previous; }

cPaletteOverride::cPaletteOverride(int kind, const cPaletteLists& lists)
    : m_Kind(IsPaletteKind(kind) ? kind : 0), m_HadPrevious(false) {
    if (m_Kind == 0) return;
    // The previous override is kept so that the destructor restores an outer override rather than
    // clearing it.
    m_Previous = t_Override[m_Kind];
    m_HadPrevious = t_HasOverride[m_Kind];
    t_Override[m_Kind] = lists;
    t_HasOverride[m_Kind] = true;
}

cPaletteOverride::~cPaletteOverride() {
    if (m_Kind == 0) return;
    t_Override[m_Kind] = m_Previous;
    t_HasOverride[m_Kind] = m_HadPrevious;
}
