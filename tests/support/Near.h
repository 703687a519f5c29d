#pragma once
// Vectors compared within a tolerance, for every test folder:
//   EXPECT_TRUE(TestSupport::Near(actual, expected));   // both vectors in the failure message
//   TestSupport::ExpectNear(actual, expected, 1e-4f);
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Vector3.h"

namespace TestSupport {

constexpr float kNearTolerance = 1e-5f;

// Each component within `tolerance` (a NaN never is).
inline testing::AssertionResult Near(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = kNearTolerance) {
    for (int i = 0; i < 3; ++i) {
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
            return testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
                                               << expected.x << ", " << expected.y << ", " << expected.z << "), tolerance "
                                               << tolerance;
    }
    return testing::AssertionSuccess();
}

inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = kNearTolerance) {
    EXPECT_TRUE(Near(actual, expected, tolerance));
}

}  // namespace TestSupport
