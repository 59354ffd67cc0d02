/*
 * Checks the seven DirectX error tables and the numbered error logs written from them. The table
 * tests call the lookups directly, while the log tests either examine the text FormatErrorLog
 * returns or let OutPutErrors write real files and read them back. OutPutErrors takes the base
 * path in a variable and hands back the path it wrote in the same variable, and the number it used
 * is kept in the LastErrorLog setting. The log tests therefore count on starting with no stored
 * counter and an empty ErrorLog folder, and several compare file, path and counter together.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Game/Shell/tests/GameTestSupport.h"
#include "Platform/Settings/SettingsStore.h"
#include "Game/Core/DirectXErrorTables.h"
#include "Game/Core/ProgramDirectory.h"
#include "Game/Shell/RuntimeErrors.h"
#include "Game/Core/clsDX7Err.h"
#include "testing/SettingsFolder.h"

namespace {

using Game::Core::clsDX7Err;
using Lookup = std::string (Game::Core::clsDX7Err::*)(std::int32_t, std::string&) const;

// What one component's lookup has to answer, held with a member pointer so that one loop can run
// the same checks on all seven.
struct Table {
    const char* component;
    Lookup lookup;
    // The expected count is written out by hand and heldRows is what the table itself reports, so
    // a row dropped or added shows up as a difference.
    std::size_t rows;
    std::size_t heldRows;
    // The name for code 0. DirectMusic is the one table expected to have no row for it, so it
    // gives "<NONE>" there.
    const char* zeroName;
    const char* fallback;
};

// The fallback texts are compared exactly, both against the lookups and inside whole log entries,
// so a change of wording has to be made in the lookups and here together.
const Table kTables[] = {
    {"DirectDraw", &Game::Core::clsDX7Err::RetDDrawErrorDesc, 113,
     Game::Core::DirectDrawErrors().size(), "DD_OK",
     "Error number did no match a DirectDraw Error Code"},
    {"D3DIM", &Game::Core::clsDX7Err::RetD3DIMErrorDesc, 72, Game::Core::Direct3DImErrors().size(),
     "D3D_OK", "Error number did no match a Direct3D Immediate Mode Error Code"},
    {"D3DRM", &Game::Core::clsDX7Err::RetD3DRMErrorDesc, 34, Game::Core::Direct3DRmErrors().size(),
     "D3DRM_OK", "Error number did no match a Direct3D Retained Mode Error Code"},
    {"DSound", &Game::Core::clsDX7Err::RetDSoundErrorDesc, 17,
     Game::Core::DirectSoundErrors().size(), "DS_OK",
     "Error number did no match a DirectSound Error Code"},
    {"DMusic", &Game::Core::clsDX7Err::RetDMusicErrorDesc, 58,
     Game::Core::DirectMusicErrors().size(), "<NONE>",
     "Error number did no match a DirectMusic Error Code"},
    {"DPlay", &Game::Core::clsDX7Err::RetDPlayErrorDesc, 59, Game::Core::DirectPlayErrors().size(),
     "DP_OK", "Error number did no match a DirectPlay Error Code"},
    {"DInput", &Game::Core::clsDX7Err::RetDInputErrorDesc, 30,
     Game::Core::DirectInputErrors().size(), "DI_OK",
     "Error number did no match a DirectInput Error Code"},
};

TEST(DirectXErrorTables, RowCountsAndLookupsOfZeroAndOfAnUnknownCode) {
    const Game::Core::clsDX7Err err;
    for (const Table& t : kTables) {
        // A mismatch does not end the loop, so one run reports on every table, each failure
        // labelled with its component.
        EXPECT_EQ(t.heldRows, t.rows) << t.component;
        std::string name;
        (err.*t.lookup)(0, name);
        EXPECT_EQ(name, t.zeroName) << t.component;
        // The name still holds the answer for 0 from the call before, so this also shows that a
        // miss overwrites it with "<NONE>" and does not leave the old name standing.
        EXPECT_EQ((err.*t.lookup)(123456, name), t.fallback) << t.component;
        EXPECT_EQ(name, "<NONE>") << t.component;
    }
    std::string name;
    EXPECT_EQ(err.RetDDrawErrorDesc(0, name), "The request completed successfully.");
    EXPECT_EQ(err.RetD3DRMErrorDesc(0, name), "No error. Equivalent to DD_OK.");
}

// A DirectX code is a failure bit, a facility and a number: 0x887601C2 is facility 0x876 with
// number 0x1C2, which is 450. The generic rows are looked up by small runtime numbers such as 5, 7
// and 445 instead. The codes with the top bit set do not fit a positive 32-bit integer, hence the
// casts, and they reach the lookups as negative values.
TEST(DirectXErrorTables, CodesComeFromFacilityAndNumberAndGenericRowsFromRuntimeNumbers) {
    const Game::Core::clsDX7Err err;
    struct Case {
        Lookup lookup;
        std::int32_t code;
        const char* name;
    };
    const Case cases[] = {
        {&Game::Core::clsDX7Err::RetDDrawErrorDesc, static_cast<std::int32_t>(0x88760005u),
         "DDERR_ALREADYINITIALIZED"},
        {&Game::Core::clsDX7Err::RetDDrawErrorDesc, static_cast<std::int32_t>(0x887601C2u),
         "DDERR_SURFACELOST"},
        {&Game::Core::clsDX7Err::RetDDrawErrorDesc, 5, "DDERR_INVALIDPARAMS"},
        {&Game::Core::clsDX7Err::RetDDrawErrorDesc, 7, "DDERR_OUTOFMEMORY"},
        {&Game::Core::clsDX7Err::RetDDrawErrorDesc, 445, "DDERR_UNSUPPORTED"},
        {&Game::Core::clsDX7Err::RetD3DIMErrorDesc, static_cast<std::int32_t>(0x88760800u),
         "D3DERR_INVALIDVERTEXFORMAT"},
        {&Game::Core::clsDX7Err::RetD3DRMErrorDesc, static_cast<std::int32_t>(0x8876030Du),
         "D3DRMERR_BADOBJECT"},
        {&Game::Core::clsDX7Err::RetDSoundErrorDesc, 430, "DSERR_NOINTERFACE"},
        {&Game::Core::clsDX7Err::RetDSoundErrorDesc, static_cast<std::int32_t>(0x88780096u),
         "DSERR_BUFFERLOST"},
        {&Game::Core::clsDX7Err::RetDMusicErrorDesc, static_cast<std::int32_t>(0x88781101u),
         "DMUS_E_DRIVER_FAILED"},
        {&Game::Core::clsDX7Err::RetDPlayErrorDesc, static_cast<std::int32_t>(0x8877000Au),
         "DPERR_ACCESSDENIED"},
        {&Game::Core::clsDX7Err::RetDInputErrorDesc, static_cast<std::int32_t>(0x8007001Eu),
         "DIERR_INPUTLOST"},
        {&Game::Core::clsDX7Err::RetDInputErrorDesc, 1, "DI_BUFFEROVERFLOW"},
        {&Game::Core::clsDX7Err::RetDInputErrorDesc, static_cast<std::int32_t>(0x8000000Au),
         "E_PENDING"},
    };
    for (const Case& c : cases) {
        std::string name;
        (err.*c.lookup)(c.code, name);
        // In hex a negative code prints as its 32-bit pattern, so a failure message shows the same
        // digits as the list above.
        EXPECT_EQ(name, c.name) << std::hex << c.code;
    }
    std::string name;
    EXPECT_EQ(err.RetDDrawErrorDesc(static_cast<std::int32_t>(0x88760005u), name),
              "The object has already been initialized.");
}

// Adds nothing of its own; the log tests reach Program, ErrorLogs and config_ through the base
// class.
class OutPutErrorsTest : public Game::Shell::Tests::GameTest {};

TEST_F(OutPutErrorsTest, FirstEntryIsErrorLog1WithTheLinesAndCrCrLfEndings) {
    Game::Core::clsDX7Err err;
    // Goes in as the base path and comes back as the path of the file written, so it has to be set
    // afresh before a call that is to start from the base.
    std::string vars = Game::Core::ErrorLogBasePath().string();
    err.OutPutErrors(0, vars, "ModMain::LoadNewLevel");
    EXPECT_EQ(vars, Program("ErrorLog/ErrorLog_1.txt").string());
    EXPECT_EQ(Platform::Settings::GetSetting("LastErrorLog", ""), "1");
    const std::string text = Testing::ReadBytes(vars);
    // Line 2 carries the system's date and time; the rest is fixed.
    const auto dateStart = text.find("ERROR Detected: ") + 16;
    // The date and time are cut out of the real text and put back into the expected one.
    // Everything around them is thus compared byte for byte without the test having to know the
    // clock or the date format.
    const auto comma = text.find(", ", dateStart);
    const auto lineEnd = text.find("\r\n", comma);
    // Stops the test before the cuts below use an offset that was not found.
    ASSERT_NE(comma, std::string::npos);
    const std::string date = text.substr(dateStart, comma - dateStart);
    // Two characters are skipped for the comma and blank, and the same two come off the length.
    const std::string time = text.substr(comma + 2, lineEnd - comma - 2);
    EXPECT_FALSE(date.empty());
    EXPECT_FALSE(time.empty());
    // The header lines end in CR LF, but the error line and the table lines end in CR CR LF. The
    // error line has number 0 and no text, which leaves two blanks before its ending. Looked up
    // directly, 0 gives names such as DD_OK; in a log entry it gives "<NONE>" on every table line.
    const std::string expected =
        " \r\n"
        "ERROR Detected: " +
        date + ", " + time +
        "\r\n"
        "Procedure: ModMain::LoadNewLevel\r\n"
        "   {0}  \r\r\n"
        "   {<NONE>}  Error number did no match a DirectDraw Error Code\r\r\n"
        "   {<NONE>}  Error number did no match a Direct3D Immediate Mode Error Code\r\r\n"
        "   {<NONE>}  Error number did no match a Direct3D Retained Mode Error Code\r\r\n"
        "   {<NONE>}  Error number did no match a DirectSound Error Code\r\r\n"
        "   {<NONE>}  Error number did no match a DirectMusic Error Code\r\r\n"
        "   {<NONE>}  Error number did no match a DirectPlay Error Code\r\r\n"
        "   {<NONE>}  Error number did no match a DirectInput Error Code\r\r\n";
    EXPECT_EQ(text, expected);
}

// A routine that merely failed, or refused what it was given, is no DirectX result: its
// entry carries the reason and never reads as a success.
TEST_F(OutPutErrorsTest, AFailureWithoutADirectXResultGivesItsReasonAndNoSuccessLine) {
    const std::string reason = "the level archive was refused (unsafe member name)";
    // Formats an entry in memory, with "d" and "t" as fixed date and time, so no file or counter
    // is involved.
    const std::string text =
        Game::Core::FormatErrorLog("d", "t", "CFileIO::LoadCurrentLevel", {0, reason});
    EXPECT_NE(text.find("   {0}  " + reason + "\r\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("successfully"), std::string::npos) << text;
    // Six of the seven names for code 0 end in _OK, so this one search covers them all;
    // DirectMusic's is "<NONE>" anyway.
    EXPECT_EQ(text.find("_OK}"), std::string::npos) << text;
    std::size_t none = 0;
    // Each search starts one character past the last hit, so no hit is counted twice and the loop
    // ends when none is left.
    for (std::size_t at = text.find("{<NONE>}"); at != std::string::npos;
         at = text.find("{<NONE>}", at + 1)) {
        ++none;
    }
    EXPECT_EQ(none, 7u);
}

// Here the number is a real one, 53, but it belongs to the runtime and not to DirectX, so it
// appears on the error line alone.
TEST_F(OutPutErrorsTest, NonDirectXErrorGivesNoneOnEveryTableLine) {
    const std::string text =
        Game::Core::FormatErrorLog("d", "t", "CFileIO::LoadHeightMap", {53, "File not found"});
    EXPECT_NE(text.find("   {53}  File not found\r\r\n"), std::string::npos);
    std::size_t nones = 0;
    for (auto at = text.find("{<NONE>}"); at != std::string::npos;
         at = text.find("{<NONE>}", at + 1)) {
        ++nones;
    }
    // One for each table.
    EXPECT_EQ(nones, 7u);
}

TEST_F(OutPutErrorsTest, ThreeCallsMakeAChainOfThreeFilesAndCountAcrossObjects) {
    for (const char* procedure :
         {"CFileIO::LoadHeightMap", "CFileIO::LoadCurrentLevel", "ModMain::LoadNewLevel"}) {
        // A new object for each entry, so the numbers 1, 2, 3 can only come from a counter kept
        // outside the object.
        Game::Core::clsDX7Err err;
        std::string vars = Game::Core::ErrorLogBasePath().string();
        err.OutPutErrors(0, vars, procedure);
    }
    const auto logs = ErrorLogs();
    // Ends the test on a wrong count, since the lines below index the first three entries.
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_NE(logs[0].find("Procedure: CFileIO::LoadHeightMap\r\n"), std::string::npos);
    EXPECT_NE(logs[1].find("Procedure: CFileIO::LoadCurrentLevel\r\n"), std::string::npos);
    EXPECT_NE(logs[2].find("Procedure: ModMain::LoadNewLevel\r\n"), std::string::npos);
    EXPECT_EQ(Platform::Settings::GetSetting("LastErrorLog", ""), "3");
}

TEST_F(OutPutErrorsTest, OtherFormatsWriteNothingAndTheCounterWrapsPast32767) {
    Game::Core::clsDX7Err err;
    std::string vars = Game::Core::ErrorLogBasePath().string();
    // Only format 0 is written. For format 1 the path variable, the folder and the counter must
    // all be left alone.
    err.OutPutErrors(1, vars, "X");
    EXPECT_EQ(vars, Game::Core::ErrorLogBasePath().string());
    EXPECT_TRUE(ErrorLogs().empty());
    // The default "unset" comes back only when nothing was stored, which tells a missing counter
    // from an empty one.
    EXPECT_EQ(Platform::Settings::GetSetting("LastErrorLog", "unset"), "unset");

    // 32767 is the largest signed 16-bit value; the entry after it is number 1, not 32768 or 0.
    // The path variable can be used again because the call above left it at the base path.
    ASSERT_TRUE(Platform::Settings::SaveSetting("LastErrorLog", "32767"));
    err.OutPutErrors(0, vars, "X");
    EXPECT_EQ(vars, Program("ErrorLog/ErrorLog_1.txt").string());
    EXPECT_EQ(Platform::Settings::GetSetting("LastErrorLog", ""), "1");
}

TEST_F(OutPutErrorsTest, MissingFolderThrowsAndTheCounterStaysAsItWas) {
    // The log folder is not made on demand: without it the entry fails with a GameError.
    std::filesystem::remove_all(Program("ErrorLog"));
    Game::Core::clsDX7Err err;
    std::string vars = Game::Core::ErrorLogBasePath().string();
    EXPECT_THROW(err.OutPutErrors(0, vars, "X"), Game::Core::GameError);
    // The counter is stored once the file is there.
    EXPECT_EQ(Platform::Settings::GetSetting("LastErrorLog", "unset"), "unset");
}

// A settings store that cannot be written costs the counter on the next start, not the log:
// each entry is written, numbered on from the last one in memory, and one line says so.
TEST_F(OutPutErrorsTest, AnUnwritableSettingsStoreKeepsTheCounterForThisRun) {
    // A plain file stands where the settings folder's parent should be, so the folder cannot be
    // created. Unlike permission bits, this also stops a test run as root.
    Testing::WriteBytes(config_ / "plain", "x");
    Testing::UseSettingsFolder(config_ / "plain" / "config");
    // Capturing has to begin before the first entry, because the message is expected once, at the
    // first failed save.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        Game::Core::clsDX7Err err;
        std::string vars = Game::Core::ErrorLogBasePath().string();
        EXPECT_NO_THROW(err.OutPutErrors(0, vars, "X"));
        EXPECT_EQ(vars, Program("ErrorLog/ErrorLog_" + std::to_string(i + 1) + ".txt").string());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ErrorLogs().size(), 3u);
    // Finding the text backwards from position 0 and getting 0 means the output starts with it.
    EXPECT_EQ(said.rfind("brassvolt: cannot write the settings file ", 0), 0u) << said;
    EXPECT_NE(said.find("; settings are kept for this run only\n"), std::string::npos) << said;
    // Three entries mean three saves that cannot reach the disk, yet a single line of output.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The counter is still answered although it could not be written, so it comes from memory.
    EXPECT_EQ(Platform::Settings::GetSetting("LastErrorLog", ""), "3");
}

// A disk that fills while the entry is written leaves no log file at all, not an empty or
// half one: the entry is put in place only once it is whole.
TEST_F(OutPutErrorsTest, AFullDiskLeavesNoLogFileBehind) {
    // The size limit and the ignored signal hold for a whole process, so they are set in a child
    // and the other tests keep running without them.
    const pid_t child = ::fork();
    if (child == 0) {
        // Writes past 300 bytes fail as on a full disk; the counter's few bytes still fit.
        ::signal(SIGXFSZ, SIG_IGN);
        // The seven table lines alone are longer than 300 bytes, so the entry cannot fit. With
        // SIGXFSZ ignored, the write returns an error instead of the signal ending the child.
        const rlimit limit{300, 300};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Game::Core::clsDX7Err err;
        std::string vars = Game::Core::ErrorLogBasePath().string();
        // The child answers through its exit code: 0 when the GameError came, 1 when the write
        // went through. Leaving by _exit skips the fixture's clean-up and the rest of the test
        // run, which belong to the parent.
        try {
            err.OutPutErrors(0, vars, "CFileIO::LoadCurrentLevel",
                             {0, "the level archive was refused (unsafe member name)"});
        } catch (const Game::Core::GameError&) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only after a normal exit, so that is asked first; a child ended
    // by a signal fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail";
    std::vector<std::string> left;
    // Lists the folder itself and not just the logs, so a half-written file under a temporary name
    // would be found as well.
    for (const auto& entry : std::filesystem::directory_iterator(Program("ErrorLog"))) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{});
}

// Every runtime error a file failure is logged as: its number and the runtime's own text
// on line 4, and none of the seven tables knows the number.
TEST_F(OutPutErrorsTest, EachRuntimeFileErrorLogsItsNumberAndNoneOnAllSevenTables) {
    using Game::Shell::RuntimeErrorNumber;
    struct Row {
        RuntimeErrorNumber number;
        const char* line;
    };
    const Row rows[] = {
        {RuntimeErrorNumber::kTypeMismatch, "   {13}  Type mismatch\r\r\n"},
        {RuntimeErrorNumber::kInternalError, "   {51}  Internal error\r\r\n"},
        {RuntimeErrorNumber::kBadFileName, "   {52}  Bad file name or number\r\r\n"},
        {RuntimeErrorNumber::kFileNotFound, "   {53}  File not found\r\r\n"},
        {RuntimeErrorNumber::kDeviceIoError, "   {57}  Device I/O error\r\r\n"},
        {RuntimeErrorNumber::kDiskFull, "   {61}  Disk full\r\r\n"},
        {RuntimeErrorNumber::kInputPastEndOfFile, "   {62}  Input past end of file\r\r\n"},
        {RuntimeErrorNumber::kPathFileAccessError, "   {75}  Path/File access error\r\r\n"},
        {RuntimeErrorNumber::kPathNotFound, "   {76}  Path not found\r\r\n"},
        {RuntimeErrorNumber::kObjectNotSet,
         "   {91}  Object variable or With block variable not set\r\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // The RuntimeError built from the number supplies both the number in braces and the text
        // after it.
        const std::string text = Game::Core::FormatErrorLog("d", "t", "CFileIO::LoadHeightMap",
                                                            Game::Shell::RuntimeError(row.number));
        EXPECT_NE(text.find(row.line), std::string::npos) << text;
        // Looks for each table's own line, so a line given twice could not hide one left out.
        for (const Table& table : kTables) {
            EXPECT_NE(text.find(std::string("   {<NONE>}  ") + table.fallback + "\r\r\n"),
                      std::string::npos)
                << table.component;
        }
    }
}

// Whatever is already under the next log's name (another game's log, an old log, a link, a
// folder, a pipe) is never opened or followed and stays as it was: the entry takes the next
// free number, and the counter is stored as that number.
TEST_F(OutPutErrorsTest, ANameAlreadyTakenIsLeftAsItWasAndTheNextFreeNumberUsed) {
    namespace fs = std::filesystem;
    // One thing to put at the log's path before the entry is written; "outside" is a file beyond
    // the log folder that must come through untouched.
    struct Row {
        const char* what;
        std::function<void(const fs::path& log, const fs::path& outside)> plant;
    };
    const std::vector<Row> rows = {
        {"a symbolic link to a file",
         [](const fs::path& log, const fs::path& outside) { fs::create_symlink(outside, log); }},
        {"a dangling symbolic link",
         [](const fs::path& log, const fs::path& outside) {
             fs::create_symlink(outside.parent_path() / "made-by-the-log.txt", log);
         }},
        {"a symbolic link to a folder",
         [](const fs::path& log, const fs::path& outside) {
             fs::create_directory_symlink(outside.parent_path(), log);
         }},
        {"a folder", [](const fs::path& log, const fs::path&) { fs::create_directory(log); }},
        {"a named pipe",
         [](const fs::path& log, const fs::path&) { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); }},
        {"an old log file",
         [](const fs::path& log, const fs::path&) { Testing::WriteBytes(log, "old entry"); }},
    };
    Testing::TempDir elsewhere;
    const fs::path outside = elsewhere / "precious.txt";
    // The last number used. Each row takes two: the first row plants at 1 and its entry goes to 2,
    // the second plants at 3 and its entry goes to 4, up to 12 for the sixth.
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Written again for each row, so damage done in one row is not reported for the next.
        Testing::WriteBytes(outside, "precious");
        ++n;
        const fs::path planted = Program("ErrorLog/ErrorLog_" + std::to_string(n) + ".txt");
        row.plant(planted, outside);
        // A failed ASSERT inside a plant function returns only from that function, so the test has
        // to be stopped here.
        ASSERT_FALSE(HasFatalFailure());
        // Asks about the link itself; following it would give the type of its target, or none for
        // the dangling one.
        const auto plantedType = fs::symlink_status(planted).type();
        // Only a regular file is read. Opening a pipe that has no writer would block the test for
        // good.
        const std::string plantedText =
            plantedType == fs::file_type::regular ? Testing::ReadBytes(planted) : "";
        Game::Core::clsDX7Err err;
        std::string vars = Game::Core::ErrorLogBasePath().string();
        err.OutPutErrors(0, vars, "X");
        ++n;
        EXPECT_EQ(vars, Program("ErrorLog/ErrorLog_" + std::to_string(n) + ".txt").string());
        EXPECT_NE(Testing::ReadBytes(vars).find("Procedure: X\r\n"), std::string::npos);
        EXPECT_EQ(fs::symlink_status(planted).type(), plantedType);
        if (plantedType == fs::file_type::regular) {
            EXPECT_EQ(Testing::ReadBytes(planted), plantedText);
        }
        EXPECT_EQ(Platform::Settings::GetSetting("LastErrorLog", ""), std::to_string(n));
        EXPECT_EQ(Testing::ReadBytes(outside), "precious");
        // This is the dangling link's target, which would appear if the log were created through
        // the link.
        EXPECT_FALSE(fs::exists(elsewhere / "made-by-the-log.txt"));
    }
}

}  // namespace
