#pragma once
// Small text .x models written by the tests, and the message box capture.

#include <filesystem>
#include <string>
#include <vector>

#include "Game/Shell/ModMain.h"

namespace Game::Graphics::Tests {

// A box of six quadrilateral faces, x -2..2, y -1..1, z -0.5..0.5, each face clockwise seen
// from outside. Faces 0 (front, z = -0.5) and 1 (back) use material "Crate": colour
// (1, 0, 0, 0.5), power 12, specular 0.5 grey, emissive (0.1, 0.2, 0.3) and the texture
// `textureName`; faces 2 to 5 use material "Plain": white, no texture. The front face's
// corners carry texture coordinates (0, 1), (0, 0), (1, 0), (1, 1) from its bottom left,
// clockwise.
std::string BoxXFile(const std::string& textureName);

// `triangles` separate triangles, no two sharing a corner, so the model has three vertices
// per triangle.
std::string SeparateTrianglesXFile(int triangles);

// A model of one material (diffuse `colour` as r, g, b, alpha 1; with `textureName` when not
// empty) from corner positions, faces of corner numbers (clockwise seen from outside) and, when
// not empty, one texture coordinate pair per corner.
struct Point;
struct TexturePoint {
    float u, v;
};
std::string MeshXFile(const std::vector<Point>& positions,
                      const std::vector<std::vector<int>>& faces,
                      const std::vector<TexturePoint>& coordinates, const Point& colour,
                      const std::string& textureName);

// A sphere of `radius` about `centre`, `rings` x `segments` quadrilaterals (triangles at the
// poles), white, no texture.
std::string SphereXFile(const Point& centre, float radius, int rings, int segments);

// The positions of the box's eight corners and its faces' corner numbers, in file order.
struct Point {
    float x, y, z;
};
extern const Point kBoxPositions[8];
extern const int kBoxFaces[6][4];

// Answers the game's message boxes with OK while it lives, keeping "title|text|OK" of each (OK: the
// box has an OK button and no other); the callbacks it found are put back when it goes.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    const std::vector<std::string>& Texts() const { return texts_; }

private:
    Game::Shell::ShellUi before_;
    std::vector<std::string> texts_;
};

}  // namespace Game::Graphics::Tests
