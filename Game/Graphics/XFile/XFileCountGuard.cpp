/*
 * Decides whether a model file may go on to Assimp by reading through it without building
 * anything. CheckXFileCounts reads the header, unpacks a compressed body and runs a Walker over
 * the bytes; the Walker's methods call one another as the objects nest and draw their tokens from
 * one shared scanner. So each method must consume exactly its own object, closing brace included,
 * or the next one starts in the wrong place. A walk ends in one of three ways: at the end of the
 * input or on XFileAssimpStops, both of which let the file through, or on XFileRefusal, which
 * turns it away with a reason.
 */
#include "Game/Graphics/XFile/XFileCountGuard.h"

#include "Game/Graphics/XFile/XFileMsZip.h"
#include "Game/Graphics/XFile/XFileScanner.h"

#include <cstdint>

namespace Game::Graphics::XFile {
namespace {

// Covers the "xof " mark at byte 0, the format at byte 8 and the float size at byte 12, four
// characters each.
constexpr std::size_t kHeaderSize = 16;
constexpr unsigned kMaxTextureCoordSets = 8;  // Assimp's AI_MAX_NUMBER_OF_TEXTURECOORDS
constexpr unsigned kMaxColourSets = 8;        // and AI_MAX_NUMBER_OF_COLOR_SETS

// One mesh's tallies, for the checks that need the whole mesh.
struct MeshTally {
    std::uint32_t vertices = 0;
    std::uint32_t faces = 0;
    // A sum over every MeshMaterialList of the mesh, kept in 64 bits because each list can add a
    // full 32-bit count.
    std::uint64_t faceMaterials = 0;
    // Counts the materials actually met inside the lists, not the number a list declares.
    std::uint64_t materials = 0;
    unsigned textureCoordSets = 0;
    unsigned colourSets = 0;
};

class Walker {
public:
    // `start` is where the first object may begin, and `floatSize` is in bytes, not in the bits
    // the header gives.
    Walker(std::string_view data, std::size_t start, bool binary, unsigned floatSize, bool unpacked)
        : in_(data, start, binary, floatSize, unpacked) {}

    void File() {
        // Plain text still has the rest of its header line ahead of the first object; an unpacked
        // body starts directly with its objects.
        if (!in_.Binary() && !in_.Unpacked()) in_.UntilEndOfLine();
        for (;;) {
            const std::string object = in_.Token();
            // An empty token means the end of the input. That is a normal end only here, between
            // top-level objects; inside an object it raises XFileAssimpStops.
            if (object.empty()) return;
            if (object == "template") {
                Template();
            } else if (object == "Frame") {
                // Depth counts from 1, so 512 nested frames pass and the 513th is refused.
                Frame(1);
            } else if (object == "Mesh") {
                Mesh();
            } else if (object == "AnimTicksPerSecond") {
                in_.Head();
                in_.ReadInt();
                in_.ClosingBrace();
            } else if (object == "AnimationSet") {
                AnimationSet();
            } else if (object == "Material") {
                Material();
            } else if (object != "}") {
                Unknown();
            }
        }
    }

private:
    // ---- the data objects, in the order and depth Assimp reads them ----

    void Template() {
        in_.Head();
        in_.Token();  // the template's UUID
        for (;;) {
            // The members are not interpreted: the first closing brace ends the template.
            const std::string t = in_.Token();
            if (t == "}") return;
            if (t.empty()) throw XFileAssimpStops{};
        }
    }

    void Frame(int depth) {
        // Tested before going deeper, which also bounds the recursion of this walk itself.
        if (depth > kMaxFrameDepth) {
            throw XFileRefusal{"frames nest deeper than " + std::to_string(kMaxFrameDepth) +
                               " levels"};
        }
        in_.Head();
        Objects([&](const std::string& object) {
            if (object == "Frame") {
                Frame(depth + 1);
            } else if (object == "FrameTransformMatrix") {
                in_.Head();
                in_.ReadFloats(16);
                in_.Semicolon();
                in_.ClosingBrace();
            } else if (object == "Mesh") {
                Mesh();
            } else {
                return false;
            }
            return true;
        });
    }

