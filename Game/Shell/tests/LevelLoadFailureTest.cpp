// The words a failed level start tells the player: one phrase per cause, and the line that
// names the level, the phrase and the log file.
#include <gtest/gtest.h>

#include "Platform/Archive/ArchiveStatus.h"
#include "Game/Shell/LevelLoadFailure.h"

namespace Game::Shell::Tests {
namespace {

using Base::StatusCode;
using Platform::Archive::ArchiveStatus;

// The phrase comes from the map's name, the status code and, for CannotOpen, whether the file
// exists: false blames the archive for holding no such map, true blames the map itself. The status
// text "file: why" turns up in no expected phrase, so that detail stays out of what the player
// reads.
TEST(LevelLoadFailureTest, EachMapFailureHasItsPhrase) {
    struct Row {
        const char* map;
        StatusCode code;
        bool fileExists;
        const char* reason;
    };
    const Row rows[] = {
        {"height map", StatusCode::TooShort, true, "the height map is too short"},
        {"light map", StatusCode::CannotOpen, false, "the level archive holds no light map"},
        {"light map", StatusCode::CannotOpen, true, "the light map cannot be opened"},
        {"texture map", StatusCode::CannotRead, true, "the texture map cannot be read"},
        {"light map", StatusCode::BadValue, true, "the light map holds a value it may not"},
    };
    for (const Row& row : rows) {
        // The rows share one expectation, so the trace tells which of them failed.
        SCOPED_TRACE(row.reason);
        EXPECT_EQ(MapFailureReason(row.map, Base::Status(row.code, "file: why"), row.fileExists),
                  row.reason);
    }
}

// ToResult turns the status into the result that ArchiveFailureReason reads. A refused archive
// carries its cause in brackets, while kWriteFailed and kTargetUnusable share one phrase, which
// speaks of temp/ and not of the archive.
TEST(LevelLoadFailureTest, EachRefusedArchiveHasItsPhrase) {
    struct Row {
        ArchiveStatus status;
        const char* reason;
    };
    const Row rows[] = {
        {ArchiveStatus::kArchiveUnreadable, "the level archive cannot be opened"},
        {ArchiveStatus::kNotAnArchive, "the level archive was refused (not a level archive)"},
        {ArchiveStatus::kMemberTooLarge, "the level archive was refused (member too large)"},
        {ArchiveStatus::kWriteFailed, "its files cannot be unpacked into temp/"},
        {ArchiveStatus::kTargetUnusable, "its files cannot be unpacked into temp/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        EXPECT_EQ(ArchiveFailureReason(Platform::Archive::ToResult(row.status)), row.reason);
    }
}

// Two parts of the line may be empty. Without a level name the sentence starts with "The level",
// and without a reason the colon goes too, so "Saltmere" with "" reads "Saltmere could not be
// loaded (see ...)".
TEST(LevelLoadFailureTest, TheLineNamesTheLevelTheReasonAndTheLog) {
    struct Row {
        const char* level;
        const char* reason;
        const char* log;
        const char* line;
    };
    const Row rows[] = {
        {"Deepcut", "the height map is too short", "ErrorLog/ErrorLog_7.txt",
         "Deepcut could not be loaded: the height map is too short (see ErrorLog/ErrorLog_7.txt)"},
        {"", "the level archive cannot be opened", "ErrorLog/ErrorLog_1.txt",
         "The level could not be loaded: the level archive cannot be opened "
         "(see ErrorLog/ErrorLog_1.txt)"},
        {"Saltmere", "", "ErrorLog/ErrorLog_3.txt",
         "Saltmere could not be loaded (see ErrorLog/ErrorLog_3.txt)"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LevelLoadFailureLine(row.level, row.reason, row.log), row.line);
    }
}

}  // namespace
}  // namespace Game::Shell::Tests
