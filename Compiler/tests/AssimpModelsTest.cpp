// Every ASE file of Debian's assimp-testmodels (real 3D Studio MAX exports, two of them in
// UTF-16) converts or ends with the error report; the converted ones carry exactly the
// triangles of the file, checked against a reading of the file of the test's own.
#include "Compiler/tests/ConversionRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

using namespace Compiler;

namespace {

namespace fs = std::filesystem;
using Compiler::Tests::Convert;
using Compiler::Tests::CrLfLines;

const fs::path kModels = "/usr/share/assimp/models/ASE";

// Walks the folder with error codes instead of exceptions, so a missing folder gives an empty
// list, which the test then reports with a hint. Extensions are compared in lower case, and
// sorting makes the order independent of the file system.
std::vector<fs::path> AseFiles() {
    std::vector<fs::path> files;
    std::error_code code;
    for (auto it = fs::recursive_directory_iterator(kModels, code);
         !code && it != fs::recursive_directory_iterator(); it.increment(code)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (ext == ".ase") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The triangles of each GEOMOBJECT as 15 numbers, read token by token from the file's
// MESH_VERTEX, MESH_FACE, MESH_TVERT and MESH_TFACE lines.
std::vector<std::vector<std::array<double, 15>>> ExpectedTriangles(const std::string& text) {
    std::vector<std::vector<std::array<double, 15>>> objects;
    // Keyed by the number each line gives, so the order of lines does not matter and a repeated
    // number replaces the earlier entry. The maps also hand the faces back in ascending order, the
    // order in which the model's lines are compared.
    std::map<long, std::array<double, 3>> vertices, tverts;
    std::map<long, std::array<long, 3>> faces, tfaces;
    // An object's end shows only at the next GEOMOBJECT or at the end of the text, so this runs at
    // both. The maps are emptied afterwards because numbering starts again in each object.
    const auto finish = [&] {
        if (objects.empty()) return;
        auto& out = objects.back();
        for (const auto& [n, f] : faces) {
            // Positions fill 0 to 8 and texture coordinates 9 to 14: corner 2 has x, y, z at 6 to
            // 8 and u, v at 13 and 14. Starting from zeros leaves the last six at 0 for a face
            // without a texture face. A corner naming an unread vertex makes at() throw, which
            // fails the test.
            std::array<double, 15> t{};
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k) t[3 * c + k] = vertices.at(f[c])[k];
            if (tfaces.count(n))
                for (int c = 0; c < 3; ++c)
                    for (int k = 0; k < 2; ++k) t[9 + 2 * c + k] = tverts.at(tfaces[n][c])[k];
            out.push_back(t);
        }
        vertices.clear(), tverts.clear(), faces.clear(), tfaces.clear();
    };
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "*GEOMOBJECT") {
            finish();
            objects.emplace_back();
        } else if (keyword == "*MESH_VERTEX" || keyword == "*MESH_TVERT") {
            long n;
            std::array<double, 3> v;
            words >> n >> v[0] >> v[1] >> v[2];
            (keyword == "*MESH_VERTEX" ? vertices : tverts)[n] = v;
        } else if (keyword == "*MESH_FACE") {
            // The corner labels are read into a, b and c just to step over them. The face number
            // is read as text because a colon may follow it; stol stops there, so "12:" gives 12.
            std::string n, a, b, c, va, vb, vc;
            words >> n >> a >> va >> b >> vb >> c >> vc;
            faces[std::stol(n)] = {std::stol(va), std::stol(vb), std::stol(vc)};
        } else if (keyword == "*MESH_TFACE") {
            long n;
            std::array<long, 3> f;
            words >> n >> f[0] >> f[1] >> f[2];
            tfaces[n] = f;
        }
    }
    finish();
    return objects;
}

// Reduces UTF-16 text, recognised by its byte order mark, to the low byte of each unit. That is
// enough here, since just ASCII keywords and numbers are looked up. In big-endian order "A" is 00
// 41, so the byte at i + 1 is kept; in little-endian order it is the byte at i.
std::string AsText(const fs::path& file) {
    std::string bytes = Testing::ReadBytes(file);
    if (bytes.size() < 2 ||
        !((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        return bytes;
    const bool big = bytes[0] == '\xFE';
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) text += bytes[big ? i + 1 : i];
    return text;
}

TEST(AssimpModelsTest, EveryAseFileConvertsOrEndsWithTheErrorReport) {
    const auto files = AseFiles();
    ASSERT_GE(files.size(), 10u) << kModels
                                 << " is missing: scripts/install-deps installs "
                                    "Debian's assimp-testmodels";
    int converted = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        Testing::TempDir dir;
        const std::string bytes = Testing::ReadBytes(file);
        // The converter gets the raw bytes, so it has to cope with UTF-16 by itself; AsText serves
        // the expected side alone.
        const auto run = Convert(dir, bytes, file.filename().string());
        if (!run.ok) {
            // The report takes the last three log lines (heading, number, description), and at
            // least one line must come before it.
            ASSERT_GE(run.log.size(), 4u);
            EXPECT_EQ(run.log[run.log.size() - 3], "ERROR OCCURED");
            EXPECT_FALSE(run.modelWritten());
            continue;
        }
        ++converted;
        const auto expected = ExpectedTriangles(AsText(file));
        const auto model = CrLfLines(run.Model());
        ASSERT_FALSE(model.empty());
        EXPECT_EQ(model[0], "HEADER: Brassvolt 3D MODEL {STATIC}");
        // Walks the model's lines across all objects, starting after the header: one texture line
        // per object, then one line per triangle.
        std::size_t line = 1;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            ASSERT_LT(line, model.size());
            EXPECT_EQ(model[line].rfind("TEX: ", 0), 0u) << model[line];
            ++line;
            for (const auto& triangle : expected[k]) {
                ASSERT_LT(line, model.size());
                std::istringstream numbers(model[line++]);
                for (double want : triangle) {
                    double got = 0;
                    char comma = 0;
                    numbers >> got >> comma;
                    EXPECT_EQ(comma, ',');
                    // The tolerance is relative above 1 and absolute below it: 2500 may differ by
                    // 0.0025, 0.01 by 0.000001. This leaves room for the seven significant digits
                    // of a model number.
                    EXPECT_NEAR(got, want, 1e-6 * std::max(1.0, std::fabs(want)))
                        << "object " << k + 1 << " line " << line;
                }
            }
        }
        // Nothing may follow the last expected triangle, so surplus objects or triangles fail
        // here.
        EXPECT_EQ(line, model.size());
    }
    // Without this, a converter that refused every file with a proper report would pass.
    EXPECT_GE(converted, 10);
}

TEST(AssimpModelsTest, TexturedExportNamesItsBitmap) {
    Testing::TempDir dir;
    const auto run =
        Convert(dir, Testing::ReadBytes(kModels / "TestUVTransform/UVTransform_Normal.ASE"));
    ASSERT_TRUE(run.ok) << run.error.Description;
    EXPECT_EQ(CrLfLines(run.Model())[1], "TEX: UVTransformTestImg.png");
}

}  // namespace
