// Where files live: a writable program directory keeps everything in it; an installed one
// (PREFIX/share/brassvolt beside PREFIX/bin) is only read, and what is written goes to the
// user's XDG folders, relative XDG_* values being ignored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Base/ProgramDirectory.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, unsets) an environment variable for one test, restoring it after.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~EnvironmentVariable() { Set(old_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

class ProgramDirectoryTest : public ::testing::Test {
protected:
    void TearDown() override { Base::SetProgramDirectory(before_); }
    // PREFIX/bin (no levels/ in it) and PREFIX/share/brassvolt/levels, as an install makes.
    fs::path MakeInstall() {
        fs::create_directories(dir_ / "prefix" / "bin");
        fs::create_directories(dir_ / "prefix" / "share" / "brassvolt" / "levels");
        return dir_ / "prefix" / "share" / "brassvolt";
    }
    fs::path before_ = Base::ProgramDirectory();
    Testing::TempDir dir_;
};

TEST_F(ProgramDirectoryTest, AWritableProgramDirectoryKeepsEveryFolderInIt) {
    const fs::path program = dir_ / "program";
    fs::create_directories(program / "levels");
    Base::SetProgramDirectory(program);
    EnvironmentVariable data("XDG_DATA_HOME", (dir_ / "data").string());
    ASSERT_TRUE(Base::ProgramDirectoryWritable());
    EXPECT_EQ(Base::WrittenFolder(Base::WrittenFiles::Levels), program / "levels");
    EXPECT_EQ(Base::WrittenFolder(Base::WrittenFiles::Screenshots), program / "screenshots");
    EXPECT_EQ(Base::WrittenFolder(Base::WrittenFiles::ErrorLog), program / "ErrorLog");
    EXPECT_EQ(Base::UnpackRoot(), program / "temp");
    EXPECT_EQ(Base::LevelFolders(), std::vector<fs::path>{program / "levels"});
    EXPECT_EQ(Base::DialogFolder(Base::DialogFiles::Levels), program);
    EXPECT_EQ(Base::DialogFolder(Base::DialogFiles::Work), program);
    // The user's music is the user's wherever the game runs from.
    EXPECT_EQ(Base::WrittenFolder(Base::WrittenFiles::Music),
              dir_ / "data" / "brassvolt" / "music");
    // The check that found the folder writable left nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(program), fs::directory_iterator()), 1);
}

TEST_F(ProgramDirectoryTest, AnInstalledProgramDirectoryWritesToTheUsersFolders) {
    const fs::path program = MakeInstall();
    Base::SetProgramDirectory(program);
    EnvironmentVariable home("HOME", (dir_ / "home").string());
    EnvironmentVariable data("XDG_DATA_HOME", (dir_ / "data").string());
    EnvironmentVariable state("XDG_STATE_HOME", (dir_ / "state").string());
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", dir_.Path().string());
    EXPECT_FALSE(Base::ProgramDirectoryWritable());
    EXPECT_EQ(Base::WrittenFolder(Base::WrittenFiles::Levels), dir_ / "data/brassvolt/levels");
    EXPECT_EQ(Base::WrittenFolder(Base::WrittenFiles::Screenshots),
              dir_ / "data/brassvolt/screenshots");
    EXPECT_EQ(Base::WrittenFolder(Base::WrittenFiles::ErrorLog), dir_ / "state/brassvolt/ErrorLog");
    EXPECT_EQ(Base::UnpackRoot(), dir_.Path());
    // The user's levels first: their copy of a name wins.
    EXPECT_EQ(Base::LevelFolders(),
              (std::vector<fs::path>{dir_ / "data/brassvolt/levels", program / "levels"}));
    EXPECT_EQ(Base::DialogFolder(Base::DialogFiles::Work), dir_ / "home");
    // The user's levels folder once it is there; the home folder before.
    EXPECT_EQ(Base::DialogFolder(Base::DialogFiles::Levels), dir_ / "home");
    fs::create_directories(dir_ / "data/brassvolt/levels");
    EXPECT_EQ(Base::DialogFolder(Base::DialogFiles::Levels), dir_ / "data/brassvolt/levels");
    // Nothing was made inside the installed data.
    EXPECT_EQ(std::distance(fs::directory_iterator(program), fs::directory_iterator()), 1);
}

