// The meshpress program on the command line: its output, its files and its exit codes.
#include "testing/ExporterAse.h"
#include "Platform/ToolUi/PathText.h"

#include "testing/TempDir.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

using Testing::TempDir;
using Platform::ToolUi::ToQString;

struct Run {
    int exitCode = -1;
    QString out, err;
};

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
    const auto run = Meshpress({ToQString(dir / "one.ASE"),
                                ToQString(dir / "one.dat")});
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
    const auto run = Meshpress({ToQString(dir / "bad.ASE"),
                                ToQString(dir / "bad.dat")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("\nERROR OCCURED\n   Number:  9\n   Description:  "));
    EXPECT_TRUE(run.err.startsWith("meshpress: Subscript out of range: ")) << run.err.toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.dat"));
}

TEST(CommandLineTest, WrongArgumentsExitTwo) {
    for (const QStringList& arguments :
         {QStringList{"only.ASE"}, QStringList{"a.ASE", "b.dat", "c"}, QStringList{"--frobnicate"}}) {
        const auto run = Meshpress(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("meshpress: ")) << run.err.toStdString();
    }
    const auto help = Meshpress({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("IN.ASE"));
}

}  // namespace
