/*
 * Feeds the picture loader good, damaged and unsuitable files and checks both the image and the
 * failure. Sources are saved by Qt or, for GIF, written out by hand, then placed in a temporary
 * folder and loaded by path. Failures are checked by status code and by text, which starts with
 * the path as it was given, so a change to the loader's wording shows up here.
 */
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PictureLoader.h"

#include "testing/TempDir.h"

#include <QBuffer>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using Platform::ToolUi::ToQString;

TEST(PictureLoader, LoadsEveryFormatTheToolsOffer) {
    Testing::TempDir dir;
    QImage source(3, 2, QImage::Format_RGB32);
    source.fill(QColor(100, 150, 200));
    for (const char* format : {"BMP", "PNG", "JPG"}) {
        SCOPED_TRACE(format);
        // The format also serves as the suffix, so the files are "p.BMP", "p.PNG" and "p.JPG", in
        // upper case.
        const QString path = ToQString(dir / "p.") + format;
        ASSERT_TRUE(source.save(path, format));
        const Base::Result<QImage> loaded = Platform::ToolUi::LoadPicture(path);
        ASSERT_TRUE(loaded.ok()) << loaded.status().text;
        // Only the size is compared, since JPEG does not keep colours exactly.
        EXPECT_EQ(loaded->size(), QSize(3, 2));
    }
    // Qt reads GIF but does not write it: a 1 x 1 picture by hand.
    static const unsigned char kGif[] = {'G', 'I',  'F',  '8',  '9', 'a', 1, 0,    1, 0, 0x80, 0,
                                         0,   0xFF, 0xFF, 0xFF, 0,   0,   0, 0x2C, 0, 0, 0,    0,
                                         1,   0,    1,    0,    0,   2,   2, 0x44, 1, 0, 0x3B};
    // The length is passed along because the data contains zero bytes, at which a plain C string
    // would end.
    Testing::WriteBytes(dir / "p.gif",
                        std::string(reinterpret_cast<const char*>(kGif), sizeof kGif));
    const Base::Result<QImage> loaded = Platform::ToolUi::LoadPicture(ToQString(dir / "p.gif"));
    ASSERT_TRUE(loaded.ok()) << loaded.status().text;
    EXPECT_EQ(loaded->size(), QSize(1, 1));
}

TEST(PictureLoader, FailuresNameTheFileAndSayWhyInACode) {
    Testing::TempDir dir;
    // Starts with the BMP signature "BM", but no valid header follows.
    Testing::WriteBytes(dir / "junk.bmp", "BM not really a bitmap");
    const struct {
        const char* name;
        Base::StatusCode code;
        // The text expected straight after the path; whatever follows it is left open.
        const char* reason;
    } cases[] = {
        {"junk.bmp", Base::StatusCode::BadValue, ": cannot be read as a picture ("},
        {"missing.png", Base::StatusCode::CannotOpen, ": no such file"},
    };
    for (const auto& c : cases) {
        const QString path = ToQString(dir / c.name);
        const Base::Result<QImage> loaded = Platform::ToolUi::LoadPicture(path);
        EXPECT_FALSE(loaded.ok()) << c.name;
        EXPECT_EQ(loaded.status().code, c.code) << c.name;
        // rfind with position 0 can match only at the start, so this is a prefix test: 0 when the
        // text begins with path and reason, npos otherwise.
        EXPECT_EQ(loaded.status().text.rfind((path + c.reason).toStdString(), 0), 0u)
            << loaded.status().text;
    }
}

