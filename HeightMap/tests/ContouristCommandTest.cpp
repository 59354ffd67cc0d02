// The real contourist program on real files.
#include "HeightMap/Window/frmHMap.h"

#include "HeightMap/tests/PictureFiles.h"
#include "HeightMap/tests/SameMap.h"

#include "Formats/MapGrid.h"
#include "Platform/ToolUi/CommonDialog.h"
#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"
#include "testing/HostileInputs.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Formats::CellIndex;
using Formats::kCellCount;
using HeightMap::Tests::PictureKind;
using HeightMap::Tests::SameMap;
using HeightMap::Tests::WritePicture;
using Platform::ToolUi::ToQString;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

struct Outcome {
    int exitCode;
    QString err;
};

// Runs the built program as a separate process and returns its exit code and stderr. A crash, or a
// run longer than 120 seconds, is recorded with EXPECT, so the calling test fails but still gets a
// value back.
Outcome Contourist(const QStringList& arguments) {
    QProcess process;
    // No display: the command line must not need one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Removed as well, because a platform chosen here, such as offscreen, would hide a command
    // that needs a display.
    environment.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CONTOURIST_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

// The expected map of a picture, worked out here from its colours: the top-left 200 x 200
// pixels, the picture area's grey 192 where the picture does not reach.
std::string ExpectedMap(const QImage& picture) {
    std::string bytes(kCellCount, '\0');
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 200; ++y) {
            const QRgb c = picture.valid(x, y) ? picture.pixel(x, y) : qRgb(192, 192, 192);
            // Worked out from the channels without calling GreyValue or HeightLevel, so an error
            // in either cannot also slip into the expectation.
            const long grey = std::lrint((qRed(c) + qGreen(c) + qBlue(c)) / 3.0);
            // 65 is 'A', the character of level 0. White gives 255 / 10 = 25.5, a tie that goes to
            // the even 26, so its character is 91, '['.
            bytes[CellIndex(x, y)] =
                static_cast<char>(65 + std::lrint(static_cast<double>(grey) / 10.0));
        }
    }
    return bytes;
}

// A uniform picture of exactly the map's size, so no cell falls back on the background.
QImage Filled(QColor colour) {
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Every grey from 0 to 255, ties of the tenth included.
QImage GreyRamp() {
    QImage picture(200, 200, QImage::Format_RGB32);
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 200; ++y) {
            // Row 0 holds the greys 0 to 199, and row 19 starts at 57 and runs through 255, so
            // each value occurs at least once.
            const int g = (x + 3 * y) % 256;
            picture.setPixel(x, y, qRgb(g, g, g));
        }
    }
    return picture;
}

// A photograph stand-in: smooth colour gradients with fine detail, larger than the area.
QImage Photo() {
    // 60 columns and 30 rows lie beyond the map, so this picture also exercises the cut to the
    // corner.
    QImage picture(260, 230, QImage::Format_RGB32);
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            // The amplitudes keep red within 28 to 228 and green within 38 to 218, so the casts to
            // int below stay inside a byte.
            const double r = 128 + 100 * std::sin(x / 17.0) * std::cos(y / 23.0);
            const double g = 128 + 90 * std::cos((x + y) / 31.0);
            const double b = (x * 7 + y * 13) % 256;
            picture.setPixel(x, y,
                             qRgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)));
        }
    }
    return picture;
}

// A small picture of the eight pure colours, exact in every format (16-bit BMP included).
QImage ColourBars() {
    QImage picture(160, 30, QImage::Format_RGB32);
    for (int x = 0; x < 160; ++x) {
        // The bars are numbered 0 to 7, and their three bits switch red, green and blue: bar 3 has
        // red and green set and is yellow. At 160 x 30 the picture leaves most of the map
        // uncovered, so the grey 192 around it is tested as well.
        const int bar = x / 20;
        for (int y = 0; y < 30; ++y) {
            picture.setPixel(x, y, qRgb(bar & 1 ? 255 : 0, bar & 2 ? 255 : 0, bar & 4 ? 255 : 0));
        }
    }
    return picture;
}

// One picture content in one file format. The content name is more than a label: the test compares
// it with White and Black to add a further check.
struct PictureCase {
    const char* content;
    std::function<QImage()> make;
    PictureKind kind;
};

