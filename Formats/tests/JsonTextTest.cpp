// The guarded reading of the tools' JSON settings files: what passes reaches the parser
// unchanged, what could exhaust memory or the stack never does, and quotes stay short.
#include "Formats/JsonText.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Base::StatusCode;
using Testing::TempDir;
using Testing::WriteBytes;

// Nested(2) is "[[]]": all the opening brackets come first, so the nesting is exactly `depth`
// deep.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonText, PassesWhatASettingsFileCanBeAndRefusesTheRest) {
    const struct {
        const char* name;
        std::string bytes;
        StatusCode code;
        const char* reason;
    } cases[] = {
        {"empty", "", StatusCode::Ok, ""},
        {"deepest", Nested(64), StatusCode::Ok, ""},
        {"objects", "{\"a\": {\"b\": [{}]}}", StatusCode::Ok, ""},
        // Brackets inside strings, an escaped quote among them, are not nesting.
        {"strings", "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]",
         StatusCode::Ok, ""},
        {"largest", std::string(Formats::kMaxJsonFileBytes, ' '), StatusCode::Ok, ""},
        {"too deep", "{\n\"a\":\n" + Nested(65) + "}", StatusCode::BadValue,
         ": line 3: lists and objects nested more than 64 deep"},
        {"very deep", Nested(100000), StatusCode::BadValue, ": line 1: lists and objects"},
        {"too large", std::string(Formats::kMaxJsonFileBytes + 1, ' '), StatusCode::BadValue,
         ": is larger than 1 MiB, too large for a settings file"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "s.json", c.bytes);
        // Starts with other content to show that a refused file empties the text instead of
        // leaving the old one.
        std::string text = "before";
        const Base::Status status = Formats::ReadJsonText(dir / "s.json", text);
        // Names are compared instead of codes, so a failure prints words.
        EXPECT_EQ(Base::StatusCodeName(status.code), Base::StatusCodeName(c.code)) << status.text;
        if (c.code == StatusCode::Ok) {
            EXPECT_EQ(text, c.bytes);
        } else {
            EXPECT_EQ(text, "");
            EXPECT_EQ(status.text.rfind((dir / "s.json").string() + c.reason, 0), 0U)
                << status.text;
        }
    }
    std::string text;
    EXPECT_EQ(Formats::ReadJsonText(dir / "none.json", text).code, StatusCode::CannotOpen);
    // This device never runs out of bytes, so reading to its end would not return; it has to be
    // refused for what it is.
    EXPECT_EQ(Formats::ReadJsonText("/dev/zero", text).text,
              "/dev/zero: cannot be read: it is a device, not a regular file");
}

TEST(JsonText, QuotesAShortPieceOfWhatTheFileHeld) {
    // Up to 40 bytes stay whole; only a longer text is cut and gets the dots.
    EXPECT_EQ(Formats::QuotedPiece("#12345"), "#12345");
    EXPECT_EQ(Formats::QuotedPiece(std::string(40, 'x')), std::string(40, 'x'));
    EXPECT_EQ(Formats::QuotedPiece(std::string(100000, 'x')), std::string(40, 'x') + "...");
    // Never half a character: the two-byte "é" at 40 and 41 is left out whole.
    EXPECT_EQ(Formats::QuotedPiece(std::string(39, 'x') + "\xC3\xA9yz"),
              std::string(39, 'x') + "...");

    // The exception's name in brackets is dropped, and a short message is otherwise kept as it is.
    EXPECT_EQ(Formats::JsonErrorText("[json.exception.parse_error.101] parse error at line 1, "
                                     "column 3: syntax error while parsing value - invalid "
                                     "literal; last read: 'tr'"),
              "parse error at line 1, column 3: syntax error while parsing value - invalid "
              "literal; last read: 'tr'");
    // The piece between the apostrophes is cut, not the message: the double quote and 39 x make
    // 40, and the closing apostrophe stays.
    EXPECT_EQ(Formats::JsonErrorText("[json.exception.parse_error.101] parse error: missing "
                                     "closing quote; last read: '\"" +
                                     std::string(5000, 'x') + "'"),
              "parse error: missing closing quote; last read: '\"" + std::string(39, 'x') + "...'");
    // What follows the cut piece is kept, including a second quoted piece, and a message without
    // the bracketed name works too.
    EXPECT_EQ(Formats::JsonErrorText("syntax error - invalid literal; last read: '" +
                                     std::string(60, 'x') + "'; expected '['"),
              "syntax error - invalid literal; last read: '" + std::string(40, 'x') +
                  "...'; expected '['");
    // The cut does not depend on the words "last read": the number here is shortened in the same
    // way.
    EXPECT_EQ(Formats::JsonErrorText("[json.exception.out_of_range.406] number overflow parsing '" +
                                     std::string(400, '9') + "'"),
              "number overflow parsing '" + std::string(40, '9') + "...'");
}

}  // namespace
