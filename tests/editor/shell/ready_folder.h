#pragma once
// A program folder for the project load, as the build's ready folder holds
// it: the generated bitmaps and the factory project (with its new-stage
// template), written into the test's temporary folder, and the Editor's
// objects on the context double.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lib/ui/image.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/support/test_support.h"

namespace edshell {

// Every generated bitmap below the current folder.
void WriteFactoryBitmaps(const t4test::TempFolder& folder);
// "default\" as make_default writes it.
void WriteFactoryProject();

class ProjectLoadTest : public ::testing::Test {
protected:
    void SetUp() override { m_SavedPalette = g_ProgramPalette; }
    void TearDown() override { g_ProgramPalette = m_SavedPalette; }
    // Bitmaps and factory project.
    void WriteReadyFolder() {
        WriteFactoryBitmaps(folder);
        WriteFactoryProject();
    }

    t4test::TempFolder folder;
    t4test::EditorContextDouble editor;

private:
    cPaletteTable m_SavedPalette;
};

}  // namespace edshell