    // Reads vertices, then faces, then the nested blocks. The blocks compare their own counts with
    // the tally, so both totals must be read before Objects runs.
    void Mesh() {
        in_.Head();
        MeshTally mesh;
        mesh.vertices = in_.ReadInt();
        // Must come before the loop, so that a false count is refused at once and not after the
        // loop has run into the end of the data. With 4-byte floats, 100 vertices need 1200 bytes.
        NeedRoom("Mesh", mesh.vertices, "vertices", 3 * in_.FloatSize());
        for (std::uint32_t v = 0; v < mesh.vertices; ++v) in_.Vector(3);
        mesh.faces = in_.ReadInt();
        NeedRoom("Mesh", mesh.faces, "faces", in_.IntSize());
        for (std::uint32_t f = 0; f < mesh.faces; ++f) {
            const std::uint32_t corners = in_.ReadInt();
            // Each face declares its own corner count, so each is measured against the bytes left
            // at that point.
            NeedRoom("Mesh face " + std::to_string(f), corners, "corners", in_.IntSize());
            for (std::uint32_t c = 0; c < corners; ++c) {
                // Assimp keeps a corner equal to the vertex count and reads the vertex past
                // the end of its list for it.
                const std::uint32_t vertex = in_.ReadInt();
                // The highest number accepted is vertices - 1: with 8 vertices, 7 passes and 8 is
                // refused. A mesh without vertices accepts no corner at all.
                if (vertex >= mesh.vertices) {
                    throw XFileRefusal{"Mesh face " + std::to_string(f) + " names vertex " +
                                       std::to_string(vertex) + " but the mesh has " +
                                       std::to_string(mesh.vertices) + " vertices"};
                }
            }
            in_.TestForSeparator();
        }
        Objects([&](const std::string& object) {
            if (object == "MeshNormals") {
                MeshNormals(mesh);
            } else if (object == "MeshTextureCoords") {
                MeshTextureCoords(mesh);
            } else if (object == "MeshVertexColors") {
                MeshVertexColors(mesh);
            } else if (object == "MeshMaterialList") {
                MeshMaterialList(mesh);
            } else if (object == "XSkinMeshHeader") {
                in_.Head();
                in_.ReadInt();
                in_.ReadInt();
                in_.ReadInt();
                in_.ClosingBrace();
            } else if (object == "SkinWeights") {
                SkinWeights(mesh);
            } else {
                return false;  // VertexDuplicationIndices among them
            }
            return true;
        });
        // Assimp pairs face i with material index i and looks up material 0 when the list
        // names none; both must exist.
        if (mesh.faceMaterials > mesh.faces) {
            throw XFileRefusal{"MeshMaterialList gives " + std::to_string(mesh.faceMaterials) +
                               " faces a material but the mesh has " + std::to_string(mesh.faces) +
                               " faces"};
        }
        // Tested only after all blocks are read, since a later list can still add a material.
        if (mesh.faceMaterials > 0 && mesh.materials == 0) {
            throw XFileRefusal{"MeshMaterialList gives the faces materials but names no material"};
        }
    }

    void MeshNormals(const MeshTally& mesh) {
        in_.Head();
        const std::uint32_t normals = in_.ReadInt();
        NeedRoom("MeshNormals", normals, "normals", 3 * in_.FloatSize());
        for (std::uint32_t n = 0; n < normals; ++n) in_.Vector(3);
        const std::uint32_t faces = in_.ReadInt();
        // The number of normals may differ from the number of vertices, but the faces must match
        // one for one. A mismatch ends the walk here, and nothing after it is examined.
        if (faces != mesh.faces) throw XFileAssimpStops{};
        for (std::uint32_t f = 0; f < faces; ++f) {
            const std::uint32_t corners = in_.ReadInt();
            NeedRoom("MeshNormals face " + std::to_string(f), corners, "corners", in_.IntSize());
            for (std::uint32_t c = 0; c < corners; ++c) {
                // Assimp looks these up in the normals without a check.
                const std::uint32_t normal = in_.ReadInt();
                if (normal >= normals) {
                    throw XFileRefusal{"MeshNormals face " + std::to_string(f) + " names normal " +
                                       std::to_string(normal) + " but the block has " +
                                       std::to_string(normals) + " normals"};
                }
            }
            in_.TestForSeparator();
        }
        in_.ClosingBrace();
    }

    void MeshTextureCoords(MeshTally& mesh) {
        in_.Head();
        // Counted across all the blocks of the mesh: the eighth set passes and the ninth ends the
        // walk.
        if (++mesh.textureCoordSets > kMaxTextureCoordSets) throw XFileAssimpStops{};
        const std::uint32_t coords = in_.ReadInt();
        // The order of the two tests decides the outcome: a count too big for the file is refused,
        // while one that fits but differs from the vertex count only ends the walk.
        NeedRoom("MeshTextureCoords", coords, "texture coordinates", 2 * in_.FloatSize());
        if (coords != mesh.vertices) throw XFileAssimpStops{};
        for (std::uint32_t c = 0; c < coords; ++c) in_.Vector(2);
        in_.ClosingBrace();
    }

