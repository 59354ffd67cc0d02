/*
 * Turns a .x file on disk into a Model. ReadXFileModel first rules out paths that are no regular
 * file, reads all the bytes once, checks them with CheckXFileCounts and only then lets Assimp
 * import that same buffer. The helpers copy the imported scene into groups, one for each mesh a
 * node refers to, first from a single node and, if that gives nothing to draw, from the whole node
 * tree. The extents come last, from the finished groups.
 */
#include "Game/Graphics/XFile/XFileReader.h"

#include "Base/RegularFile.h"

#include "Game/Graphics/XFile/XFileCountGuard.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace Game::Graphics::XFile {
namespace {

Base::Status Fail(Base::StatusCode code, const std::filesystem::path& file,
                  const std::string& reason) {
    return {code, file.string() + ": " + reason};
}

bool ReadWholeFile(const std::filesystem::path& file, std::string* bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // An empty file still counts as read; the test for the "xof " mark then turns it away.
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The fallback is used only when the material lacks the key; a black colour in the file stays
// black.
Platform::Display::ColorValue Colour4(const aiMaterial* material, const char* key, unsigned type,
                                      unsigned index, Platform::Display::ColorValue fallback) {
    aiColor4D c;
    if (material->Get(key, type, index, c) != AI_SUCCESS) return fallback;
    return {c.r, c.g, c.b, c.a};
}

// The key holds no alpha, so the result is made opaque, and a missing colour becomes opaque black.
Platform::Display::ColorValue Colour3(const aiMaterial* material, const char* key, unsigned type,
                                      unsigned index) {
    aiColor3D c;
    if (material->Get(key, type, index, c) != AI_SUCCESS) return {0, 0, 0, 1};
    return {c.r, c.g, c.b, 1.0f};
}

std::string TextureName(const aiMaterial* material) {
    // The importer files a texture under another kind when its name looks like a normal or
    // bump map; the model still names just one texture per material.
    for (aiTextureType type : {aiTextureType_DIFFUSE, aiTextureType_AMBIENT, aiTextureType_EMISSIVE,
                               aiTextureType_SPECULAR, aiTextureType_NORMALS, aiTextureType_HEIGHT,
                               aiTextureType_UNKNOWN}) {
        aiString name;
        // An entry with an empty name does not end the search; the next kind is tried.
        if (material->GetTexture(type, 0, &name) == AI_SUCCESS && name.length > 0) {
            return name.C_Str();
        }
    }
    return {};
}

// Copies everything it needs, because the scene belongs to the importer and is gone once
// ReadXFileModel returns.
ModelGroup ConvertMesh(const aiScene& scene, const aiMesh& mesh, const aiMatrix4x4& transform) {
    ModelGroup group;
    aiMatrix3x3 normalTransform(transform);
    // Normals need the inverse transpose to stay at right angles to a stretched surface: a scale
    // of 2 along x halves the x part of the normal. The translation has already been dropped with
    // the 3 x 3 matrix.
    normalTransform.Inverse().Transpose();
    group.vertices.reserve(mesh.mNumVertices);
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        const aiVector3D p = transform * mesh.mVertices[v];
        // Assimp makes its normals for counter-clockwise faces; Direct3D's front faces turn
        // clockwise, so the outward normal is the opposite one.
        aiVector3D n = mesh.HasNormals() ? normalTransform * -mesh.mNormals[v] : aiVector3D();
        // A zero vector, as a mesh without normals gets, has no direction and is stored unchanged.
        if (n.SquareLength() > 0) n.Normalize();
        Platform::Display::Vertex vertex{p.x, p.y, p.z, n.x, n.y, n.z, 0, 0};
        if (mesh.HasTextureCoords(0)) {
            vertex.tu = mesh.mTextureCoords[0][v].x;
            vertex.tv = mesh.mTextureCoords[0][v].y;
        }
        group.vertices.push_back(vertex);
        // Either every vertex of the group gets a colour or none does, so the list is empty or
        // runs parallel to the vertices.
        if (mesh.HasVertexColors(0)) {
            const aiColor4D& c = mesh.mColors[0][v];
            group.vertexColours.push_back({c.r, c.g, c.b, c.a});
        }
    }
    group.faces.reserve(mesh.mNumFaces);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        // Faces keep the corner count the importer gives them, which may be more than three; the
        // numbers index this group's own vertices.
        group.faces.emplace_back(face.mIndices, face.mIndices + face.mNumIndices);
    }
    const aiMaterial* material =
        mesh.mMaterialIndex < scene.mNumMaterials ? scene.mMaterials[mesh.mMaterialIndex] : nullptr;
    // Without a usable material the group is plain white, and its power and texture name keep the
    // defaults of ModelGroup.
    if (material == nullptr) {
        group.colour = {1, 1, 1, 1};
        group.ambient = group.specular = group.emissive = {0, 0, 0, 1};
        return group;
    }
    group.colour = Colour4(material, AI_MATKEY_COLOR_DIFFUSE, {1, 1, 1, 1});
    group.ambient = Colour3(material, AI_MATKEY_COLOR_AMBIENT);
    group.specular = Colour3(material, AI_MATKEY_COLOR_SPECULAR);
    group.emissive = Colour3(material, AI_MATKEY_COLOR_EMISSIVE);
    float power = 0;
    if (material->Get(AI_MATKEY_SHININESS, power) == AI_SUCCESS) group.power = power;
    group.textureName = TextureName(material);
    return group;
}

// Searches depth first, a node before its children and a child's whole subtree before the next
// child, so a mesh deep under the first child wins over one directly on the second.
const aiNode* FirstNodeWithMeshes(const aiNode* node) {
    if (node == nullptr) return nullptr;
    if (node->mNumMeshes > 0) return node;
    for (unsigned i = 0; i < node->mNumChildren; ++i) {
        if (const aiNode* found = FirstNodeWithMeshes(node->mChildren[i])) return found;
    }
    return nullptr;
}

