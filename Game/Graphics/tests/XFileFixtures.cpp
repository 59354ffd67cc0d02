/*
 * Builds text .x models as strings for the tests and records the game's message boxes without
 * showing them. BoxXFile, SeparateTrianglesXFile and MeshXFile write the file text themselves,
 * while SphereXFile works out corners and faces and hands them to MeshXFile. The writers share one
 * convention: items in a list are parted by a comma and the last ends in a semicolon, which is why
 * the loops single out their final item. MessageCapture swaps one shell callback when it is made
 * and puts the former set back when it is destroyed.
 */
#include "Game/Graphics/tests/XFileFixtures.h"

#include "Game/Shell/ShellMessageBox.h"
#include "Game/Shell/tests/GameTestSupport.h"

#include <QMessageBox>

#include <cmath>
#include <numbers>
#include <sstream>

namespace Game::Graphics::Tests {

// Corner i + 4 lies straight behind corner i, with the same x and y. The face table and the
// texture coordinates in BoxXFile both go by this order, so the three must change together.
const Point kBoxPositions[8] = {
    {-2, -1, -0.5f}, {-2, 1, -0.5f}, {2, 1, -0.5f}, {2, -1, -0.5f},
    {-2, -1, 0.5f},  {-2, 1, 0.5f},  {2, 1, 0.5f},  {2, -1, 0.5f},
};

// The order of the faces matters as well: the material list in BoxXFile gives the first two one
// material and the other four another.
const int kBoxFaces[6][4] = {
    {0, 1, 2, 3},  // front
    {7, 6, 5, 4},  // back
    {4, 5, 1, 0},  // left
    {3, 2, 6, 7},  // right
    {1, 5, 6, 2},  // top
    {4, 0, 3, 7},  // bottom
};

// Texture coordinates belong to corners, not to faces, so the eight pairs can be laid out properly
// for the front face only; the other faces share its corners or the back's.
std::string BoxXFile(const std::string& textureName) {
    // Texture coordinates by corner: the front face's as documented, the rest arbitrary.
    const float uv[8][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}};
    std::ostringstream x;
    x << "xof 0302txt 0064\n"
         "// a box for the mesh object tests\n"
         "Material Crate {\n"
         "  1.000000;0.000000;0.000000;0.500000;;\n"
         "  12.000000;\n"
         "  0.500000;0.500000;0.500000;;\n"
         "  0.100000;0.200000;0.300000;;\n";
    if (!textureName.empty()) {
        x << "  TextureFilename {\n    \"";
        // A backslash in a text .x string is written doubled.
        for (char c : textureName) x << (c == '\\' ? std::string("\\\\") : std::string(1, c));
        x << "\";\n  }\n";
    }
    x << "}\n"
         "Mesh Box {\n  8;\n";
    for (int i = 0; i < 8; ++i) {
        x << "  " << kBoxPositions[i].x << ";" << kBoxPositions[i].y << ";" << kBoxPositions[i].z
          << (i == 7 ? ";;\n" : ";,\n");
    }
    x << "  6;\n";
    for (int f = 0; f < 6; ++f) {
        x << "  4;" << kBoxFaces[f][0] << "," << kBoxFaces[f][1] << "," << kBoxFaces[f][2] << ","
          << kBoxFaces[f][3] << (f == 5 ? ";;\n" : ";,\n");
    }
    // The indices follow the order inside this block: 0 is the reference {Crate} to the material
    // declared above the mesh, and 1 is Plain, declared on the spot.
    x << "  MeshMaterialList {\n"
         "    2;\n"
         "    6;\n"
         "    0,\n    0,\n    1,\n    1,\n    1,\n    1;;\n"
         "    {Crate}\n"
         "    Material Plain {\n"
         "      1.000000;1.000000;1.000000;1.000000;;\n"
         "      0.000000;\n"
         "      0.000000;0.000000;0.000000;;\n"
         "      0.000000;0.000000;0.000000;;\n"
         "    }\n"
         "  }\n"
         "  MeshTextureCoords {\n    8;\n";
    for (int i = 0; i < 8; ++i)
        x << "    " << uv[i][0] << ";" << uv[i][1] << (i == 7 ? ";;\n" : ";,\n");
    x << "  }\n"
         "}\n";
    return x.str();
}

// Needs at least one triangle, because the last one writes the closing marks of both lists.
std::string SeparateTrianglesXFile(int triangles) {
    std::ostringstream x;
    x << "xof 0302txt 0064\nMesh Many {\n " << triangles * 3 << ";\n";
    for (int t = 0; t < triangles; ++t) {
        // Lays the triangles on a grid 200 wide with a spacing of 2, each 1 unit in size, so
        // neighbours never touch. Triangle 201 is in column 1, row 1, with corners (2,2), (2,3)
        // and (3,2).
        const int column = t % 200, row = t / 200;
        for (int corner = 0; corner < 3; ++corner) {
            const bool last = t == triangles - 1 && corner == 2;
            x << " " << column * 2 + (corner == 2 ? 1 : 0) << ";" << row * 2 + (corner == 1 ? 1 : 0)
              << ";0;" << (last ? ";\n" : ",\n");
        }
    }
    x << " " << triangles << ";\n";
    for (int t = 0; t < triangles; ++t) {
        x << " 3;" << t * 3 << "," << t * 3 + 1 << "," << t * 3 + 2
          << (t == triangles - 1 ? ";;\n" : ";,\n");
    }
    x << "}\n";
    return x.str();
}

