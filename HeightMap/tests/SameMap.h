#pragma once
// Height maps compared in tests without printing 40000 characters on a mismatch.

#include <gtest/gtest.h>

#include <string>

namespace HeightMap::Tests {

// Success, or the first cell that differs.
inline ::testing::AssertionResult SameMap(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure()
               << "the map has " << actual.size() << " bytes, not " << expected.size();
    }
    std::size_t k = 0;
    while (actual[k] == expected[k]) ++k;
    return ::testing::AssertionFailure() << "cell (" << k / 200 << ", " << k % 200 << ") is code "
                                         << int(static_cast<unsigned char>(actual[k])) << ", not "
                                         << int(static_cast<unsigned char>(expected[k]));
}

}  // namespace HeightMap::Tests
