/*
 * Walks a .x file the way Assimp's parser would and looks for counts and indices that the parser
 * would act on without a check. CheckXFileCounts reads the header, unpacks a compressed body
 * through UnpackMsZip and runs a Walker over the result. The Walker descends from File through the
 * nested objects, its methods sharing the cursor p_, and sizes list counts against the bytes left
 * before looping over them. Two exceptions end a walk early: AssimpStops, which still lets the
 * file through because the parser will report the error itself, and Refusal, which turns it away
 * with a reason.
 */
#include "Graphics/XFileCountGuard.h"

#include "Graphics/XFileMsZip.h"

#include <cstdint>
#include <cstring>

namespace graphics::xfile {
namespace {

// The header is four fields of 4 bytes: "xof ", a version, the encoding and the float width, as in
// "xof 0303txt 0032".
constexpr std::size_t kHeaderSize = 16;
constexpr unsigned kMaxTextureCoordSets = 8;  // Assimp's AI_MAX_NUMBER_OF_TEXTURECOORDS
constexpr unsigned kMaxColourSets = 8;        // and AI_MAX_NUMBER_OF_COLOR_SETS

// Assimp's parser stops here with an error of its own; nothing past this point is read.
struct AssimpStops {};

// Assimp would go on from here into an allocation or a memory access it cannot afford.
struct Refusal {
    std::string reason;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One mesh's tallies, for the checks that need the whole mesh.
struct MeshTally {
    std::uint32_t vertices = 0;
    std::uint32_t faces = 0;
    // Face-to-material entries Assimp would hold after all of the mesh's lists, in 64 bits so that
    // repeated lists cannot wrap the sum.
    std::uint64_t faceMaterials = 0;
    // Materials actually met, inline or by reference, not the number a list declares.
    std::uint64_t materials = 0;
    unsigned textureCoordSets = 0;
    unsigned colourSets = 0;
};

// The data is copied so that zero bytes can follow it; end_ keeps the real size, and the room
// checks use end_, not the padded length. An instance is good for one walk, since nothing rewinds
// p_.
class Walker {
public:
    // `data` is what Assimp's parser reads: the whole file, or a compressed file's unpacked
    // body. Parsing starts at `start`.
    Walker(std::string_view data, std::size_t start, bool binary, unsigned floatSize,
           bool unpacked)
        : data_(data), end_(data.size()), p_(start), binary_(binary), floatSize_(floatSize),
          unpacked_(unpacked) {
        // The importer's copy of the file ends in a zero byte its text reading leans on; a
        // few more keep every look-ahead below inside the string.
        data_.append(16, '\0');
    }

