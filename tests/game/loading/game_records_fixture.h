#pragma once
// A program folder, a scripted message box and the Game's record rules for
// each test (the Game's record objects start at their defaults for every
// test: tests/support/fresh_state.h); and the Editor's rules for the span of
// a scope, to write files as the Editor does.
// Records go to and from file bytes with WriteRecord and ReadRecord.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_system.h"
#include "game/loading/path_tables.h"
#include "lib/paths.h"
#include "lib/record.h"
#include "tests/model/record_io.h"
#include "tests/support/test_support.h"

namespace t4test {

class GameRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { CreateFolders("data\\stg4"); }

    TempFolder folder;
    ScriptedMessageBox boxes;
    cGameRulesScope rules;
};

// The Editor's context and CR strip setting while it lives.
class EditorRulesScope {
public:
    EditorRulesScope() : m_Context(nullptr), m_StripCR(g_StripCR) { g_StripCR = false; }
    ~EditorRulesScope() { g_StripCR = m_StripCR; }

private:
    cModelContextScope m_Context;
    bool m_StripCR;
};

}  // namespace t4test
