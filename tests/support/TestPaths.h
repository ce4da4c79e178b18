#pragma once

#include <QString>

namespace testpaths {

// The project's checked-in fixtures (tests/data).
QString dataDir();
// Test files from other projects, kept beside the project; empty when they are not there.
QString corpusDir();

} // namespace testpaths

// Skips the running test when the shared corpus is not beside the checkout.
#define REQUIRE_CORPUS()                                                   \
    do {                                                                   \
        if (testpaths::corpusDir().isEmpty())                              \
            GTEST_SKIP() << "shared corpus not found beside the project";  \
    } while (0)
