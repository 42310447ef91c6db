/*
 * Runs the registered naming functions once when the tests begin, copying each variable, then puts
 * the copies back before every test.
 */
#include "tests/support/fresh_state.h"

namespace t4test {
namespace {

// Built on first use, so registrations made during other files' static initialisation find it
// ready.
std::vector<void (*)(cFreshState&)>& Namers() {
    static std::vector<void (*)(cFreshState&)> namers;
    return namers;
}

}  // namespace

bool KeepFreshForEachTest(void (*name)(cFreshState& state)) {
    Namers().push_back(name);
    return true;
}

void FreshStateBeforeEachTest::OnTestProgramStart(const ::testing::UnitTest&) {
    for (auto name : Namers()) name(m_State);
}

void FreshStateBeforeEachTest::OnTestStart(const ::testing::TestInfo&) { m_State.PutBack(); }

}  // namespace t4test