    void File() {
        // The 16 header bytes are already behind p_, so this drops whatever else shares their
        // line. An unpacked body has no header line, and binary data has no lines.
        if (!binary_ && !unpacked_) UntilEndOfLine();
        for (;;) {
            const std::string object = Token();
            // At the top level an empty token is a normal end; inside an object the same token
            // means it was cut short, and throws.
            if (object.empty()) return;
            if (object == "template") {
                Template();
            } else if (object == "Frame") {
                Frame(1);
            } else if (object == "Mesh") {
                Mesh();
            } else if (object == "AnimTicksPerSecond") {
                Head();
                ReadInt();
                ClosingBrace();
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
        Head();
        Token();  // the template's UUID
        // Members are not parsed: the first closing brace ends the template, with no count of
        // nested ones.
        for (;;) {
            const std::string t = Token();
            if (t == "}") return;
            if (t.empty()) throw AssimpStops{};
        }
    }

    void Frame(int depth) {
        // Checked before anything of the frame is read. Frame calls itself for each level, so this
        // limit also bounds the walk's own stack; a frame at depth kMaxFrameDepth passes and its
        // child is refused.
        if (depth > kMaxFrameDepth) {
            throw Refusal{"frames nest deeper than " + std::to_string(kMaxFrameDepth) + " levels"};
        }
        Head();
        Objects([&](const std::string& object) {
            if (object == "Frame") {
                Frame(depth + 1);
            } else if (object == "FrameTransformMatrix") {
                Head();
                // Each of the 16 floats takes its own separator, so of the ";;" after the last one
                // ReadFloats leaves one semicolon for the next call.
                ReadFloats(16);
                Semicolon();
                ClosingBrace();
            } else if (object == "Mesh") {
                Mesh();
            } else {
                return false;
            }
            return true;
        });
    }

    void Mesh() {
        Head();
        MeshTally mesh;
        mesh.vertices = ReadInt();
        // Room is judged by the smallest a vertex can be. In text that is three times a digit and
        // a separator, 6 bytes, so 100 vertices need 600 bytes left; with 32-bit binary floats
        // they need 1200.
        NeedRoom("Mesh", mesh.vertices, "vertices", 3 * FloatSize());
        for (std::uint32_t v = 0; v < mesh.vertices; ++v) Vector(3);
        mesh.faces = ReadInt();
        NeedRoom("Mesh", mesh.faces, "faces", IntSize());
        for (std::uint32_t f = 0; f < mesh.faces; ++f) {
            const std::uint32_t corners = ReadInt();
            NeedRoom("Mesh face " + std::to_string(f), corners, "corners", IntSize());
            for (std::uint32_t c = 0; c < corners; ++c) {
                // Assimp keeps a corner equal to the vertex count and reads the vertex past
                // the end of its list for it.
                const std::uint32_t vertex = ReadInt();
                if (vertex >= mesh.vertices) {
                    throw Refusal{"Mesh face " + std::to_string(f) + " names vertex " +
                                  std::to_string(vertex) + " but the mesh has " +
                                  std::to_string(mesh.vertices) + " vertices"};
                }
            }
            // In "3;0,1,2;," the reads of the count and the corners take a separator each, and the
            // last comma is left for this call.
            TestForSeparator();
        }
        // The tally is captured by reference, so several blocks of one kind add up across the
        // mesh, and the checks after this call see the totals.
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
                Head();
                ReadInt();
                ReadInt();
                ReadInt();
                ClosingBrace();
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
            // Two full lists on a mesh of 12 faces add up to 24 entries and end here.
            throw Refusal{"MeshMaterialList gives " + std::to_string(mesh.faceMaterials) +
                          " faces a material but the mesh has " + std::to_string(mesh.faces) +
                          " faces"};
        }
        if (mesh.faceMaterials > 0 && mesh.materials == 0) {
            throw Refusal{"MeshMaterialList gives the faces materials but names no material"};
        }
    }

    void MeshNormals(const MeshTally& mesh) {
        Head();
        const std::uint32_t normals = ReadInt();
        NeedRoom("MeshNormals", normals, "normals", 3 * FloatSize());
        for (std::uint32_t n = 0; n < normals; ++n) Vector(3);
        const std::uint32_t faces = ReadInt();
        // No room check is needed for this count, as it must equal the one Mesh has already
        // checked.
        if (faces != mesh.faces) throw AssimpStops{};
        for (std::uint32_t f = 0; f < faces; ++f) {
            const std::uint32_t corners = ReadInt();
            NeedRoom("MeshNormals face " + std::to_string(f), corners, "corners", IntSize());
            for (std::uint32_t c = 0; c < corners; ++c) {
                // Assimp looks these up in the normals without a check.
                const std::uint32_t normal = ReadInt();
                if (normal >= normals) {
                    throw Refusal{"MeshNormals face " + std::to_string(f) + " names normal " +
                                  std::to_string(normal) + " but the block has " +
                                  std::to_string(normals) + " normals"};
                }
            }
            TestForSeparator();
        }
        ClosingBrace();
    }

    void MeshTextureCoords(MeshTally& mesh) {
        Head();
        // The eighth set passes and a ninth stops the walk right after its opening brace.
        if (++mesh.textureCoordSets > kMaxTextureCoordSets) throw AssimpStops{};
        const std::uint32_t coords = ReadInt();
        // Has to come before the comparison with the vertex count: 4000000000 coordinates on a
        // mesh of 4 vertices must be refused, whereas the mismatch alone would end the walk and
        // let the file through.
        NeedRoom("MeshTextureCoords", coords, "texture coordinates", 2 * FloatSize());
        if (coords != mesh.vertices) throw AssimpStops{};
        for (std::uint32_t c = 0; c < coords; ++c) Vector(2);
        ClosingBrace();
    }

    void MeshVertexColors(MeshTally& mesh) {
        Head();
        if (++mesh.colourSets > kMaxColourSets) throw AssimpStops{};
        const std::uint32_t colours = ReadInt();
        // A colour is a vertex number and four floats: at least 10 bytes in text, 20 in 32-bit
        // binary.
        NeedRoom("MeshVertexColors", colours, "colours", IntSize() + 4 * FloatSize());
        if (colours != mesh.vertices) throw AssimpStops{};
        for (std::uint32_t c = 0; c < colours; ++c) {
            if (ReadInt() >= mesh.vertices) throw AssimpStops{};
            Vector(4);
            // Some exporters put one more separator after each colour.
            if (!binary_) {
                SkipSpace();
                if (At(p_) == ';' || At(p_) == ',') ++p_;
            }
        }
        ClosingBrace();
    }

    void MeshMaterialList(MeshTally& mesh) {
        Head();
        // The declared number is bounded and then dropped; mesh.materials counts the ones that
        // really follow. Though just an argument here, ReadInt moves the cursor on to the index
        // count.
        NeedRoom("MeshMaterialList", ReadInt(), "materials", 1);
        const std::uint32_t indices = ReadInt();
        NeedRoom("MeshMaterialList", indices, "face material indices", IntSize());
        // One index stands for every face.
        if (indices != mesh.faces && indices != 1) throw AssimpStops{};
        for (std::uint32_t i = 0; i < indices; ++i) ReadInt();
        // In "2;2;0,1;;" the last index takes the first of the closing semicolons and this takes
        // the second, if it follows at once; one after a blank comes through Objects as a ";"
        // token.
        if (!binary_ && p_ < end_ && At(p_) == ';') ++p_;
        mesh.faceMaterials += indices;
        // A single index on a mesh of 12 faces gives a sum of 1, raised here to 12, one entry for
        // each face. On a mesh without faces it stays 1, which Mesh refuses.
        if (mesh.faceMaterials < mesh.faces) mesh.faceMaterials = mesh.faces;
        Objects([&](const std::string& object) {
            if (object == "{") {
                Token();  // a material named by reference
                ClosingBrace();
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
        Head();
        TokenAsString();  // the bone's frame
        const std::uint32_t weights = ReadInt();
        // The vertex numbers all come first and the weights after them, but the room for both is
        // asked for at once: 4 bytes a weight in text.
        NeedRoom("SkinWeights", weights, "weights", IntSize() + FloatSize());
        for (std::uint32_t w = 0; w < weights; ++w) {
            // Assimp writes each weight into a per-vertex table at this number, unchecked.
            const std::uint32_t vertex = ReadInt();
            if (vertex >= mesh.vertices) {
                throw Refusal{"SkinWeights names vertex " + std::to_string(vertex) +
                              " but the mesh has " + std::to_string(mesh.vertices) + " vertices"};
            }
        }
        ReadFloats(weights);
        ReadFloats(16);  // the bone's offset matrix
        Semicolon();
        ClosingBrace();
    }

    void Material() {
        Head();
        // In "0.8;0.8;0.8;1;;" each component takes one semicolon and Vector's optional separator
        // takes the last; power has a single one and so is read as a plain float.
        Vector(4);  // diffuse colour
        ReadFloat();  // power
        Vector(3);  // specular colour
        Vector(3);  // emissive colour
        Objects([&](const std::string& object) {
            if (object != "TextureFilename" && object != "TextureFileName" &&
                object != "NormalmapFilename" && object != "NormalmapFileName") {
                return false;
            }
            Head();
            TokenAsString();
            ClosingBrace();
            return true;
        });
    }

    void AnimationSet() {
        Head();
        Objects([&](const std::string& object) {
            if (object != "Animation") return false;
            Animation();
            return true;
        });
    }

    void Animation() {
        Head();
        Objects([&](const std::string& object) {
            if (object == "AnimationKey") {
                AnimationKey();
            } else if (object == "{") {
                Token();  // the animated frame's name
                ClosingBrace();
            } else {
                return false;  // AnimationOptions among them
            }
            return true;
        });
    }

    void AnimationKey() {
        Head();
        const std::uint32_t type = ReadInt();
        const std::uint32_t keys = ReadInt();
        NeedRoom("AnimationKey", keys, "keys", 2 * IntSize());
        for (std::uint32_t k = 0; k < keys; ++k) {
            ReadInt();  // time
            const std::uint32_t values = ReadInt();
            switch (type) {
            case 0:  // rotation
                if (values != 4) throw AssimpStops{};
                // A rotation key can read "0;4;1;0;0;0;;,": time, count, four floats with a
                // separator each, then the extra semicolon and the comma that Separator takes.
                ReadFloats(4);
                Semicolon();
                break;
            case 1:  // scale
            case 2:  // position
                if (values != 3) throw AssimpStops{};
                Vector(3);
                break;
            case 3:
            case 4:  // matrix
                if (values != 16) throw AssimpStops{};
                ReadFloats(16);
                Semicolon();
                break;
            default:
                throw AssimpStops{};
            }
            Separator();
        }
        ClosingBrace();
    }

    // The objects inside one, up to its closing brace: each goes to `read`, which returns
    // false for one it does not know, skipped as Assimp skips it.
    template <typename Read>
    void Objects(Read read) {
        for (;;) {
            const std::string object = Token();
            if (object.empty()) throw AssimpStops{};
            if (object == "}") return;
            // `read` has to take its whole object, closing brace included, or what remains of it
            // would be misread as the next object.
            if (!read(object)) Unknown();
        }
    }

    // Skips an object Assimp does not read: up to its opening brace, then to the matching
    // closing one.
    void Unknown() {
        for (;;) {
            const std::string t = Token();
            if (t.empty()) throw AssimpStops{};
            if (t == "{") break;
        }
        // Depth is a counter and not a recursion, so deep nesting in a skipped object costs no
        // stack. The brace found above is the first level: "{ a { b } }" goes 1, 2, 1, 0.
        for (std::uint64_t open = 1; open > 0;) {
            const std::string t = Token();
            if (t.empty()) throw AssimpStops{};
            if (t == "{") ++open;
            if (t == "}") --open;
        }
    }

    // An object's optional name and its opening brace.
    void Head() {
        if (Token() != "{" && Token() != "{") throw AssimpStops{};
    }

    // ---- the bound every count must keep ----

    std::uint64_t IntSize() const { return binary_ ? 4 : 2; }
    std::uint64_t FloatSize() const { return binary_ ? floatSize_ : 2; }

    // `bytesEach` is 64 bits wide, so the product cannot wrap: the largest count, 4294967295,
    // times the largest size asked for, 36 bytes for a colour with 64-bit floats, stays far below
    // 2^64. A count of 0 passes even at the end of the file.
    void NeedRoom(const std::string& block, std::uint32_t count, const char* what,
                  std::uint64_t bytesEach) const {
        const std::uint64_t left = p_ < end_ ? end_ - p_ : 0;
        if (count * bytesEach <= left) return;
        throw Refusal{block + " declares " + std::to_string(count) + " " + what + " but the " +
                      (unpacked_ ? "unpacked " : "") + "file holds " + std::to_string(end_) +
                      " bytes, " + std::to_string(left) + " of them after the count"};
    }

    // ---- reading, the way Assimp's parser reads ----

    char At(std::size_t at) const { return at < data_.size() ? data_[at] : '\0'; }

    bool Follows(const char* text, bool ignoreCase = false) const {
        for (std::size_t i = 0; text[i] != 0; ++i) {
            const char c = At(p_ + i);
            if (ignoreCase ? Lower(c) != text[i] : c != text[i]) return false;
        }
        return true;
    }

    // No bounds test: callers make sure that Left() is at least 2. The lowest byte comes first, so
    // 0A 00 is code 0x0a, an opening brace.
    std::uint32_t Word() {
        const auto b = [this](std::size_t i) { return static_cast<unsigned char>(data_[p_ + i]); };
        const std::uint32_t w = b(0) | b(1) << 8;
        p_ += 2;
        return w;
    }

    std::uint32_t DoubleWord() {
        const auto b = [this](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(data_[p_ + i]));
        };
        const std::uint32_t d = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
        p_ += 4;
        return d;
    }

    std::size_t Left() const { return p_ < end_ ? end_ - p_ : 0; }

    void UntilEndOfLine() {
        while (p_ < end_) {
            const char c = data_[p_++];
            if (c == '\n' || c == '\r') return;
        }
    }

    void SkipSpace() {
        for (;;) {
            while (p_ < end_ && IsSpace(data_[p_])) ++p_;
            if (p_ >= end_) return;
            if ((data_[p_] == '/' && At(p_ + 1) == '/') || data_[p_] == '#') {
                UntilEndOfLine();
            } else {
                return;
            }
        }
    }

    std::string Token() { return binary_ ? BinaryToken() : TextToken(); }

    std::string TextToken() {
        std::string token;
        SkipSpace();
        while (p_ < end_ && !IsSpace(data_[p_])) {
            const char c = data_[p_];
            if (c == ';' || c == '}' || c == '{' || c == ',') {
                if (token.empty()) {
                    token = c;
                    ++p_;
                }
                break;
            }
            token += c;
            ++p_;
        }
        return token;
    }

    [[noreturn]] void PastTheEnd(std::size_t tokenAt) const {
        throw Refusal{"the binary token at byte " + std::to_string(tokenAt) +
                      " runs past the end of the " + (unpacked_ ? "unpacked " : "") + "file"};
    }

    // Assimp hands back names and strings and passes over the other binary tokens; those
    // whose length would carry it past the end of the file are refused.
    std::string BinaryToken() {
        if (Left() < 2) return {};
        const std::size_t tokenAt = p_;
        const std::uint32_t token = Word();
        switch (token) {
        case 1: {  // name
            if (Left() < 4) return {};
            const std::uint32_t length = DoubleWord();
            // A length of 0x80000000 or more counts as negative; like one longer than what is
            // left, it gives an empty token, which callers take as the end or as a stop.
            if (static_cast<std::int32_t>(length) < 0 || Left() < length) return {};
            std::string name = data_.substr(p_, length);
            p_ += length;
            return name;
        }
        case 2: {  // string, and the separator token after it
            if (Left() < 4) return {};
            const std::uint32_t length = DoubleWord();
            if (static_cast<std::int32_t>(length) >= 0 && Left() < length) return {};
            // Two more bytes are needed for the separator token behind the text: a length of 10
            // with 10 or 11 bytes left is refused here, while 9 bytes left gave an empty token
            // above.
            if (static_cast<std::int32_t>(length) < 0 || Left() < std::uint64_t{length} + 2) {
                PastTheEnd(tokenAt);
            }
            std::string text = data_.substr(p_, length);
            p_ += length + 2;
            return text;
        }
        case 3:  // integer
            if (Left() < 4) PastTheEnd(tokenAt);
            p_ += 4;
            return "<integer>";
        case 5:  // UUID
            if (Left() < 16) PastTheEnd(tokenAt);
            p_ += 16;
            return "<guid>";
        case 6:
        case 7: {  // integer list, float list
            const bool floats = token == 7;
            if (Left() < 4) return {};
            // The product is formed in 64 bits: 0x20000000 floats of 8 bytes are 4 GiB, which 32
            // bits would turn into 0.
            const std::uint64_t bytes = std::uint64_t{DoubleWord()} * (floats ? floatSize_ : 4);
            if (Left() < bytes) PastTheEnd(tokenAt);
            p_ += bytes;
            return floats ? "<flt_list>" : "<int_list>";
        }
        case 0x0a: return "{";
        case 0x0b: return "}";
        case 0x0c: return "(";
        case 0x0d: return ")";
        case 0x0e: return "[";
        case 0x0f: return "]";
        case 0x10: return "<";
        case 0x11: return ">";
        case 0x12: return ".";
        case 0x13: return ",";
        case 0x14: return ";";
        case 0x1f: return "template";
        case 0x28: return "WORD";
        case 0x29: return "DWORD";
        case 0x2a: return "FLOAT";
        case 0x2b: return "DOUBLE";
        case 0x2c: return "CHAR";
        case 0x2d: return "UCHAR";
        case 0x2e: return "SWORD";
        case 0x2f: return "SDWORD";
        case 0x30: return "void";
        case 0x31: return "string";
        case 0x32: return "unicode";
        case 0x33: return "cstring";
        case 0x34: return "array";
        default: return {};
        }
    }

    void TokenAsString() {
        if (binary_) {
            Token();
            return;
        }
        SkipSpace();
        if (p_ >= end_ || data_[p_] != '"') throw AssimpStops{};
        ++p_;
        while (p_ < end_ && data_[p_] != '"') ++p_;
        if (p_ + 1 >= end_ || At(p_ + 1) != ';') throw AssimpStops{};
        p_ += 2;
    }

    void Separator() {
        if (binary_) return;
        const std::string t = Token();
        if (t != "," && t != ";") throw AssimpStops{};
    }

    void TestForSeparator() {
        // Unlike Separator this accepts whatever follows without complaint, as the mark after a
        // face or vertex may be missing.
        if (binary_) return;
        SkipSpace();
        if (p_ < end_ && (data_[p_] == ';' || data_[p_] == ',')) ++p_;
    }

    void Semicolon() {
        if (!binary_ && Token() != ";") throw AssimpStops{};
    }

    void ClosingBrace() {
        if (Token() != "}") throw AssimpStops{};
    }

    // In binary, numbers come in lists whose length carries from one read to the next,
    // whatever kind of number the next read wants; a read at the end of the file gives 0.
    void StartBinaryNumber(std::uint32_t listToken) {
        if (numbersLeft_ == 0 && Left() >= 2) {
            // For ReadInt listToken is 6: the bytes 06 00 03 00 00 00 open a list of three, and
            // the two reads after this one go straight to their values. Any other code is taken to
            // bring a single number.
            const bool list = Word() == listToken;
            numbersLeft_ = list && Left() >= 4 ? DoubleWord() : 1;
        }
        --numbersLeft_;
    }

    std::uint32_t ReadInt() {
        if (binary_) {
            StartBinaryNumber(6);
            if (Left() >= 4) return DoubleWord();
            p_ = end_;
            return 0;
        }
        SkipSpace();
        const bool negative = At(p_) == '-';
        if (negative) ++p_;
        if (!IsDigit(At(p_))) throw AssimpStops{};
        std::uint32_t number = 0;
        while (p_ < end_ && IsDigit(data_[p_])) {
            // Too many digits wrap modulo 2^32, so "4294967297;" reads as 1, and the negation
            // below makes "-1;" 4294967295; the room and index checks see the wrapped value.
            number = number * 10 + static_cast<std::uint32_t>(data_[p_] - '0');
            ++p_;
        }
        Separator();
        return negative ? 0u - number : number;
    }

    void ReadFloat() {
        if (binary_) {
            StartBinaryNumber(7);
            if (Left() >= floatSize_) {
                p_ += floatSize_;
            } else {
                // A float cut off by the end of the data moves the cursor there, so that later
                // Token calls give an empty token.
                p_ = end_;
            }
            return;
        }
        SkipSpace();
        // Blender writes these for numbers it could not print.
        if (Follows("-1.#IND00") || Follows("1.#IND00")) {
            p_ += 9;
        } else if (Follows("1.#QNAN0")) {
            p_ += 8;
        } else {
            SkipReal();
        }
        Separator();
    }

    void ReadFloats(std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) ReadFloat();
    }

    // A vector or colour: its components, then a separator if one is there.
    void Vector(int components) {
        for (int i = 0; i < components; ++i) ReadFloat();
        TestForSeparator();
    }

    // Assimp's decimal reader: a comma serves as well as a point before the fraction, and a
    // run of digits too long for 64 bits is left where it is.
    void SkipDigits64(std::size_t* at) const {
        std::uint64_t value = 0;
        std::size_t c = *at;
        while (IsDigit(At(c))) {
            const std::uint64_t next = value * 10 + static_cast<std::uint64_t>(At(c) - '0');
            // Returns with *at unchanged, so SkipReal leaves the cursor on the digits and
            // ReadFloat's Separator, finding them instead of a comma or semicolon, stops the walk.
            if (next < value) return;
            value = next;
            ++c;
        }
        *at = c;
    }

    void SkipReal() {
        std::size_t c = p_;
        if (At(c) == '-' || At(c) == '+') ++c;
        p_ = c;
        if (Follows("nan", true)) {
            p_ += 3;
            return;
        }
        if (Follows("inf", true)) {
            p_ += 3;
            if (Follows("inity", true)) p_ += 5;
            return;
        }
        const auto pointThenDigit = [this](std::size_t at) {
            return (At(at) == '.' || At(at) == ',') && IsDigit(At(at + 1));
        };
        if (!IsDigit(At(c)) && !pointThenDigit(c)) throw AssimpStops{};
        if (At(c) != '.' && At(c) != ',') SkipDigits64(&c);
        // A comma is part of the number if a digit touches it: "0,5;" is one value, but "0, 5;" is
        // two.
        if (pointThenDigit(c)) {
            ++c;
            while (IsDigit(At(c))) ++c;
        } else if (At(c) == '.') {
            ++c;
        }
        if (At(c) == 'e' || At(c) == 'E') {
            ++c;
            if (At(c) == '-' || At(c) == '+') ++c;
            if (!IsDigit(At(c))) throw AssimpStops{};
            SkipDigits64(&c);
        }
        p_ = c;
    }

    std::string data_;
    std::size_t end_;  // where the file's own bytes end
    std::size_t p_;
    bool binary_;
    std::uint64_t floatSize_;
    bool unpacked_;
    // Numbers still unread in the current binary list; 0 makes the next read take a token first.
    // It carries over from one object to the next.
    std::uint32_t numbersLeft_ = 0;
};

}  // namespace

// False means a refusal with `*reason` filled in; true means just that no refusal applies, and
// covers files Assimp will reject itself. `reason` must not be null, as it is written without a
// test.
bool CheckXFileCounts(std::string_view file, std::string* reason) {
    // Assimp refuses short files and unknown encodings itself.
    if (file.size() < kHeaderSize || file.substr(0, 4) != "xof ") return true;
    const std::string_view format = file.substr(8, 4);
    const bool binary = format == "bin " || format == "bzip";
    const bool compressed = format == "tzip" || format == "bzip";
    if (!binary && !compressed && format != "txt ") return true;
    unsigned floatBits = 0;
    for (std::size_t i = 12; i < 16; ++i) {
        // The width is written as four decimal digits, so "0032" gives 32 and floats of 4 bytes.
        floatBits = floatBits * 10 + static_cast<unsigned>(file[i] - '0');
    }
    if (floatBits != 32 && floatBits != 64) return true;

    std::string unpacked;
    if (compressed && !UnpackMsZip(file, &unpacked, reason)) return false;
    // An unpacked body starts right at its first object, so the walk begins at 0 there and behind
    // the header otherwise.
    Walker walker(compressed ? std::string_view(unpacked) : file, compressed ? 0 : kHeaderSize,
                  binary, floatBits / 8, compressed);
    try {
        walker.File();
    } catch (const AssimpStops&) {
    } catch (const Refusal& refusal) {
        *reason = refusal.reason;
        return false;
    }
    return true;
}

}  // namespace graphics::xfile