    void MeshVertexColors(MeshTally& mesh) {
        in_.Head();
        if (++mesh.colourSets > kMaxColourSets) throw XFileAssimpStops{};
        const std::uint32_t colours = in_.ReadInt();
        // An entry is a vertex number and four colour parts, so 20 bytes with 4-byte integers and
        // floats.
        NeedRoom("MeshVertexColors", colours, "colours", in_.IntSize() + 4 * in_.FloatSize());
        if (colours != mesh.vertices) throw XFileAssimpStops{};
        for (std::uint32_t c = 0; c < colours; ++c) {
            // Unlike a bad corner in a face, a bad number here ends the walk and leaves the
            // verdict to Assimp.
            if (in_.ReadInt() >= mesh.vertices) throw XFileAssimpStops{};
            in_.Vector(4);
            in_.SkipColourSeparator();
        }
        in_.ClosingBrace();
    }

    void MeshMaterialList(MeshTally& mesh) {
        in_.Head();
        // One byte each is enough of a bound for the declared materials; those that count are
        // tallied in the loop below as they turn up.
        NeedRoom("MeshMaterialList", in_.ReadInt(), "materials", 1);
        const std::uint32_t indices = in_.ReadInt();
        NeedRoom("MeshMaterialList", indices, "face material indices", in_.IntSize());
        // One index stands for every face.
        if (indices != mesh.faces && indices != 1) throw XFileAssimpStops{};
        for (std::uint32_t i = 0; i < indices; ++i) in_.ReadInt();
        in_.SkipListSemicolon();
        mesh.faceMaterials += indices;
        // Spreads a single index over all faces. With 12 faces, a list of one index gives 1,
        // raised to 12, and a full list gives 12 directly. A second full list makes 24, which Mesh
        // refuses.
        if (mesh.faceMaterials < mesh.faces) mesh.faceMaterials = mesh.faces;
        Objects([&](const std::string& object) {
            // Here a bare opening brace starts a reference, so it must be handled before Objects
            // would pass it to Unknown, which looks for an opening brace of its own.
            if (object == "{") {
                in_.Token();  // a material named by reference
                in_.ClosingBrace();
                ++mesh.materials;
            } else if (object == "Material") {
                ++mesh.materials;
                Material();
            } else if (object != ";") {
                return false;
            }
            return true;
        });
    }

    void SkinWeights(const MeshTally& mesh) {
        in_.Head();
        in_.TokenAsString();  // the bone's frame
        const std::uint32_t weights = in_.ReadInt();
        // The vertex numbers all come first and the weights after them, so one check of both sizes
        // together covers the loop and the ReadFloats that follows.
        NeedRoom("SkinWeights", weights, "weights", in_.IntSize() + in_.FloatSize());
        for (std::uint32_t w = 0; w < weights; ++w) {
            // Assimp writes each weight into a per-vertex table at this number, unchecked.
            const std::uint32_t vertex = in_.ReadInt();
            if (vertex >= mesh.vertices) {
                throw XFileRefusal{"SkinWeights names vertex " + std::to_string(vertex) +
                                   " but the mesh has " + std::to_string(mesh.vertices) +
                                   " vertices"};
            }
        }
        in_.ReadFloats(weights);
        in_.ReadFloats(16);  // the bone's offset matrix
        in_.Semicolon();
        in_.ClosingBrace();
    }

    void Material() {
        in_.Head();
        in_.Vector(4);    // diffuse colour
        in_.ReadFloat();  // power
        in_.Vector(3);    // specular colour
        in_.Vector(3);    // emissive colour
        Objects([&](const std::string& object) {
            // Both spellings of each name hold a single string and are read alike; other objects
            // in a material are skipped.
            if (object != "TextureFilename" && object != "TextureFileName" &&
                object != "NormalmapFilename" && object != "NormalmapFileName") {
                return false;
            }
            in_.Head();
            in_.TokenAsString();
            in_.ClosingBrace();
            return true;
        });
    }

    void AnimationSet() {
        in_.Head();
        Objects([&](const std::string& object) {
            if (object != "Animation") return false;
            Animation();
            return true;
        });
    }

    void Animation() {
        in_.Head();
        Objects([&](const std::string& object) {
            if (object == "AnimationKey") {
                AnimationKey();
            } else if (object == "{") {
                in_.Token();  // the animated frame's name
                in_.ClosingBrace();
            } else {
                return false;  // AnimationOptions among them
            }
            return true;
        });
    }