void AddNodeMeshes(const aiScene& scene, const aiNode& node, const aiMatrix4x4& transform,
                   Model* model) {
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        // A mesh number outside the scene's list is passed over, and the other meshes are still
        // added.
        if (node.mMeshes[i] < scene.mNumMeshes) {
            model->groups.push_back(ConvertMesh(scene, *scene.mMeshes[node.mMeshes[i]], transform));
        }
    }
}

void AddHierarchy(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent,
                  Model* model) {
    // The node's own transform acts first and the parent's after it: with a child that scales by 2
    // under a parent that moves by 10, x = 1 becomes 2 and then 12.
    const aiMatrix4x4 transform = parent * node.mTransformation;
    AddNodeMeshes(scene, node, transform, model);
    for (unsigned i = 0; i < node.mNumChildren; ++i) {
        AddHierarchy(scene, *node.mChildren[i], transform, model);
    }
}

bool HasDrawableFace(const Model& model) {
    for (const ModelGroup& group : model.groups) {
        for (const auto& face : group.faces) {
            // Points and lines, with one or two corners, do not make a model drawable.
            if (face.size() >= 3) return true;
        }
    }
    return false;
}

void ComputeExtents(Model* model) {
    bool first = true;
    for (const ModelGroup& group : model->groups) {
        for (const Platform::Display::Vertex& v : group.vertices) {
            if (first) {
                // Starting from the first vertex, not from zero, keeps the origin out of the box:
                // a model from x = 5 to x = 9 gets a minimum of 5. Vertices that no face uses
                // count as well.
                model->minimum = model->maximum = {v.x, v.y, v.z};
                first = false;
                continue;
            }
            model->minimum = {std::min(model->minimum.x, v.x), std::min(model->minimum.y, v.y),
                              std::min(model->minimum.z, v.z)};
            model->maximum = {std::max(model->maximum.x, v.x), std::max(model->maximum.y, v.y),
                              std::max(model->maximum.z, v.z)};
        }
    }
}

}  // namespace

Base::Result<Model> ReadXFileModel(const std::filesystem::path& file) {
    using Base::StatusCode;
    // Each says what is there instead: a folder, a named pipe (reading it would wait for a
    // writer) or a device is no model, and only a name with nothing behind it is missing.
    std::error_code ec;
    // The overload with an error code does not throw; a failure is kept in `ec` for the message
    // further down.
    const std::filesystem::file_type type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::not_found) {
        return Fail(StatusCode::CannotOpen, file, "no such file");
    }
    if (type == std::filesystem::file_type::directory) {
        return Fail(StatusCode::CannotOpen, file, "is a folder, not a model file");
    }
    if (Base::Status regular = Base::CheckRegularFile(file); !regular) return regular;
    if (type != std::filesystem::file_type::regular) {
        return Fail(StatusCode::CannotOpen, file,
                    ec ? "cannot be opened: " + ec.message() : "is not a regular file");
    }
    std::string bytes;
    if (!ReadWholeFile(file, &bytes)) return Fail(StatusCode::CannotRead, file, "cannot be read");
    // Every .x file, whatever its encoding, opens with "xof "; checking it keeps the reader
    // from taking some other format that happens to carry the .x extension.
    if (bytes.compare(0, 4, "xof ") != 0) {
        return Fail(StatusCode::BadValue, file, "not a DirectX .x file");
    }
    std::string reason;
    // Has to stay ahead of the import, since the importer acts on the declared counts as it
    // parses.
    if (!CheckXFileCounts(bytes, &reason)) return Fail(StatusCode::BadValue, file, reason);

    // Owns the scene it returns, so it must live until the last group has been copied.
    Assimp::Importer importer;
    // The mesh builder replaces whatever normals the file has.
    importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS, aiComponent_NORMALS);
    // The setting takes degrees and the constant is in radians: a third of pi would become 60.
    importer.SetPropertyFloat(AI_CONFIG_PP_GSN_MAX_SMOOTHING_ANGLE,
                              kCreaseAngle * 180.0f / std::numbers::pi_v<float>);
    // Assimp turns .x files into its right-handed, counter-clockwise, v-up convention; the
    // left-handed conversion turns them back into what the file says. It reads the bytes
    // just checked, not the file again, which may have changed since.
    const aiScene* scene = importer.ReadFileFromMemory(
        bytes.data(), bytes.size(),
        aiProcess_ConvertToLeftHanded | aiProcess_RemoveComponent | aiProcess_GenSmoothNormals |
            aiProcess_JoinIdenticalVertices | aiProcess_ValidateDataStructure,
        "x");
    if (scene == nullptr) return Fail(StatusCode::BadValue, file, importer.GetErrorString());
    if ((scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 || scene->mRootNode == nullptr) {
        return Fail(StatusCode::BadValue, file, "holds no mesh");
    }

    Model model;
    if (const aiNode* first = FirstNodeWithMeshes(scene->mRootNode)) {
        // The identity matrix leaves the transforms of this node and its parents out of the
        // vertices; only the fallback below applies them.
        AddNodeMeshes(*scene, *first, aiMatrix4x4(), &model);
    }
    if (!HasDrawableFace(model)) {
        // Removes what the first attempt added, since the walk over the whole tree meets the same
        // node again and would add its meshes twice.
        model.groups.clear();
        AddHierarchy(*scene, *scene->mRootNode, aiMatrix4x4(), &model);
    }
    if (!HasDrawableFace(model)) return Fail(StatusCode::BadValue, file, "holds no face to draw");
    ComputeExtents(&model);
    return model;
}

}  // namespace Game::Graphics::XFile
