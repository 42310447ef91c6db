#pragma once
// Process-wide state put back before every test. A test program's support
// files name the variables its code keeps for the whole process (the Game's
// options, story, ranking, recordings, ...: tests/support/game_fresh_state.cpp);
// the tests' main copies each as the program starts, which is what a fresh
// start has, and assigns the copy back before each test. So no test sees what
// another set or what the code under test filled in while it ran, whatever
// the order, and no fixture saves and restores them by hand.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace t4test {

class cFreshState {
public:
    // Keeps the variable's present value to put back before every test.
    template <class T>
    void Keep(T& variable) {
        auto fresh = std::make_shared<T>(variable);
        m_PutBack.push_back([&variable, fresh] { variable = *fresh; });
    }
    void PutBack() const {
        for (const auto& putBack : m_PutBack) putBack();
    }

private:
    std::vector<std::function<void()>> m_PutBack;
};

// Adds a function that names variables to keep (cFreshState::Keep). Called at
// static initialisation by a support file linked into the program; the
// variables are read when the program's tests begin, not before, so their own
// initialisation has run.
bool KeepFreshForEachTest(void (*name)(cFreshState& state));

// Installed by the tests' main: takes the copies when the tests begin and puts
// them back before each test.
class FreshStateBeforeEachTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override;
    void OnTestStart(const ::testing::TestInfo&) override;

private:
    cFreshState m_State;
};

}  // namespace t4test