TEST_F(ProgramDirectoryTest, TheInstalledDataIsFoundFromTheExecutablesBinFolderOnly) {
    const fs::path program = MakeInstall();
    // A bin/ that holds its own levels/ is a portable program directory, not an install.
    fs::create_directories(dir_ / "portable" / "bin" / "levels");
    fs::create_directories(dir_ / "portable" / "share" / "brassvolt" / "levels");
    Base::SetProgramDirectory(dir_ / "portable" / "bin");
    EXPECT_TRUE(Base::ProgramDirectoryWritable());
    Base::SetProgramDirectory(program);
    EXPECT_FALSE(Base::ProgramDirectoryWritable());
}

struct XdgCase {
    const char* what;
    std::optional<std::string>
        data;  // XDG_DATA_HOME, relative to the test folder when not absolute
    std::optional<std::string> state;  // XDG_STATE_HOME
    const char* levels;                // expected, under the test folder
    const char* logs;
};

TEST_F(ProgramDirectoryTest, RelativeOrMissingXdgValuesFallBackToTheHomeFolder) {
    Base::SetProgramDirectory(MakeInstall());
    EnvironmentVariable home("HOME", (dir_ / "home").string());
    const XdgCase cases[] = {
        {"both set", "/data", "/state", "data/brassvolt/levels", "state/brassvolt/ErrorLog"},
        {"both unset", std::nullopt, std::nullopt, "home/.local/share/brassvolt/levels",
         "home/.local/state/brassvolt/ErrorLog"},
        {"both relative", "data", "state", "home/.local/share/brassvolt/levels",
         "home/.local/state/brassvolt/ErrorLog"},
        {"empty", "", "", "home/.local/share/brassvolt/levels",
         "home/.local/state/brassvolt/ErrorLog"},
    };
    for (const XdgCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto value = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
            if (!v || v->empty() || (*v)[0] != '/') return v;
            return dir_.Path().string() + *v;
        };
        EnvironmentVariable data("XDG_DATA_HOME", value(c.data));
        EnvironmentVariable state("XDG_STATE_HOME", value(c.state));
        EXPECT_EQ(Base::WrittenFolder(Base::WrittenFiles::Levels), dir_ / c.levels);
        EXPECT_EQ(Base::WrittenFolder(Base::WrittenFiles::ErrorLog), dir_ / c.logs);
    }
    // Without a usable home there is no user's folder to write to, rather than a relative one.
    EnvironmentVariable data("XDG_DATA_HOME", std::nullopt);
    EnvironmentVariable noHome("HOME", "relative/home");
    EXPECT_EQ(Base::WrittenFolder(Base::WrittenFiles::Screenshots), fs::path());
}

TEST_F(ProgramDirectoryTest, UnpackRootIsTheRuntimeFolderElseAnExistingTmpdirElseTmp) {
    Base::SetProgramDirectory(MakeInstall());
    fs::create_directories(dir_ / "runtime");
    fs::create_directories(dir_ / "tmp");
    struct Case {
        const char* what;
        std::optional<std::string> runtime;
        std::optional<std::string> tmpdir;
        fs::path expected;
    };
    const Case cases[] = {
        {"runtime folder", (dir_ / "runtime").string(), (dir_ / "tmp").string(), dir_ / "runtime"},
        {"relative runtime folder", "runtime", (dir_ / "tmp").string(), dir_ / "tmp"},
        {"runtime folder gone", (dir_ / "gone").string(), (dir_ / "tmp").string(), dir_ / "tmp"},
        {"TMPDIR", std::nullopt, (dir_ / "tmp").string(), dir_ / "tmp"},
        {"TMPDIR missing", std::nullopt, (dir_ / "missing").string(), "/tmp"},
        {"TMPDIR relative", std::nullopt, "tmp", "/tmp"},
        {"nothing set", std::nullopt, std::nullopt, "/tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnvironmentVariable runtime("XDG_RUNTIME_DIR", c.runtime);
        EnvironmentVariable tmpdir("TMPDIR", c.tmpdir);
        EXPECT_EQ(Base::UnpackRoot(), c.expected);
    }
}

}  // namespace
