// SOURCE_DATE_EPOCH and the level archive: two packs of the same files made at different
// times give the same bytes when the variable is set, and the members keep their own time
// when it is not.
#include "Platform/Archive/ArchivePacker.h"
#include "Platform/Archive/SourceDate.h"
#include "testing/TempDir.h"

#include <stdlib.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using Platform::Archive::ArchivePacker;
using Platform::Archive::ParseSourceDate;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

// Holds SOURCE_DATE_EPOCH at a value, or unset for nullptr, for one scope. The environment belongs
// to the whole process and the destructor clears the variable instead of restoring an earlier
// value, so two of these must not overlap.
class SourceDateVariable {
public:
    explicit SourceDateVariable(const char* value) {
        if (value != nullptr) {
            ::setenv("SOURCE_DATE_EPOCH", value, 1);
        } else {
            ::unsetenv("SOURCE_DATE_EPOCH");
        }
    }
    ~SourceDateVariable() { ::unsetenv("SOURCE_DATE_EPOCH"); }
    // A copy's destructor would clear the variable while the first object still relies on it.
    SourceDateVariable(const SourceDateVariable&) = delete;
    SourceDateVariable& operator=(const SourceDateVariable&) = delete;
};

// Zero is a real time and differs from no time, hence the optional. Several rejected forms, such
// as a leading space or a sign, are ones the C library's number parsers accept; the last row is
// too large for 64 bits.
TEST(SourceDate, OnlyPlainDecimalSecondsNameATime) {
    const struct {
        const char* value;
        std::optional<std::time_t> time;
    } rows[] = {
        {"0", 0},
        {"1700000000", 1700000000},
        {"", std::nullopt},
        {" 1700000000", std::nullopt},
        {"1700000000 ", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"17e8", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(ParseSourceDate(row.value), row.time);
    }
}

// Writes hill.hmp with the given modification time and packs it into hill.dat.
std::string PackMadeAt(const std::filesystem::path& folder, std::filesystem::file_time_type made) {
    const std::filesystem::path map = folder / "hill.hmp";
    WriteBytes(map, std::string(40000, 'A'));
    // Set after the write, which would otherwise replace it with the current time.
    std::filesystem::last_write_time(map, made);
    const std::filesystem::path archive = folder / "hill.dat";
    ArchivePacker packer;
    packer.SetArchivePath(archive);
    packer.SetFirstSetting(0);
    packer.SetSecondSetting(0);
    packer.AddFile(map);
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded and
    // packing goes on.
    EXPECT_EQ(packer.ErrorFlag(), 0) << packer.ErrorText();
    packer.Release();
    return ReadBytes(archive);
}

// Reads the first member's time directly through libzip. Any failure is recorded as a test failure
// and gives -1.
std::time_t MemberTimeIn(const std::filesystem::path& archive) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (zip == nullptr) {
        ADD_FAILURE() << "cannot open " << archive;
        return -1;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    // zip_stat_index can succeed without knowing every field, so the time counts only if its valid
    // bit is set.
    const bool found = zip_stat_index(zip, 0, 0, &stat) == 0 && (stat.valid & ZIP_STAT_MTIME);
    // Closes the archive without writing to it; the time has already been copied into stat.
    zip_discard(zip);
    EXPECT_TRUE(found);
    return found ? stat.mtime : -1;
}

TEST(SourceDate, ArchivesOfOneSourceDateAreByteIdentical) {
    const SourceDateVariable variable("1700000000");  // even: ZIP times count in 2 seconds
    TempDir first, second;
    const auto now = std::filesystem::file_time_type::clock::now();
    // The files are 30 hours apart and both newer than the source date, so their own times would
    // make the archives differ.
    const std::string early = PackMadeAt(first.Path(), now - std::chrono::hours(30));
    const std::string late = PackMadeAt(second.Path(), now);
    EXPECT_EQ(early, late);
    // Equal bytes could also come from some other fixed time; this shows that the variable's time
    // is the one stored.
    EXPECT_EQ(MemberTimeIn(second.Path() / "hill.dat"), 1700000000);
}

TEST(SourceDate, MembersKeepTheirOwnTimeWithoutTheVariableOrWhenOlder) {
    const auto made = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // The file clock may count from a different epoch and in different units, so the time is
    // converted to the system clock before it becomes seconds.
    const std::time_t madeSeconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(made)));
    // 4102444800 lies in the year 2100, later than the file, so the file's older time stays. Text
    // that does not parse counts as unset. The cast gives the list one element type, as nullptr
    // and the strings would not agree on one.
    for (const char* value : {static_cast<const char*>(nullptr), "4102444800", "not a time"}) {
        SCOPED_TRACE(value == nullptr ? "unset" : value);
        const SourceDateVariable variable(value);
        TempDir folder;
        PackMadeAt(folder.Path(), made);
        // ZIP keeps times to 2 seconds.
        EXPECT_NEAR(static_cast<double>(MemberTimeIn(folder.Path() / "hill.dat")),
                    static_cast<double>(madeSeconds), 2.0);
    }
}

}  // namespace
