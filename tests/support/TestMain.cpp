// Test entry point: every test starts from the system's start values of static state, and the
// log filter is back to passing everything.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

namespace {
class ResetStaticsListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        Engine::StaticState::ResetAll();
        Engine::Log::SetFilter(true, true);
    }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetStaticsListener);
    return RUN_ALL_TESTS();
}
