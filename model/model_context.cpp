#include "model/model_context.h"

namespace {
cModelContext g_DefaultContext;
cModelContext* g_Context = nullptr;
}  // namespace

int InheritGroupCount(ePaletteClass cls) {
    switch (cls) {
        case ePaletteClass::Block:
            return 11;
        case ePaletteClass::Chara:
            return 37;
        case ePaletteClass::Item:
            return 13;
    }
    return 0;
}

int cModelContext::DatabaseTableSize(eDbTable) const { return 1; }

std::vector<int32_t> cModelContext::SwordPositionTimes(int) const { return {}; }

cSafeVector<cEdBlock>* cModelContext::PaletteBlocks(int) const { return nullptr; }
cSafeVector<cEdChara>* cModelContext::PaletteCharas(int) const { return nullptr; }
cSafeVector<cEdItem>* cModelContext::PaletteItems(int) const { return nullptr; }

int cModelContext::PaletteSize(ePaletteClass, int) const { return 0; }

cInheritDefault cModelContext::DefaultInherit(ePaletteClass cls, eInheritUse) const {
    cInheritDefault result;
    result.flags.assign(static_cast<std::size_t>(InheritGroupCount(cls)), 0);
    return result;
}

cModelContext& ModelContext() { return g_Context ? *g_Context : g_DefaultContext; }

void SetModelContext(cModelContext* context) { g_Context = context; }

cModelContextScope::cModelContextScope(cModelContext* context) : m_Previous(g_Context) { g_Context = context; }

cModelContextScope::~cModelContextScope() { g_Context = m_Previous; }
