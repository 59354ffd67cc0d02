// contourist's command line on hostile inputs and destinations.
#include "HeightMap/tests/PictureFiles.h"
#include "testing/HostileInputs.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace {

using namespace Testing;

std::string PngBytes() {
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(qRgb(100, 150, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toStdString();
}

TEST(ContouristHostileInput, EveryRowFailsCleanlyOrFollowsTheFormat) {
    TempDir dir;
    const std::string program = std::string(BRASSVOLT_PROGRAM_DIR) + "/contourist";
    const auto out = dir / "out.hmp";
    std::vector<HostileRow> rows;
    const auto withHeightMap = [&](const std::string& in) {
        return std::vector<std::string>{"--import-hmp", in, "--export", out.string()};
    };
    // A generator takes every code of a height map, leaves the cells a short one does not
    // give at level 0, and reads only its first 40000 bytes.
    AddInputRows(rows, "in.hmp", std::string(40000, 'K'), dir.Path(),
                 {Hostile::Empty, Hostile::Truncated, Hostile::RandomBytes, Hostile::TooLong}, out,
                 withHeightMap);
    AddNotRegularRows(rows, "in.hmp", dir.Path(), out, withHeightMap);
    // A picture with bytes after its end is still the picture.
    const auto withPicture = [&](const std::string& in) {
        return std::vector<std::string>{"--import", in, "--export", out.string()};
    };
    AddInputRows(rows, "in.png", PngBytes(), dir.Path(), {Hostile::TooLong}, out, withPicture);
    AddNotRegularRows(rows, "in.png", dir.Path(), out, withPicture);
    // Qt hands back a picture from most files cut short, its missing rows grey or level 0:
    // every kind the tool reads, cut in half, and a JPEG cut to a sixth, is refused.
    QImage picture(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const int grey = (x * 7 + y) % 256;
            picture.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    using HeightMap::Tests::PictureKind;
    for (const PictureKind kind :
         {PictureKind::Bmp8Palette, PictureKind::Bmp8Grey, PictureKind::Bmp16, PictureKind::Bmp24,
          PictureKind::Bmp32, PictureKind::Gif, PictureKind::Jpeg, PictureKind::Png}) {
        const std::string name = std::string(HeightMap::Tests::PictureKindName(kind)) + "." +
                                 HeightMap::Tests::PictureKindExtension(kind);
        const auto whole = dir / ("whole-" + name);
        HeightMap::Tests::WritePicture(whole, picture, kind);
        const std::string bytes = ReadBytes(whole);
        std::vector<std::size_t> cuts = {bytes.size() / 2};
        if (kind == PictureKind::Jpeg) cuts.push_back(bytes.size() / 6);
        for (const std::size_t cut : cuts) {
            const auto path = dir / ("cut-" + std::to_string(cut) + "-" + name);
            WriteBytes(path, bytes.substr(0, cut));
            rows.push_back({"cut " + path.filename().string(), withPicture(path.string()), 1,
                            path.filename().string(), out, false, 0,
                            "cannot be read as a picture"});
        }
    }
    WriteBytes(dir / "good.hmp", std::string(40000, 'K'));
    AddOutputRows(rows, dir.Path(), "out.hmp", [&](const std::string& to) {
        return std::vector<std::string>{"--import-hmp", (dir / "good.hmp").string(), "--export",
                                        to};
    });
    // The preview's own rows; the height map beside it goes to a folder everyone may write to,
    // as the read-only row runs as another user.
    const auto shared = dir / "shared";
    std::filesystem::create_directories(shared);
    std::filesystem::permissions(shared, std::filesystem::perms::all);
    AddOutputRows(rows, dir.Path(), "out.png", [&](const std::string& to) {
        return std::vector<std::string>{"--import-hmp", (dir / "good.hmp").string(),
                                        "--export",     (shared / "beside-preview.hmp").string(),
                                        "--preview",    to};
    });
    // No output may land on the input it is made from, nor on the other output.
    const auto source = dir / "source.png";
    WriteBytes(source, PngBytes());
    AddOutputIsInputRows(rows, "--export", {{"the picture", source}}, [&](const std::string& to) {
        return std::vector<std::string>{"--import", source.string(), "--export", to};
    });
    AddOutputIsInputRows(rows, "--preview", {{"the picture", source}}, [&](const std::string& to) {
        return std::vector<std::string>{"--import",  source.string(),
                                        "--export",  (dir / "beside.hmp").string(),
                                        "--preview", to};
    });
    AddOutputIsInputRows(rows, "--export", {{"the height map", dir / "good.hmp"}},
                         [&](const std::string& to) {
                             return std::vector<std::string>{
                                 "--import-hmp", (dir / "good.hmp").string(), "--export", to};
                         });
    const auto both = dir / "both.hmp";
    rows.push_back({"--preview is --export",
                    {"--import-hmp", (dir / "good.hmp").string(), "--export", both.string(),
                     "--preview", (dir / "." / "both.hmp").string()},
                    1,
                    "both.hmp",
                    both,
                    false,
                    0,
                    "is the same file as --export"});
    for (const HostileRow& row : rows) ExpectRow(program, row, dir.Path());
}

}  // namespace
