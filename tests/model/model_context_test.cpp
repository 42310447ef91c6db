/*
 * Checks that ModelContext() answers with a default context until SetModelContext installs one,
 * and that a cModelContextScope overrides the context only on the thread that made it.
 * SetModelContext changes the context that other threads see, even while a scope is active, and
 * that context shows through again once the scopes end.
 */
#include <gtest/gtest.h>

#include <thread>

#include "model/model_context.h"

TEST(ModelContext, DefaultStandsInUntilOneIsInstalled) {
    struct cGameContext : cModelContext {
        bool IsGame() const override { return true; }
    } game;
    EXPECT_FALSE(ModelContext().IsGame());
    SetModelContext(&game);
    EXPECT_TRUE(ModelContext().IsGame());
    SetModelContext(nullptr);
    EXPECT_FALSE(ModelContext().IsGame());
}

TEST(ModelContext, AScopeHoldsOnItsOwnThreadOnly) {
    struct cGameContext : cModelContext {
        bool IsGame() const override { return true; }
    } game;
    auto onAnotherThread = [] {
        bool isGame = false;
        std::thread([&] { isGame = ModelContext().IsGame(); }).join();
        return isGame;
    };
    {
        cModelContextScope scope(&game);
        EXPECT_TRUE(ModelContext().IsGame());
        EXPECT_FALSE(onAnotherThread());
        cModelContextScope inner(nullptr);  // the default context, even over a program's
        // Set while the inner scope holds, so this thread still sees the scope's default, while a
        // fresh thread sees the game context.
        SetModelContext(&game);
        EXPECT_FALSE(ModelContext().IsGame());
        EXPECT_TRUE(onAnotherThread());
    }
    // With both scopes gone, the context installed inside them is what remains, so the test clears
    // it to keep later tests on the default.
    EXPECT_TRUE(ModelContext().IsGame());
    SetModelContext(nullptr);
    EXPECT_FALSE(ModelContext().IsGame());
}