// GoogleTest finds this function through the argument's namespace and prints a failing case with
// it, instead of dumping the bytes of the struct.
void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.content << " " << HeightMap::Tests::PictureKindName(c.kind);
}

// GoogleTest needs a unique name for each case. White alone occurs four times, so the kind is
// appended to the content.
std::string CaseName(const ::testing::TestParamInfo<PictureCase>& info) {
    return std::string(info.param.content) + HeightMap::Tests::PictureKindName(info.param.kind);
}

class ContouristPicture : public ::testing::TestWithParam<PictureCase> {};

// Writes the picture in the case's format, runs the program with both outputs, and compares each
// map cell and each preview pixel with values worked out from the same colours.
TEST_P(ContouristPicture, ExportsTheMapAndPreviewOfThePicture) {
    const PictureCase c = GetParam();
    TempDir dir;
    const QImage source = c.make();
    const auto input = dir / (std::string("in.") + HeightMap::Tests::PictureKindExtension(c.kind));
    WritePicture(input, source, c.kind);
    // A lossy picture (JPEG, or 5 bits a channel) is judged by the colours its file holds.
    const bool lossy = c.kind == PictureKind::Jpeg || c.kind == PictureKind::Bmp16;
    const QImage held = lossy ? QImage(ToQString(input)) : source;
    // Without this stop, a file that Qt could not read back would make ExpectedMap return nothing
    // but background, and the mismatch would point at the wrong cause.
    ASSERT_FALSE(held.isNull());

    const Outcome run =
        Contourist({"--import", ToQString(input), "--export", ToQString(dir / "out.hmp"),
                    "--preview", ToQString(dir / "out.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::string map = ReadBytes(dir / "out.hmp");
    EXPECT_TRUE(SameMap(map, ExpectedMap(held)));
    // White and Black are also held to fixed letters, which would catch a mistake that ExpectedMap
    // happened to share with the program. Grey 255 is level 26, '[', and grey 0 is level 0, 'A'.
    if (std::string(c.content) == "White") {
        EXPECT_TRUE(SameMap(map, std::string(kCellCount, '[')));
    }
    if (std::string(c.content) == "Black") {
        EXPECT_TRUE(SameMap(map, std::string(kCellCount, 'A')));
    }

    const QImage preview(ToQString(dir / "out.png"));
    // The loop below reads pixels up to (199, 199), so a preview of another size has to end the
    // test here.
    ASSERT_EQ(preview.size(), QSize(200, 200));
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 200; ++y) {
            const QRgb c2 = held.valid(x, y) ? held.pixel(x, y) : qRgb(192, 192, 192);
            const int grey =
                static_cast<int>(std::lrint((qRed(c2) + qGreen(c2) + qBlue(c2)) / 3.0));
            // The preview of a picture keeps the averaged grey and not the level times ten: a grey
            // of 137 must stay 137, although its level 14 would be drawn as 140.
            ASSERT_EQ(preview.pixel(x, y), qRgb(grey, grey, grey)) << x << "," << y;
        }
    }
}

// GIF is paired only with contents of at most 256 colours, because a GIF is compared with the
// source picture and not with what its file holds. Photo has more colours than such a palette can
// keep, so it runs only as JPEG, PNG and 24-bit BMP.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ContouristPicture,
    ::testing::Values(PictureCase{"White", [] { return Filled(Qt::white); }, PictureKind::Bmp24},
                      PictureCase{"White", [] { return Filled(Qt::white); }, PictureKind::Jpeg},
                      PictureCase{"White", [] { return Filled(Qt::white); }, PictureKind::Gif},
                      PictureCase{"White", [] { return Filled(Qt::white); }, PictureKind::Png},
                      PictureCase{"Black", [] { return Filled(Qt::black); }, PictureKind::Bmp16},
                      PictureCase{"Black", [] { return Filled(Qt::black); }, PictureKind::Jpeg},
                      PictureCase{"Black", [] { return Filled(Qt::black); }, PictureKind::Gif},
                      PictureCase{"Black", [] { return Filled(Qt::black); }, PictureKind::Png},
                      PictureCase{"Ramp", GreyRamp, PictureKind::Bmp8Palette},
                      PictureCase{"Ramp", GreyRamp, PictureKind::Bmp8Grey},
                      PictureCase{"Ramp", GreyRamp, PictureKind::Bmp24},
                      PictureCase{"Ramp", GreyRamp, PictureKind::Bmp32},
                      PictureCase{"Ramp", GreyRamp, PictureKind::Gif},
                      PictureCase{"Ramp", GreyRamp, PictureKind::Jpeg},
                      PictureCase{"Ramp", GreyRamp, PictureKind::Png},
                      PictureCase{"Photo", Photo, PictureKind::Jpeg},
                      PictureCase{"Photo", Photo, PictureKind::Png},
                      PictureCase{"Photo", Photo, PictureKind::Bmp24},
                      PictureCase{"Bars", ColourBars, PictureKind::Bmp16},
                      PictureCase{"Bars", ColourBars, PictureKind::Gif}),
    CaseName);

