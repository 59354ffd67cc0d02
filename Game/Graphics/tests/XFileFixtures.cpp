#include "Game/Graphics/tests/XFileFixtures.h"

#include "Game/Shell/ShellMessageBox.h"
#include "Game/Shell/tests/GameTestSupport.h"

#include <QMessageBox>

#include <sstream>

namespace Game::Graphics::Tests {

const Point kBoxPositions[8] = {
    {-2, -1, -0.5f}, {-2, 1, -0.5f}, {2, 1, -0.5f}, {2, -1, -0.5f},
    {-2, -1, 0.5f},  {-2, 1, 0.5f},  {2, 1, 0.5f},  {2, -1, 0.5f},
};

const int kBoxFaces[6][4] = {
    {0, 1, 2, 3},  // front
    {7, 6, 5, 4},  // back
    {4, 5, 1, 0},  // left
    {3, 2, 6, 7},  // right
    {1, 5, 6, 2},  // top
    {4, 0, 3, 7},  // bottom
};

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
    for (int i = 0; i < 8; ++i) x << "    " << uv[i][0] << ";" << uv[i][1] << (i == 7 ? ";;\n" : ";,\n");
    x << "  }\n"
         "}\n";
    return x.str();
}

std::string SeparateTrianglesXFile(int triangles) {
    std::ostringstream x;
    x << "xof 0302txt 0064\nMesh Many {\n " << triangles * 3 << ";\n";
    for (int t = 0; t < triangles; ++t) {
        const int column = t % 200, row = t / 200;
        for (int corner = 0; corner < 3; ++corner) {
            const bool last = t == triangles - 1 && corner == 2;
            x << " " << column * 2 + (corner == 2 ? 1 : 0) << ";" << row * 2 + (corner == 1 ? 1 : 0)
              << ";0;" << (last ? ";\n" : ",\n");
        }
    }
    x << " " << triangles << ";\n";
    for (int t = 0; t < triangles; ++t) {
        x << " 3;" << t * 3 << "," << t * 3 + 1 << "," << t * 3 + 2 << (t == triangles - 1 ? ";;\n" : ";,\n");
    }
    x << "}\n";
    return x.str();
}

MessageCapture::MessageCapture() : before_(Game::Shell::CurrentShellUi()) {
    Game::Shell::Tests::EnsureQtApplication();
    Game::Shell::ShellUi ui = before_;
    // The box the game would show, looked at instead of shown.
    ui.showMessage = [this](const std::string& text, const std::string& title) {
        const auto box = Game::Shell::NewMessageBox(text, title);
        const bool okOnly = box->standardButtons() == QMessageBox::Ok;
        texts_.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString() +
                         (okOnly ? "|OK" : "|other buttons"));
    };
    Game::Shell::SetShellUi(std::move(ui));
}

MessageCapture::~MessageCapture() { Game::Shell::SetShellUi(before_); }

}  // namespace Game::Graphics::Tests
