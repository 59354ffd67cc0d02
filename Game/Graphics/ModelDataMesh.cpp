/*
 * Converts parsed model objects into device-ready groups and measures their bounding box on the
 * way. MeshFromModelData cuts each object's triangles into slices, turns every corner into the
 * game's axes, gives each triangle one normal and appends its corners through Push. Triangles
 * share no vertices, since each needs its own flat normal.
 */
#include "Game/Graphics/ModelDataMesh.h"

#include <algorithm>
#include <cmath>

#include "Game/Graphics/clsXFile.h"

namespace Game::Graphics {
namespace {

using Platform::Display::Vector3;

// A corner of the file in the game's axes.
Vector3 Corner(const Formats::ModelTriangle& triangle, int corner) {
    // A triangle's positions lie corner after corner, three floats each, so corner 2 starts at
    // element 6. The second and third floats trade places to make z the height.
    const float* p = &triangle.positions[static_cast<std::size_t>(corner) * 3];
    return {p[0], p[2], p[1]};
}

// The cross product of the two edges leaving a, brought to length 1. Its sign depends on the
// corner order: (0,0,0), (0,1,0), (1,0,0) gives (0,0,-1), and swapping the last two gives (0,0,1).
// A triangle without area keeps a zero normal instead of dividing by zero.
Vector3 FaceNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 u{b.x - a.x, b.y - a.y, b.z - a.z};
    const Vector3 v{c.x - a.x, c.y - a.y, c.z - a.z};
    Vector3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length > 0) n = {n.x / length, n.y / length, n.z / length};
    return n;
}

void Push(MeshGroup& group, const Platform::Display::Vertex& vertex) {
    // The spare entries are filled first and new ones added after. VertexCount must be read before
    // the vertices grow, as it is then the slot the vertex will take: 0 for the first push, 1 for
    // the next.
    group.indices.back() = static_cast<std::uint16_t>(group.VertexCount());
    group.indices.push_back(0);
    group.vertices.back() = vertex;
    group.vertices.push_back(Platform::Display::Vertex{});
}

}  // namespace

Base::Result<ModelDataMesh> MeshFromModelData(const std::filesystem::path& file,
                                              const std::vector<Formats::ModelObject>& objects,
                                              Platform::Display::Display& directDraw,
                                              const Platform::Display::Device& device) {
    ModelDataMesh mesh;
    bool first = true;
    const std::string folder = clsXFile::GetFolder(file.string());
    for (const Formats::ModelObject& object : objects) {
        std::shared_ptr<Platform::Display::Texture> texture;
        const std::string textureFile =
            object.textureName.empty() ? "" : folder + object.textureName;
        if (!textureFile.empty()) texture = clsXFile::BuildTexture(directDraw, device, textureFile);
        // An object of 50000 triangles becomes groups of 21844, 21844 and 6312, all sharing the
        // one texture built above. A full group has 65532 vertices, so even its spare entry's
        // index fits 16 bits. An object without triangles adds no group.
        for (std::size_t start = 0; start < object.triangles.size();
             start += kModelDataGroupTriangles) {
            MeshGroup group;
            group.textureFile = textureFile;
            group.texture = texture;
            group.material.diffuse = {1, 1, 1, 1};
            group.material.ambient = group.material.specular =
                group.material.emissive = {0, 0, 0, 1};
            const std::size_t end =
                std::min(object.triangles.size(), start + kModelDataGroupTriangles);
            for (std::size_t t = start; t < end; ++t) {
                const Formats::ModelTriangle& triangle = object.triangles[t];
                // Corners A, C, B: the front face turns clockwise in the game's axes.
                const int order[3] = {0, 2, 1};
                const Vector3 a = Corner(triangle, 0), c = Corner(triangle, 2),
                              b = Corner(triangle, 1);
                // The corners go in as A, C, B, the order they are drawn in, so that the normal
                // agrees with the turned winding.
                const Vector3 n = FaceNormal(a, c, b);
                for (int k : order) {
                    const Vector3 p = Corner(triangle, k);
                    const float u = triangle.uv[static_cast<std::size_t>(k) * 2];
                    const float v = triangle.uv[static_cast<std::size_t>(k) * 2 + 1];
                    Push(group, {p.x, p.y, p.z, n.x, n.y, n.z, u, 1.0f - v});
                    // The box starts at the first corner of the whole file, not at zero, which
                    // would pull the origin into every box. The flag lives outside the loops so
                    // that later objects widen the same box.
                    if (first) {
                        mesh.minimum = mesh.maximum = p;
                        first = false;
                    }
                    mesh.minimum = {std::min(mesh.minimum.x, p.x), std::min(mesh.minimum.y, p.y),
                                    std::min(mesh.minimum.z, p.z)};
                    mesh.maximum = {std::max(mesh.maximum.x, p.x), std::max(mesh.maximum.y, p.y),
                                    std::max(mesh.maximum.z, p.z)};
                }
            }
            mesh.groups.push_back(std::move(group));
        }
    }
    // With no group, no corner was seen either, so the extents would mean nothing to the caller.
    if (mesh.groups.empty()) {
        return Base::Status{Base::StatusCode::BadValue,
                            file.string() + ": holds no triangle to draw"};
    }
    return mesh;
}

}  // namespace Game::Graphics