std::string MeshXFile(const std::vector<Point>& positions,
                      const std::vector<std::vector<int>>& faces,
                      const std::vector<TexturePoint>& coordinates, const Point& colour,
                      const std::string& textureName) {
    std::ostringstream x;
    x << "xof 0302txt 0064\n"
         "Material Skin {\n  "
      << colour.x << ";" << colour.y << ";" << colour.z
      << ";1.0;;\n  0.0;\n  0.0;0.0;0.0;;\n  0.0;0.0;0.0;;\n";
    if (!textureName.empty()) x << "  TextureFilename {\n    \"" << textureName << "\";\n  }\n";
    x << "}\nMesh Model {\n  " << positions.size() << ";\n";
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // The stream writes floats with its default six significant digits, so 0.70710678 goes out
        // as 0.707107. Tests that compare loaded positions need a tolerance.
        x << "  " << positions[i].x << ";" << positions[i].y << ";" << positions[i].z
          << (i + 1 == positions.size() ? ";;\n" : ";,\n");
    }
    x << "  " << faces.size() << ";\n";
    for (std::size_t f = 0; f < faces.size(); ++f) {
        x << "  " << faces[f].size() << ";";
        for (std::size_t k = 0; k < faces[f].size(); ++k) x << (k == 0 ? "" : ",") << faces[f][k];
        x << (f + 1 == faces.size() ? ";;\n" : ";,\n");
    }
    // The single material means index 0 for every face, but the list must still hold one entry per
    // face.
    x << "  MeshMaterialList {\n    1;\n    " << faces.size() << ";\n";
    for (std::size_t f = 0; f < faces.size(); ++f)
        x << "    0" << (f + 1 == faces.size() ? ";;\n" : ",\n");
    x << "    {Skin}\n  }\n";
    if (!coordinates.empty()) {
        x << "  MeshTextureCoords {\n    " << coordinates.size() << ";\n";
        for (std::size_t i = 0; i < coordinates.size(); ++i) {
            x << "    " << coordinates[i].u << ";" << coordinates[i].v
              << (i + 1 == coordinates.size() ? ";;\n" : ";,\n");
        }
        x << "  }\n";
    }
    x << "}\n";
    return x.str();
}

// Expects at least 2 rings and 3 segments for a closed shape. With 4 rings and 8 segments there
// are 2 + 3 * 8 = 26 corners and 4 * 8 = 32 faces.
std::string SphereXFile(const Point& centre, float radius, int rings, int segments) {
    // Corner 0 the top pole, then the rings from the top, then the bottom pole.
    std::vector<Point> positions{{centre.x, centre.y + radius, centre.z}};
    for (int ring = 1; ring < rings; ++ring) {
        const double polar = std::numbers::pi * ring / rings;
        for (int s = 0; s < segments; ++s) {
            const double around = 2 * std::numbers::pi * s / segments;
            positions.push_back(
                {centre.x + radius * static_cast<float>(std::sin(polar) * std::cos(around)),
                 centre.y + radius * static_cast<float>(std::cos(polar)),
                 centre.z + radius * static_cast<float>(std::sin(polar) * std::sin(around))});
        }
    }
    // Taken before the bottom pole is added, so it is that pole's own number.
    const int bottom = static_cast<int>(positions.size());
    positions.push_back({centre.x, centre.y - radius, centre.z});
    const auto corner = [segments](int ring, int s) {
        // The modulo joins the last segment to the first: with 8 segments, corner(1, 8) is
        // corner(1, 0), which is 1.
        return 1 + (ring - 1) * segments + s % segments;
    };
    // Clockwise seen from outside: with y up and the segments running from +x towards +z,
    // that is along the segments first, then down.
    std::vector<std::vector<int>> faces;
    for (int s = 0; s < segments; ++s) faces.push_back({0, corner(1, s + 1), corner(1, s)});
    // Joins each ring to the next one down. With 2 rings there is no such pair, and the two fans
    // at the poles make up the whole sphere.
    for (int ring = 1; ring + 1 < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            faces.push_back({corner(ring, s), corner(ring, s + 1), corner(ring + 1, s + 1),
                             corner(ring + 1, s)});
        }
    }
    // The ring corners run the opposite way from those in the top fan, since this fan is seen from
    // below.
    for (int s = 0; s < segments; ++s)
        faces.push_back({bottom, corner(rings - 1, s), corner(rings - 1, s + 1)});
    return MeshXFile(positions, faces, {}, {1, 1, 1}, "");
}

MessageCapture::MessageCapture() : before_(Game::Shell::CurrentShellUi()) {
    Game::Shell::Tests::EnsureQtApplication();
    // Works on a copy, so the other callbacks stay as they were and before_ remains untouched for
    // the destructor.
    Game::Shell::ShellUi ui = before_;
    // The box the game would show, looked at instead of shown.
    ui.showMessage = [this](const std::string& text, const std::string& title) {
        const auto box = Game::Shell::NewMessageBox(text, title);
        // Compares the whole set of buttons, so a box with OK and Cancel counts as "other
        // buttons".
        const bool okOnly = box->standardButtons() == QMessageBox::Ok;
        texts_.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString() +
                         (okOnly ? "|OK" : "|other buttons"));
    };
    Game::Shell::SetShellUi(std::move(ui));
}

// Captures that overlap must end in the reverse order of their making; otherwise an earlier set of
// callbacks is put back too soon.
MessageCapture::~MessageCapture() { Game::Shell::SetShellUi(before_); }

}  // namespace Game::Graphics::Tests
