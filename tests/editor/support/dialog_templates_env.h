#pragma once
// The Editor registers its dialogs' control tables when it starts, before
// it builds any window. A test program that builds the Editor's dialogs does
// the same before its first test with the families it links:
//
//     const auto* const kTemplates = ::testing::AddGlobalTestEnvironment(
//         new t4test::DialogTemplatesEnvironment([] { RegisterShellDialogTemplates(); }));
#include <gtest/gtest.h>

namespace t4test {

class DialogTemplatesEnvironment : public ::testing::Environment {
public:
    explicit DialogTemplatesEnvironment(void (*registerTables)()) : m_Register(registerTables) {}
    void SetUp() override { m_Register(); }

private:
    void (*m_Register)();
};

}  // namespace t4test