// Uses two files: a full map that must come out byte for byte, and a short one whose unset cells
// must end at level 0, the level a fresh generator starts with.
TEST(Contourist, PreMadeMapRoundTripsAndShortMapKeepsLevelZero) {
    TempDir dir;
    std::string bytes(kCellCount, 'A');
    // 13 and 191 share no factor, so k * 13 % 191 takes each value from 0 to 190 and the file
    // holds each character from 65 to 255.
    for (int k = 0; k < kCellCount; ++k)
        bytes[static_cast<std::size_t>(k)] = static_cast<char>(65 + (k * 13) % 191);
    WriteBytes(dir / "in.hmp", bytes);
    Outcome run = Contourist({"--import-hmp", ToQString(dir / "in.hmp"), "--export",
                              ToQString(dir / "out.hmp"), "--preview", ToQString(dir / "out.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(SameMap(ReadBytes(dir / "out.hmp"), bytes));
    const QImage preview(ToQString(dir / "out.png"));
    // Cell (0, 1) is the file's second character, since y advances first: k = 1 gives level 13 and
    // grey 130. For k = 2 the level is 26, and its 260 is capped at 255.
    EXPECT_EQ(preview.pixel(0, 1), qRgb(130, 130, 130));
    EXPECT_EQ(preview.pixel(0, 2), qRgb(255, 255, 255));

    // 'B' and 'C' set levels 1 and 2, while '@' lies below 'A' and leaves its cell at 0, which is
    // exported as 'A'. Nothing after the line break counts, so the two D's must not appear in the
    // result.
    WriteBytes(dir / "short.hmp", "B@C\r\nDD");
    run = Contourist(
        {"--import-hmp", ToQString(dir / "short.hmp"), "--export", ToQString(dir / "out.hmp")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(SameMap(ReadBytes(dir / "out.hmp"), "BAC" + std::string(kCellCount - 3, 'A')));
}

// POSIX names are bytes: a picture and map named with the Latin-1 byte 0xE9 (not UTF-8) are
// read and written under exactly those names, and nothing is written under another name.
TEST(Contourist, NamesThatAreNotUtf8AreUsedAsTheirBytes) {
    TempDir dir;
    // The escape ends at the 'i' because that is no hex digit. A letter from a to f in its place
    // would be read as part of the number.
    const std::filesystem::path picture = dir / "h\xE9ight.bmp";
    WritePicture(picture, Filled(QColor(100, 100, 100)), PictureKind::Bmp24);
    // The names go in as plain std::string bytes, with no QString on the way that would have to
    // decode them.
    const Testing::ProgramResult run = Testing::RunProgram(
        CONTOURIST_PROGRAM,
        {"--import", picture.native(), "--export", (dir / "caf\xE9.hmp").native(), "--preview",
         (dir / "vu\xE9.png").native()},
        dir.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(dir / "caf\xE9.hmp"), ExpectedMap(Filled(QColor(100, 100, 100))));
    // Read by its bytes here too: QImage would open the file by another name.
    EXPECT_FALSE(
        QImage::fromData(QByteArray::fromStdString(ReadBytes(dir / "vu\xE9.png"))).isNull());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().native());
    }
    // A directory iterator gives no fixed order, hence the sort. Comparing the whole list also
    // catches an extra file written under a re-encoded name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"caf\xE9.hmp", "h\xE9ight.bmp", "vu\xE9.png"}));

    // A missing one is named in its own bytes.
    const Testing::ProgramResult missing = Testing::RunProgram(
        CONTOURIST_PROGRAM,
        {"--import", (dir / "gon\xE9.bmp").native(), "--export", (dir / "x.hmp").native()},
        dir.Path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("gon\xE9.bmp"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.hmp"));
}

// Drives the window through its menu action with scripted answers to its dialogs, and requires its
// image to equal the preview that the program wrote. This is done twice, for the top-left corner
// and for the whole picture scaled.
TEST(Contourist, PreviewMatchesTheWindowAfterTheSameImport) {
    TempDir dir;
    WritePicture(dir / "photo.jpg", Photo(), PictureKind::Jpeg);
    const Outcome run =
        Contourist({"--import", ToQString(dir / "photo.jpg"), "--export",
                    ToQString(dir / "out.hmp"), "--preview", ToQString(dir / "out.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    HeightMap::frmHMap window;
    // Answers the file dialog in the user's place, so the import runs through the same code as a
    // real choice.
    Platform::ToolUi::CommonDialog::SetResponderForTests(
        [&](const QFileDialog&) -> std::optional<QString> { return ToQString(dir / "photo.jpg"); });
    // The picture is larger than the map: the window asks, and its top-left corner is what the
    // command line takes without --fit.
    QStringList asked;
    Platform::ToolUi::SetMessageResponderForTests([&](const QMessageBox& box) {
        asked << box.text();
        // Yes selects the first button, the top-left corner; the second import below answers No,
        // which scales the whole picture.
        return QMessageBox::Yes;
    });
    window.mnuFileImport->trigger();
    // The responders are not part of the window and would outlive this test. Their lambdas hold
    // references to dir and asked, so they are cleared as soon as the import is over.
    Platform::ToolUi::CommonDialog::SetResponderForTests({});
    Platform::ToolUi::SetMessageResponderForTests({});
    // Exactly one question is due, and the ASSERT keeps the next line from reading an empty list.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("260 x 230 pixels")) << asked[0].toStdString();
    // The PNG is brought to the format of the window's image first, since images in different
    // formats can compare unequal even when their colours agree.
    EXPECT_EQ(window.picHMap->Image(),
              QImage(ToQString(dir / "out.png")).convertToFormat(QImage::Format_RGB32));

    // Scaled whole, the window shows what --fit makes.
    const Outcome fitted =
        Contourist({"--import", ToQString(dir / "photo.jpg"), "--fit", "--export",
                    ToQString(dir / "fit.hmp"), "--preview", ToQString(dir / "fit.png")});
    ASSERT_EQ(fitted.exitCode, 0) << fitted.err.toStdString();
    Platform::ToolUi::CommonDialog::SetResponderForTests(
        [&](const QFileDialog&) -> std::optional<QString> { return ToQString(dir / "photo.jpg"); });
    Platform::ToolUi::SetMessageResponderForTests(
        [&](const QMessageBox&) { return QMessageBox::No; });
    // Runs on the same window as the first import, so the scaled picture must also fully replace
    // the corner shown before.
    window.mnuFileImport->trigger();
    Platform::ToolUi::CommonDialog::SetResponderForTests({});
    Platform::ToolUi::SetMessageResponderForTests({});
    EXPECT_EQ(window.picHMap->Image(),
              QImage(ToQString(dir / "fit.png")).convertToFormat(QImage::Format_RGB32));
    const std::string file = ReadBytes(dir / "fit.hmp");
    ASSERT_EQ(file.size(), kCellCount);
    // Compares the exported characters with the window's own grid, so the levels must agree and
    // not only the pictures: level 10 has to be 'K'.
    for (std::size_t cell = 0; cell < kCellCount; ++cell) {
        ASSERT_EQ(file[cell], static_cast<char>(65 + window.Generator().HMap()[cell])) << cell;
    }
}

// The arguments come from a function because the temporary folder exists only once the test runs,
// while the cases are built earlier. The text to look for may also be a phrase from the message,
// as in the last case.
struct FailureCase {
    const char* name;
    std::function<QStringList(const TempDir&)> arguments;
    const char* named;  // the file the message must name
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ContouristFailure : public ::testing::TestWithParam<FailureCase> {};

// Each case runs in the same prepared folder. Counting the entries before and after also catches a
// leftover temporary file, not just a finished output.
TEST_P(ContouristFailure, ExitsOneNamingTheFileAndWritesNothing) {
    TempDir dir;
    // The file opens with a GIF signature but holds no valid picture after it, so the failure has
    // to come from reading its content.
    WriteBytes(dir / "junk.gif", "GIF89a broken");
    WriteBytes(dir / "in.hmp", std::string(kCellCount, 'C'));
    WritePicture(dir / "white.png", Filled(Qt::white), PictureKind::Png);
    // A folder bearing a picture's name. Its own parent exists, so the check for a missing folder
    // passes and the failure comes later.
    std::filesystem::create_directory(dir / "folder.png");
    // The default-constructed iterator is the end of the listing, so the distance is the number of
    // entries, here the four just prepared.
    const auto before = std::distance(std::filesystem::directory_iterator(dir.Path()), {});
    const Outcome run = Contourist(GetParam().arguments(dir));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith("contourist: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().named)) << run.err.toStdString();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), before);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ContouristFailure,
    ::testing::Values(FailureCase{"UnreadablePicture",
                                  [](const TempDir& d) {
                                      return QStringList{"--import",  ToQString(d / "junk.gif"),
                                                         "--export",  ToQString(d / "out.hmp"),
                                                         "--preview", ToQString(d / "out.png")};
                                  },
                                  "junk.gif"},
                      FailureCase{"MissingPicture",
                                  [](const TempDir& d) {
                                      return QStringList{"--import", ToQString(d / "none.bmp"),
                                                         "--export", ToQString(d / "out.hmp")};
                                  },
                                  "none.bmp"},
                      FailureCase{"MissingHeightMap",
                                  [](const TempDir& d) {
                                      return QStringList{"--import-hmp", ToQString(d / "none.hmp"),
                                                         "--export", ToQString(d / "out.hmp")};
                                  },
                                  "none.hmp"},
                      FailureCase{"ExportIntoMissingFolder",
                                  [](const TempDir& d) {
                                      // The preview could be written here. The missing export
                                      // folder has to stop the command before that, or out.png
                                      // would raise the count.
                                      return QStringList{
                                          "--import",  ToQString(d / "white.png"),
                                          "--export",  ToQString(d / "gone" / "out.hmp"),
                                          "--preview", ToQString(d / "out.png")};
                                  },
                                  "out.hmp"},
                      FailureCase{"PreviewIntoMissingFolder",
                                  [](const TempDir& d) {
                                      // The reverse of the case above: the map could be written,
                                      // so the preview's folder must be checked before the export
                                      // starts.
                                      return QStringList{
                                          "--import-hmp", ToQString(d / "in.hmp"),
                                          "--export",     ToQString(d / "out.hmp"),
                                          "--preview",    ToQString(d / "gone" / "out.png")};
                                  },
                                  "out.png"},
                      // Found only once the map is written: the map this command made goes again.
                      FailureCase{"PreviewOverAFolder",
                                  [](const TempDir& d) {
                                      // The input and the export are valid, so the run gets as far
                                      // as putting the preview in place. As out.hmp did not exist
                                      // before, it is removed again and the count stays the same.
                                      return QStringList{
                                          "--import-hmp", ToQString(d / "in.hmp"),
                                          "--export",     ToQString(d / "out.hmp"),
                                          "--preview",    ToQString(d / "folder.png")};
                                  },
                                  "folder.png"},
                      // Both outputs on one file: refused before anything is read or written,
                      // as an output that is an input is (the hostile-input table has those).
                      FailureCase{"PreviewIsTheExport",
                                  [](const TempDir& d) {
                                      // A phrase is looked for here, because a file name alone
                                      // would not show which check refused the run.
                                      return QStringList{"--import",  ToQString(d / "white.png"),
                                                         "--export",  ToQString(d / "out.hmp"),
                                                         "--preview", ToQString(d / "out.hmp")};
                                  },
                                  "is the same file as --export"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Each wrong combination must exit with 2, point to --help and leave the folder empty.
TEST(Contourist, WrongOptionsAreUsageErrors) {
    TempDir dir;
    const QString out = ToQString(dir / "out.hmp");
    // In order: no input, both inputs, no export, a stray argument, --fit without a picture, and
    // an unknown option. The named input files are never created, yet the result must be 2 and not
    // 1, because options are judged before any file is read.
    const QStringList cases[] = {
        {"--export", out},
        {"--import", "a.bmp", "--import-hmp", "b.hmp", "--export", out},
        {"--import", "a.bmp"},
        {"--import", "a.bmp", "--export", out, "extra"},
        {"--import-hmp", "a.hmp", "--export", out, "--fit"},
        {"--frobnicate"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome run = Contourist(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains("--help")) << run.err.toStdString();
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    EXPECT_EQ(Contourist({"--help"}).exitCode, 0);
}

// Pictures past Qt's default allocation limit are read, and one larger than the map says on
// stderr that only its corner was used.
TEST(Contourist, ALargePictureKeepsItsCornerAndSaysSo) {
    TempDir dir;
    // One byte a pixel keeps this picture at 36,000,000 bytes; in a 32-bit format it would take
    // 144,000,000.
    QImage picture(6000, 6000, QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y) {
        // Rows are filled through scanLine because calling setPixel 36 million times would be
        // slow.
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) line[x] = static_cast<uchar>((x + 2 * y) % 256);
    }
    const auto input = dir / "large.png";
    ASSERT_TRUE(picture.save(ToQString(input), "PNG"));
    const Outcome run =
        Contourist({"--import", ToQString(input), "--export", ToQString(dir / "out.hmp")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(SameMap(ReadBytes(dir / "out.hmp"), ExpectedMap(picture.copy(0, 0, 200, 200))));
    EXPECT_TRUE(run.err.contains("6000 x 6000 pixels: only its top-left 200 x 200 became the map"))
        << run.err.toStdString();
}

// Checks that --fit averages the whole picture into the map and gives no corner warning, then that
// it leaves a picture of the map's own size alone.
TEST(Contourist, FitScalesTheWholePictureToTheMap) {
    TempDir dir;
    // Black on the left to white on the right, in every format the fit reads differently.
    QImage ramp(1024, 1024, QImage::Format_RGB32);
    for (int x = 0; x < 1024; ++x) {
        // The grey runs from 0 to 255 and rises by one about every four columns. Each map column
        // covers 1024 / 200 = 5.12 source columns, more than one such step, so it must come out
        // lighter than the column before it.
        const int g = x * 255 / 1023;
        for (int y = 0; y < 1024; ++y) ramp.setPixel(x, y, qRgb(g, g, g));
    }
    for (const char* type : {"png", "bmp"}) {
        SCOPED_TRACE(type);
        const auto input = dir / (std::string("ramp.") + type);
        ASSERT_TRUE(ramp.save(ToQString(input)));
        const Outcome run =
            Contourist({"--import", ToQString(input), "--fit", "--export",
                        ToQString(dir / "out.hmp"), "--preview", ToQString(dir / "out.png")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("top-left")) << run.err.toStdString();
        const std::string map = ReadBytes(dir / "out.hmp");
        const QImage preview(ToQString(dir / "out.png"));
        ASSERT_EQ(preview.size(), QSize(200, 200));
        for (int x = 0; x < 200; ++x) {
            for (int y = 0; y < 200; ++y) {
                // The ramp does not change from top to bottom, so each row has to match row 0.
                ASSERT_EQ(map[CellIndex(x, y)], map[CellIndex(x, 0)]) << x << "," << y;
            }
            // The grey rises in every column, so the whole picture is in the map.
            if (x > 0) {
                // The greys must rise strictly, but the characters only must not fall, since about
                // ten neighbouring greys share one level.
                EXPECT_GT(qRed(preview.pixel(x, 0)), qRed(preview.pixel(x - 1, 0))) << x;
                EXPECT_GE(map[CellIndex(x, 0)], map[CellIndex(x - 1, 0)]) << x;
            }
        }
        // The last column averages greys 253 to 255 of the ramp's last 5.12 columns: 254,
        // level 25.
        EXPECT_EQ(map[CellIndex(0, 0)], 'A');
        EXPECT_EQ(qRed(preview.pixel(199, 0)), 254);
        EXPECT_EQ(map[CellIndex(199, 0)], 'Z');
    }
    // A picture no larger than the map is used as it is.
    const QImage small = GreyRamp();
    // At exactly 200 x 200 neither side is larger than the map, so --fit takes the ordinary corner
    // load and the result must equal the unscaled picture's map.
    ASSERT_TRUE(small.save(ToQString(dir / "small.png")));
    const Outcome run = Contourist(
        {"--import", ToQString(dir / "small.png"), "--fit", "--export", ToQString(dir / "s.hmp")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(SameMap(ReadBytes(dir / "s.hmp"), ExpectedMap(small)));
}

}  // namespace
