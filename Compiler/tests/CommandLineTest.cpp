// The meshpress program on the command line: its output, its files and its exit codes.
#include "testing/ExporterAse.h"
#include "Platform/ToolUi/PathText.h"

#include "testing/HostileInputs.h"
#include "testing/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Platform::ToolUi::ToQString;
using Testing::TempDir;

struct Run {
    int exitCode = -1;
    QString out, err;
};

// Starts the built program without a shell, so that paths reach it unsplit, and waits up to two
// minutes. A timeout is recorded as a failure, but the function still returns what it has.
Run Meshpress(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(BRASSVOLT_PROGRAM_DIR "/meshpress"), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(CommandLineTest, ConvertsAndPrintsTheLog) {
    TempDir dir;
    Testing::ExporterAse::Object triangle;
    triangle.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    triangle.faces = {{0, 1, 2}};
    triangle.tvertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    triangle.tfaces = {{0, 1, 2}};
    triangle.materialRef = 0;
    Testing::WriteBytes(dir / "one.ASE",
                        Testing::ExporterAse::Write({{"C:\\maps\\wood.bmp"}}, {triangle}));
    const auto run = Meshpress({ToQString(dir / "one.ASE"), ToQString(dir / "one.dat")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("Retrieving ASE data from File {"));
    EXPECT_TRUE(run.out.contains("\nModel Compiled Successfully in  ")) << run.out.toStdString();
    EXPECT_EQ(Testing::ReadBytes(dir / "one.dat"),
              "HEADER: Brassvolt 3D MODEL {STATIC}\r\nTEX: wood.bmp\r\n"
              "0,0,0,10,0,0,0,10,0,0,0,1,0,0,1,\r\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "one.ASE_Intermediate.txt"));
}

TEST(CommandLineTest, BrokenModelExitsOneAfterTheErrorReport) {
    TempDir dir;
    Testing::ExporterAse::Object broken;
    broken.vertices = {{0, 0, 0}};
    broken.faces = {{0, 1, 2}};
    Testing::WriteBytes(dir / "bad.ASE", Testing::ExporterAse::Write({}, {broken}));
    const auto run = Meshpress({ToQString(dir / "bad.ASE"), ToQString(dir / "bad.dat")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("\nERROR OCCURED\n   Number:  9\n   Description:  "));
    EXPECT_TRUE(run.err.startsWith("meshpress: Subscript out of range: ")) << run.err.toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.dat"));
}

// A dump cut off by a full disk would pass for the whole one: it is saved whole or not at all,
// and the earlier dump stays as it was. The program runs under a file size limit (with SIGXFSZ
// ignored, so writing past it fails as on a full disk) that the dump of this model exceeds and
// the log does not.
TEST(CommandLineTest, ADumpThatCannotBeWrittenWholeLeavesTheEarlierOneWhole) {
    TempDir dir;
    Testing::WriteBytes(
        dir / "big.ASE",
        Testing::ExporterAse::Write({{"\"grass.bmp\""}}, {Testing::ExporterAse::Grid(20, 20)}));
    Testing::WriteBytes(dir / "big.ASE_Intermediate.txt", "an earlier dump");
    Testing::WriteBytes(dir / "big.dat", "an earlier model");
    QProcess process;
    process.start(
        QStringLiteral("/bin/bash"),
        {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$@\""),
         QStringLiteral(BRASSVOLT_PROGRAM_DIR "/meshpress"), ToQString(dir / "big.ASE"),
         ToQString(dir / "big.dat")});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(out.contains("\nDumping Data to file\n\nERROR OCCURED\n   Number:  75\n"))
        << out.toStdString();
    EXPECT_TRUE(err.startsWith(
        "meshpress: Path/File access error: " + ToQString(dir / "big.ASE_Intermediate.txt") +
        ": cannot be written: "))
        << err.toStdString();
    EXPECT_EQ(Testing::ReadBytes(dir / "big.ASE_Intermediate.txt"), "an earlier dump");
    EXPECT_EQ(Testing::ReadBytes(dir / "big.dat"), "an earlier model");
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_NE(entry.path().extension(), ".part") << entry.path() << " was left behind";
    }
}

TEST(CommandLineTest, WrongArgumentsExitTwo) {
    for (const QStringList& arguments :
         {QStringList{"only.ASE"}, QStringList{"a.ASE", "b.dat", "c"},
          QStringList{"--frobnicate"}}) {
        const auto run = Meshpress(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("meshpress: ")) << run.err.toStdString();
    }
    const auto help = Meshpress({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("IN.ASE"));
}

// An ASE file in a folder its user may only read (a CD, a shared library of models): the
// intermediate file goes beside the model instead, and the log says so. Run as nobody, so
// that the folder is read-only to the program even when the tests run as root.
TEST(CommandLineTest, IntermediateGoesBesideTheModelWhenTheAseFolderIsReadOnly) {
    namespace fs = std::filesystem;
    TempDir dir;
    fs::create_directories(dir / "models");
    fs::create_directories(dir / "out");
    Testing::WriteBytes(
        dir / "models" / "ship.ASE",
        Testing::ExporterAse::Write({{"\"grass.bmp\""}}, {Testing::ExporterAse::Grid(3, 2)}));
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    fs::permissions(dir / "models", fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    fs::permissions(dir / "out", fs::perms::all);
    fs::permissions(dir / "models" / "ship.ASE", fs::perms::owner_read | fs::perms::owner_write |
                                                     fs::perms::group_read |
                                                     fs::perms::others_read);
    const Testing::ProgramResult run = Testing::RunProgram(
        fs::path(BRASSVOLT_PROGRAM_DIR) / "meshpress",
        {(dir / "models" / "ship.ASE").string(), (dir / "out" / "ship.dat").string()}, dir / "out",
        /*unprivileged=*/true);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "ship.dat"));
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "ship.ASE_Intermediate.txt"));
    EXPECT_FALSE(fs::exists(dir / "models" / "ship.ASE_Intermediate.txt"));
    EXPECT_NE(run.out.find("\nDumping Data to file\n   The ASE file's folder cannot be written: "
                           "the intermediate file goes beside the model data file, " +
                           (dir / "out" / "ship.ASE_Intermediate.txt").string() + "\n"),
              std::string::npos)
        << run.out;
}

