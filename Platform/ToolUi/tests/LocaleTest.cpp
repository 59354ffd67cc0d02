// What the programs print for scripts is the same in every locale: each program's command
// line run under C.UTF-8 and under de_DE.UTF-8 (made here with localedef when the system has
// no such locale) prints the same, ends the same and writes the same files.
#include "testing/HostileInputs.h"
#include "testing/ScopedVariable.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A folder holding de_DE.UTF-8, for LOCPATH; empty when localedef cannot make it.
std::string GermanLocaleFolder(const std::filesystem::path& scratch) {
    const std::filesystem::path folder = scratch / "locales";
    std::filesystem::create_directories(folder);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(folder / "de_DE.UTF-8")) {
        return {};
    }
    return folder.string();
}

struct LocaleRun {
    Testing::ProgramResult result;
    std::string written;  // the bytes of the file the run wrote, if any
};

LocaleRun RunIn(const std::string& locale, const std::string& program,
                const std::vector<std::string>& arguments, const std::filesystem::path& dir,
                const std::filesystem::path& output) {
    Testing::ScopedVariable all("LC_ALL", locale);
    Testing::ScopedVariable language("LANGUAGE", std::nullopt);
    std::filesystem::remove(output);
    LocaleRun run{
        Testing::RunProgram(std::filesystem::path(BRASSVOLT_PROGRAM_DIR) / program, arguments, dir),
        {}};
    if (std::filesystem::exists(output)) run.written = Testing::ReadBytes(output);
    return run;
}

TEST(Locale, ScriptOutputIsTheSameUnderAGermanLocale) {
    Testing::TempDir dir;
    const std::string folder = GermanLocaleFolder(dir.Path());
    if (folder.empty()) GTEST_SKIP() << "localedef cannot make de_DE.UTF-8 here";
    Testing::ScopedVariable locales("LOCPATH", folder);

    Testing::WriteBytes(dir.Path() / "in.hmp", std::string(200 * 202, 'K'));
    const std::filesystem::path out = dir.Path() / "out.file";
    struct Row {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Row> rows;
    for (const char* program : {"contourist", "glowsmith", "tilewright", "meshpress", "archiver",
                                "brassvolt-level", "brassvolt"}) {
        rows.push_back({program, {"--help"}});
        rows.push_back({program, {"--version"}});
        rows.push_back({program, {"--bogus"}});
    }
    rows.push_back({"contourist",
                    {"--import-hmp", (dir.Path() / "in.hmp").string(), "--export", out.string()}});
    rows.push_back({"brassvolt-level", {(dir.Path() / "no such level").string()}});
    rows.push_back({"brassvolt", {"--benchmark", "x", "--frames", "1.5"}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.program + " " + row.arguments.front());
        const LocaleRun c = RunIn("C.UTF-8", row.program, row.arguments, dir.Path(), out);
        const LocaleRun german = RunIn("de_DE.UTF-8", row.program, row.arguments, dir.Path(), out);
        EXPECT_EQ(german.result.exitCode, c.result.exitCode);
        EXPECT_EQ(german.result.out, c.result.out);
        EXPECT_EQ(german.result.err, c.result.err);
        EXPECT_EQ(german.written, c.written);
    }
}

}  // namespace
