/*
 * Checks the settings store through its public calls and the parsers that turn its text into typed
 * values. The fixture points the store at a temporary folder before each store test. Most of those
 * tests save a value and read it back with a default that differs from it, so a lost value cannot
 * pass for a kept one. Two tests move the store below a plain file to make writing fail. The
 * parser tests need no folder and use no fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Settings/SettingsStore.h"
#include "testing/SettingsFolder.h"
#include "testing/TempDir.h"

namespace {

// Each test gets its own settings folder so nothing touches the developer's settings.
class SettingsStoreTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture, and with it dir_, before calling SetUp. Pointing the store
    // here each time also undoes the unwritable folder that an earlier test may have left set.
    void SetUp() override { Testing::UseSettingsFolder(dir_.Path()); }
    Testing::TempDir dir_;
};

TEST_F(SettingsStoreTest, MissingKeyGivesDefaultAndSavedTextComesBack) {
    EXPECT_EQ(Platform::Settings::GetSetting("RenderWidth", "640"), "640");
    ASSERT_TRUE(Platform::Settings::SaveSetting("RenderWidth", "800"));
    EXPECT_EQ(Platform::Settings::GetSetting("RenderWidth", "640"), "800");
    ASSERT_TRUE(Platform::Settings::SaveSetting("ShowRendererWindow",
                                                Platform::Settings::FormatBoolean(false)));
    // The default "True" is the opposite of what was saved, so "False" can only come from the
    // store.
    EXPECT_EQ(Platform::Settings::GetSetting("ShowRendererWindow", "True"), "False");
}

TEST_F(SettingsStoreTest, FileIsKestrelworksConfWithBrassvoltGroupAndTextValues) {
    ASSERT_TRUE(Platform::Settings::SaveSetting("Rasterizer", "2"));
    const auto file = dir_ / "Kestrelworks.conf";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The raw file is read instead of asking GetSetting, so a change of group name or value format
    // shows up even if the store could still read its own output.
    const std::string text = Testing::ReadBytes(file);
    EXPECT_NE(text.find("[Brassvolt]"), std::string::npos) << text;
    EXPECT_NE(text.find("Rasterizer=2"), std::string::npos) << text;
}

TEST_F(SettingsStoreTest, DeleteAllSettingsForgetsTheGroup) {
    ASSERT_TRUE(Platform::Settings::SaveSetting("LastErrorLog", "3"));
    Platform::Settings::DeleteAllSettings();
    EXPECT_EQ(Platform::Settings::GetSetting("LastErrorLog", "0"), "0");
}

TEST_F(SettingsStoreTest, UnwritableStoreReportsFailure) {
    // A configuration folder below a plain file can never be created, even by root.
    Testing::WriteBytes(dir_ / "plain", "x");
    Testing::UseSettingsFolder(dir_ / "plain" / "config");
    const Base::Status saved = Platform::Settings::SaveSetting("RenderWidth", "800");
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.code, Base::StatusCode::CannotWrite) << saved.text;
    // rfind with position 0 looks for a match at the very start only, so this is a starts-with
    // test.
    EXPECT_EQ(saved.text.rfind("cannot write the settings file ", 0), 0u) << saved.text;
    EXPECT_NE(saved.text.find("Kestrelworks.conf"), std::string::npos) << saved.text;
}

// A store that cannot be written keeps what was saved for the rest of the run (and only for
// that store); SaveSettingForThisRun says so once, on one line.
TEST_F(SettingsStoreTest, UnwritableStoreKeepsTheValuesForThisRunAndSaysSoOnce) {
    ASSERT_TRUE(Platform::Settings::SaveSetting("RenderWidth", "1024"));
    Testing::WriteBytes(dir_ / "plain", "x");
    Testing::UseSettingsFolder(dir_ / "plain" / "config");
    testing::internal::CaptureStderr();
    Platform::Settings::SaveSettingForThisRun("brassvolt", "LastErrorLog", "7");
    // The second save has a new value for the same key: the value must be replaced, while the
    // message must not be repeated.
    Platform::Settings::SaveSettingForThisRun("brassvolt", "LastErrorLog", "8");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Platform::Settings::GetSetting("LastErrorLog", "0"), "8");
    EXPECT_EQ(said.rfind("brassvolt: cannot write the settings file ", 0), 0u) << said;
    EXPECT_NE(said.find("Kestrelworks.conf; settings are kept for this run only\n"),
              std::string::npos)
        << said;
    // The first line break must be the last character, which proves that the two calls wrote one
    // line between them.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    // The writable store never saw them.
    Testing::UseSettingsFolder(dir_.Path());
    // Back in the first folder, the default "0" shows that 8 stayed with the other store, and 1024
    // shows that the value saved earlier outlived the switch.
    EXPECT_EQ(Platform::Settings::GetSetting("LastErrorLog", "0"), "0");
    EXPECT_EQ(Platform::Settings::GetSetting("RenderWidth", "640"), "1024");
}

struct BooleanCase {
    const char* text;
    std::optional<bool> expected;
};

TEST(SettingsParse, Booleans) {
    // Surrounding spaces and letter case are ignored and -1 counts as true; words outside the
    // accepted set and empty text give no value instead of false.
    const BooleanCase cases[] = {{"True", true},     {"False", false},      {"true", true},
                                 {" FALSE ", false}, {"-1", true},          {"0", false},
                                 {"1", true},        {"yes", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::Settings::ParseBoolean(c.text), c.expected) << c.text;
    }
}

TEST(SettingsParse, Integers) {
    EXPECT_EQ(Platform::Settings::ParseInt32("1024"), 1024);
    EXPECT_EQ(Platform::Settings::ParseInt32(" -5 "), -5);
    EXPECT_EQ(Platform::Settings::ParseInt32("12abc"), std::nullopt);
    // 99999999999 lies above the 32-bit maximum of 2147483647 and must give nothing, not a wrapped
    // or clamped number. 32767 and 32768 below test the same edge for 16 bits.
    EXPECT_EQ(Platform::Settings::ParseInt32("99999999999"), std::nullopt);
    EXPECT_EQ(Platform::Settings::ParseInt16("32767"), 32767);
    EXPECT_EQ(Platform::Settings::ParseInt16("32768"), std::nullopt);
    EXPECT_EQ(Platform::Settings::ParseInt16(""), std::nullopt);
}

}  // namespace