// Qt hands back a picture from a BMP, JPEG or GIF cut anywhere (its missing rows grey or
// empty); the loader refuses every cut of each, and still takes bytes after the picture's end.
TEST(PictureLoader, RefusesEveryCutOfAPictureAndTakesBytesAfterItsEnd) {
    Testing::TempDir dir;
    QImage source(9, 7, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        // The largest values are 8 * 28 = 224 and 6 * 36 = 216, so each channel stays within 255
        // and no colour wraps.
        for (int x = 0; x < source.width(); ++x) source.setPixel(x, y, qRgb(x * 28, y * 36, 90));
    }
    // Encodes the source in memory, so that the test knows the exact bytes and can cut them at any
    // length. A failed save is recorded by EXPECT, as the lambda has to return a value.
    const auto saved = [&source](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(source.save(&buffer, format));
        return bytes.toStdString();
    };
    // Three rows, as the file's parts: header, extension, image.
    // clang-format off
    static const unsigned char kGif[] = {
        // a 1 by 1 screen with a colour table of two entries
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,
        // a graphic control extension before the image
        0x21, 0xF9, 4, 0, 0, 0, 0, 0,
        // the image, then the trailer
        0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
    // clang-format on
    const struct {
        // Names the file that is written and marks the case in the test's output; its suffix
        // matches the format of the bytes.
        const char* name;
        std::string bytes;
    } pictures[] = {
        {"p.bmp", saved("BMP")},
        {"p.jpg", saved("JPG")},
        {"p.png", saved("PNG")},
        {"p.gif", std::string(reinterpret_cast<const char*>(kGif), sizeof kGif)},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const QString path = ToQString(dir / p.name);
        // Runs from the empty file up to one byte short of the whole, rewriting the same file each
        // time.
        for (std::size_t length = 0; length < p.bytes.size(); ++length) {
            Testing::WriteBytes(dir / p.name, p.bytes.substr(0, length));
            const Base::Result<QImage> loaded = Platform::ToolUi::LoadPicture(path);
            EXPECT_FALSE(loaded.ok())
                << "cut to " << length << " of " << p.bytes.size() << " bytes";
            const QString error = QString::fromStdString(loaded.status().text);
            // Checks only the start of the message, because the reason in brackets may differ with
            // the place of the cut.
            EXPECT_TRUE(error.startsWith(path + ": cannot be read as a picture"))
                << error.toStdString();
        }
        // The whole file must load, and so must the same file with 300 bytes of 0xFF after it.
        // This keeps the loader from refusing cuts by demanding that a file end exactly where its
        // picture does.
        for (const std::string& whole : {p.bytes, p.bytes + std::string(300, '\xFF')}) {
            Testing::WriteBytes(dir / p.name, whole);
            const Base::Result<QImage> loaded = Platform::ToolUi::LoadPicture(path);
            EXPECT_TRUE(loaded.ok()) << loaded.status().text;
        }
    }
    // Without its end-of-image marker Qt reads the JPEG; the loader says why it does not.
    Testing::WriteBytes(dir / "p.jpg", pictures[1].bytes.substr(0, pictures[1].bytes.size() - 2));
    // The file now holds pictures[1], the JPEG entry, less the two bytes of its end marker; the
    // index depends on the order of the table above. Unlike in the loop, the code and the full
    // message are checked here.
    const Base::Result<QImage> cut = Platform::ToolUi::LoadPicture(ToQString(dir / "p.jpg"));
    EXPECT_FALSE(cut.ok());
    EXPECT_EQ(cut.status().code, Base::StatusCode::TooShort);
    EXPECT_EQ(cut.status().text,
              (ToQString(dir / "p.jpg") +
               ": cannot be read as a picture (the file ends before the picture does)")
                  .toStdString());
}

TEST(PictureLoader, RefusesWhatIsNotARegularFileWithoutWaiting) {
    Testing::TempDir dir;
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // A loader that opened the path before looking at its kind would hang this test instead of
    // failing it.
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.png");
    // The pipe and the folder carry a picture's suffix, so a refusal cannot come from the name.
    // /dev/zero stands for a source that never ends, which reading to the end would not survive.
    const struct {
        QString path;
        const char* kind;
    } places[] = {{ToQString(dir / "pipe.png"), "a named pipe"},
                  {ToQString(dir / "folder.png"), "a folder"},
                  {QStringLiteral("/dev/zero"), "a device"}};
    for (const auto& place : places) {
        const Base::Result<QImage> loaded = Platform::ToolUi::LoadPicture(place.path);
        EXPECT_FALSE(loaded.ok());
        // CannotRead sets these apart from a missing file, which gives CannotOpen, and from bad
        // contents, which give BadValue or TooShort.
        EXPECT_EQ(loaded.status().code, Base::StatusCode::CannotRead);
        EXPECT_EQ(loaded.status().text,
                  (place.path + ": cannot be read: it is " + place.kind + ", not a regular file")
                      .toStdString());
    }
}

}  // namespace
