#include <gtest/gtest.h>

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
