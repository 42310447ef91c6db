#pragma once
// The Game's rules for the shared project records: inheritance and reference
// checks take the Game's own common palette and loaded stage, test-play-only
// flows are dropped outside a test play, short palette lists are filled with
// plain default entries, a stage keeps its placed objects as lists, and every
// string read loses its CR characters.
#include <cstdint>
#include <vector>

#include "model/model_context.h"

// Whether this run is a test play started by the Editor. The start-up sets it
// before any project data is read; until then it is a plain setting.
extern bool g_FromEditor;
// Whether the start-up plays one stage directly (the stage argument or
// System.ini's FreeStage).
extern int32_t g_SingleStage;

class cGameModelContext : public cModelContext {
public:
    bool IsGame() const override { return true; }
    // The tables of g_Database.
    int DatabaseTableSize(eDbTable table) const override;
    std::vector<int32_t> SwordPositionTimes(int swordType) const override;
    // Test-play-only flows survive in a test play started by the Editor, or
    // when the system data (g_System, read before any palette or stage) asks
    // for them in every run.
    bool KeepTestPlayFlows() const override;

protected:
    // Kind 1: g_CommonPalette; kind 2: the palette of g_LoadedStage.
    cPaletteLists ProgramPalette(int kind) const override;
};

// The Game's one context.
cGameModelContext& GameModelContext();

// Puts the Game's rules in force for the rest of the run: installs its
// context, switches CR stripping on and gives the Game's record objects the
// Game's defaults. The start-up calls it before it reads any project file.
void InstallGameRecordRules();

// The Game's context and CR stripping for the life of the object (tests, and
// tools that read files as the Game does); the previous rules come back after.
class cGameRulesScope {
public:
    cGameRulesScope();
    ~cGameRulesScope();
    cGameRulesScope(const cGameRulesScope&) = delete;
    cGameRulesScope& operator=(const cGameRulesScope&) = delete;

private:
    cModelContextScope m_Context;
    bool m_PreviousStripCR;
};