    void AnimationKey() {
        in_.Head();
        const std::uint32_t type = in_.ReadInt();
        const std::uint32_t keys = in_.ReadInt();
        // The time and the value count are the least a key can take, whatever its type; the values
        // themselves are not part of this bound.
        NeedRoom("AnimationKey", keys, "keys", 2 * in_.IntSize());
        for (std::uint32_t k = 0; k < keys; ++k) {
            in_.ReadInt();  // time
            const std::uint32_t values = in_.ReadInt();
            // The type fixes how many values a key must have: a scale key with 4 ends the walk.
            // The test sits inside the loop, so an unknown type with no keys passes.
            switch (type) {
                case 0:  // rotation
                    if (values != 4) throw XFileAssimpStops{};
                    in_.ReadFloats(4);
                    in_.Semicolon();
                    break;
                case 1:  // scale
                case 2:  // position
                    if (values != 3) throw XFileAssimpStops{};
                    in_.Vector(3);
                    break;
                case 3:
                case 4:  // matrix
                    if (values != 16) throw XFileAssimpStops{};
                    in_.ReadFloats(16);
                    in_.Semicolon();
                    break;
                default:
                    throw XFileAssimpStops{};
            }
            in_.Separator();
        }
        in_.ClosingBrace();
    }

    // The objects inside one, up to its closing brace: each goes to `read`, which returns
    // false for one it does not know, skipped as Assimp skips it.
    template <typename Read>
    void Objects(Read read) {
        // `read` must take the object through its closing brace before it returns true; a brace
        // left over would end the enclosing object too early.
        for (;;) {
            const std::string object = in_.Token();
            if (object.empty()) throw XFileAssimpStops{};
            if (object == "}") return;
            if (!read(object)) Unknown();
        }
    }

    // Skips an object Assimp does not read: up to its opening brace, then to the matching
    // closing one.
    void Unknown() {
        for (;;) {
            const std::string t = in_.Token();
            if (t.empty()) throw XFileAssimpStops{};
            if (t == "{") break;
        }
        // Starts at 1 for the brace just read, so "{ { } }" counts 1, 2, 1, 0. A counter in place
        // of recursion keeps deep nesting off the stack.
        for (std::uint64_t open = 1; open > 0;) {
            const std::string t = in_.Token();
            if (t.empty()) throw XFileAssimpStops{};
            if (t == "{") ++open;
            if (t == "}") --open;
        }
    }

    // ---- the bound every count must keep ----

    void NeedRoom(const std::string& block, std::uint32_t count, const char* what,
                  std::uint64_t bytesEach) const {
        // Callers come here straight after reading a count, so what is left is what can still hold
        // the elements. In a compressed file that is measured in the unpacked body.
        const std::uint64_t left = in_.Left();
        // The product is taken in 64 bits: 4000000000 vertices of 12 bytes make 48000000000, where
        // 32 bits would wrap to a smaller number. A count that fills the rest exactly passes.
        if (count * bytesEach <= left) return;
        throw XFileRefusal{block + " declares " + std::to_string(count) + " " + what + " but the " +
                           (in_.Unpacked() ? "unpacked " : "") + "file holds " +
                           std::to_string(in_.Size()) + " bytes, " + std::to_string(left) +
                           " of them after the count"};
    }

    XFileScanner in_;
};

}  // namespace

// True does not mean the file is well formed, only that nothing in it was refused; `reason` is
// written only when the answer is false.
bool CheckXFileCounts(std::string_view file, std::string* reason) {
    // Assimp refuses short files and unknown encodings itself.
    if (file.size() < kHeaderSize || file.substr(0, 4) != "xof ") return true;
    const std::string_view format = file.substr(8, 4);
    const bool binary = format == "bin " || format == "bzip";
    const bool compressed = format == "tzip" || format == "bzip";
    if (!binary && !compressed && format != "txt ") return true;
    unsigned floatBits = 0;
    for (std::size_t i = 12; i < 16; ++i) {
        // Builds the number digit by digit: "0032" gives 0, 0, 3, 32.
        floatBits = floatBits * 10 + static_cast<unsigned>(file[i] - '0');
    }
    if (floatBits != 32 && floatBits != 64) return true;

    std::string unpacked;
    if (compressed && !UnpackMsZip(file, &unpacked, reason)) return false;
    // The walker gets a view, so `unpacked` is declared outside the branch to outlive the walk. An
    // unpacked body has no header and starts at 0; a plain file starts at 16.
    Walker walker(compressed ? std::string_view(unpacked) : file, compressed ? 0 : kHeaderSize,
                  binary, floatBits / 8, compressed);
    try {
        // XFileAssimpStops lands in the empty handler and falls through to the true below.
        walker.File();
    } catch (const XFileAssimpStops&) {
    } catch (const XFileRefusal& refusal) {
        *reason = refusal.reason;
        return false;
    }
    return true;
}

}  // namespace Game::Graphics::XFile
