/*
 * Checks that a Result carries either a value or a failed Status, and that ok(), the bool
 * conversion and status() agree on which. Counted is the sample maker: it returns a vector or a
 * Status, and both turn into a Result by themselves. The tests follow a value in and out, then
 * each failure code with its text, then the odd case of a success Status handed over where a
 * failure belongs.
 */
#include "Base/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

Base::Result<std::vector<int>> Counted(int n) {
    // A negative count takes the failure path. Zero is allowed and gives an empty vector, which is
    // still a value.
    if (n < 0) return Base::Status(Base::StatusCode::BadValue, "count: -1 is below 0");
    return std::vector<int>(static_cast<std::size_t>(n), 7);
}

TEST(Result, AValueIsOkAndHandsItOn) {
    Base::Result<std::vector<int>> made = Counted(3);
    ASSERT_TRUE(made.ok());
    EXPECT_TRUE(static_cast<bool>(made));
    EXPECT_TRUE(made.status().ok());
    EXPECT_EQ(made.status().code, Base::StatusCode::Ok);
    EXPECT_TRUE(made.status().text.empty());
    EXPECT_EQ(made->size(), 3u);
    EXPECT_EQ((*made)[2], 7);
    // value() gives access to the held vector, not to a copy, so the 8 added here is seen by the
    // next call: 7, 7, 7, 8.
    made.value().push_back(8);
    EXPECT_EQ(made.value().back(), 8);
    // Moved out of a temporary, a value that cannot be copied comes through whole.
    Base::Result<std::unique_ptr<int>> owned(std::make_unique<int>(42));
    const std::unique_ptr<int> taken = std::move(owned).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 42);
}

TEST(Result, AFailureKeepsItsCodeAndTextAndHoldsNoValue) {
    const struct {
        Base::StatusCode code;
        const char* text;
    } cases[] = {
        {Base::StatusCode::CannotOpen, "maps/a.hmp: no such file"},
        {Base::StatusCode::CannotRead, "maps/a.hmp: cannot be read"},
        {Base::StatusCode::TooShort, "maps/a.hmp: ends after 12 bytes"},
        {Base::StatusCode::BadValue, "maps/a.hmp: cell (1, 2) is 300"},
    };
    for (const auto& c : cases) {
        const Base::Result<std::string> failed = Base::Status(c.code, c.text);
        EXPECT_FALSE(failed.ok()) << c.text;
        EXPECT_FALSE(static_cast<bool>(failed)) << c.text;
        EXPECT_EQ(failed.status().code, c.code) << c.text;
        EXPECT_EQ(failed.status().text, c.text);
    }
    const Base::Result<std::vector<int>> refused = Counted(-1);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.status().text, "count: -1 is below 0");
}

TEST(Result, AnOkStatusGivenAsTheFailureIsAFailureStill) {
    // A maker that says "fine" but makes nothing must not pass for one that made something.
    for (const Base::Status& given : {Base::Status::Success(), Base::Status()}) {
        // No value was made, so the Ok code cannot be kept: it becomes BadValue with a text of its
        // own, and callers that branch on ok() stop here.
        const Base::Result<int> empty = given;
        EXPECT_FALSE(empty.ok());
        EXPECT_FALSE(empty.status().ok());
        EXPECT_EQ(empty.status().code, Base::StatusCode::BadValue);
        EXPECT_FALSE(empty.status().text.empty());
    }
}

}  // namespace
