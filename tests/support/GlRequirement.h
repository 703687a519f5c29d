#pragma once
// GL tests skip where the machine cannot make a context, except in the test script's runs,
// which set QUORVEL_REQUIRE_GL=1: there a missing context means a broken set-up, and a suite that
// skipped its renderer would pass without testing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace TestSupport {

inline bool GlRequired() {
    const char* value = std::getenv("QUORVEL_REQUIRE_GL");
    return value != nullptr && std::string_view(value) == "1";
}

}  // namespace TestSupport

#define SKIP_OR_FAIL_WITHOUT_GL(reason)                                   \
    do {                                                                  \
        if (TestSupport::GlRequired()) FAIL() << (reason);                \
        GTEST_SKIP() << (reason);                                         \
    } while (false)

// The interface font is installed by the same set-up as the software rasteriser, so where GL is
// required a missing font is a broken set-up too.
#define SKIP_OR_FAIL_WITHOUT_FONT(reason)                                 \
    do {                                                                  \
        if (TestSupport::GlRequired()) FAIL() << (reason);                \
        GTEST_SKIP() << (reason);                                         \
    } while (false)
