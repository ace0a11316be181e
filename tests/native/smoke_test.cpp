/*
 * Checks that a reset leaves no hold and no pending text.
 */
#include <gtest/gtest.h>

#include "main/app_state.h"

TEST(AppState, StartsEmpty) {
    app::ResetState();
    EXPECT_EQ(app::State().RxHoldTicks, 0);
    EXPECT_TRUE(app::State().PendingRxText.empty());
}
