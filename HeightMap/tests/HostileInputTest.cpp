// contourist's command line on hostile inputs and destinations.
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
    WriteBytes(dir / "good.hmp", std::string(40000, 'K'));
    AddOutputRows(rows, dir.Path(), "out.hmp", [&](const std::string& to) {
        return std::vector<std::string>{"--import-hmp", (dir / "good.hmp").string(), "--export", to};
    });
    for (const HostileRow& row : rows) ExpectRow(program, row, dir.Path());
}

}  // namespace
