#include "model/model_context.h"

namespace {
cModelContext g_DefaultContext;
cModelContext* g_Context = nullptr;
}  // namespace

int cModelContext::DatabaseTableSize(eDbTable) const { return 1; }

cModelContext& ModelContext() { return g_Context ? *g_Context : g_DefaultContext; }

void SetModelContext(cModelContext* context) { g_Context = context; }