// The window lives in the module meshpress-window.so: a conversion on the command line maps
// no GUI library, so the process's memory is the model's and not that of Qt's widgets.
TEST(CommandLineTest, TheCommandLineLoadsNoGuiLibrary) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));  // names each load
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(BRASSVOLT_PROGRAM_DIR "/meshpress"),
                  {QStringLiteral("--version")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    const std::string loads = process.readAllStandardError().toStdString();
    EXPECT_NE(loads.find("libQt6Core.so"), std::string::npos) << loads;  // the loads are seen
    EXPECT_EQ(loads.find("libQt6Gui.so"), std::string::npos);
    EXPECT_EQ(loads.find("libQt6Widgets.so"), std::string::npos);
}

TEST(CommandLineTest, WithoutArgumentsTheWindowComesFromItsModule) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    {
        // Its window asks for the ASE file and waits: the program is still running.
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(BRASSVOLT_PROGRAM_DIR "/meshpress"), {});
        ASSERT_TRUE(process.waitForStarted());
        EXPECT_FALSE(process.waitForFinished(3000)) << process.readAllStandardError().toStdString();
        process.kill();
        process.waitForFinished();
    }
    // A copy of the program without the module beside it says so.
    TempDir dir;
    std::filesystem::copy_file(BRASSVOLT_PROGRAM_DIR "/meshpress", dir / "meshpress");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(ToQString(dir / "meshpress"), {});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardOutput(), "");
    const std::string err = process.readAllStandardError().toStdString();
    EXPECT_EQ(err.rfind("meshpress: its window cannot be opened (", 0), 0u) << err;
    EXPECT_NE(err.find("meshpress-window.so"), std::string::npos) << err;
    EXPECT_EQ(err.back(), '\n');
}

}  // namespace
