// The count check in front of Assimp: small hostile files in text, binary and compressed form
// whose counts, vertex numbers, tokens or nesting would have Assimp allocate gigabytes or
// reach outside its buffers are refused with the file and the reason; ordinary files of each
// form still load.
#include "Game/Graphics/XFile/XFileCountGuard.h"
#include "Game/Graphics/XFile/XFileMsZip.h"
#include "Game/Graphics/XFile/XFileReader.h"

#include "testing/TempDir.h"
#include "Game/Graphics/tests/XFileFixtures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Game::Graphics::XFile::Model;
using Game::Graphics::XFile::ReadXFileModel;

// Writes binary .x tokens.
class BinaryX {
public:
    // The header goes in unchecked and is 16 bytes by default, so the first token starts at byte
    // 16. An empty header gives a bare token body, ready for Compress to put under its own header.
    explicit BinaryX(const char* header = "xof 0303bin 0032") : bytes_(header) {}
    BinaryX& Name(const std::string& name) {
        Word(1);
        DoubleWord(static_cast<std::uint32_t>(name.size()));
        bytes_ += name;
        return *this;
    }
    BinaryX& Open() { return Word(0x0a); }
    BinaryX& Close() { return Word(0x0b); }
    // Writes the list's true length as its count. The cases with a list or string running past the
    // end therefore write the token and a false length by hand with Word and DoubleWord.
    BinaryX& Ints(std::initializer_list<std::uint32_t> values) {
        Word(6);
        DoubleWord(static_cast<std::uint32_t>(values.size()));
        for (std::uint32_t v : values) DoubleWord(v);
        return *this;
    }
    // Copies each float's bits into an integer, so the file gets the 32-bit pattern and not a
    // converted number. 64-bit lists cannot go through here; the test for them writes its own
    // token and halves.
    BinaryX& Floats(std::initializer_list<float> values) {
        Word(7);
        DoubleWord(static_cast<std::uint32_t>(values.size()));
        for (float v : values) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            DoubleWord(bits);
        }
        return *this;
    }
    BinaryX& String(const std::string& text) {
        Word(2);
        DoubleWord(static_cast<std::uint32_t>(text.size()));
        bytes_ += text;
        return Word(0x14);
    }
    // Puts the low byte first whatever the machine's own byte order, and drops anything above 16
    // bits.
    BinaryX& Word(std::uint32_t w) {
        bytes_ += static_cast<char>(w & 0xff);
        bytes_ += static_cast<char>(w >> 8 & 0xff);
        return *this;
    }
    // The low half goes first, so 0x40000001 becomes the bytes 01 00 00 40.
    BinaryX& DoubleWord(std::uint32_t d) {
        Word(d & 0xffff);
        return Word(d >> 16);
    }
    // An object holding one list of integers.
    BinaryX& Block(const std::string& name, std::initializer_list<std::uint32_t> values) {
        return Name(name).Open().Ints(values).Close();
    }
    // A one-triangle mesh's head: its vertices and its face.
    BinaryX& Triangle(std::initializer_list<std::uint32_t> face = {1, 3, 0, 1, 2}) {
        // Leaves the mesh open so that callers can add blocks inside it; they must call Close for
        // a whole file. The default face list reads as one face, then its 3 corners, then vertices
        // 0, 1 and 2, while {1, 4000000000} stops right after a false corner count.
        return Name("Mesh")
            .Name("T")
            .Open()
            .Ints({3})
            .Floats({0, 0, 0, 1, 0, 0, 0, 1, 0})
            .Ints(face);
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// A compressed .x file: `header` ("xof 0303tzip0032" or "...bzip...") and `body` packed in
// MSZIP blocks, each a raw deflate stream with the block before it as its dictionary.
std::string Compress(const std::string& header, const std::string& body) {
    // The layout after the 16-byte header is four bytes of total size, then for each block its
    // unpacked size, its packed size, the CK mark and the deflate data. The first packed size thus
    // stands at 16 + 4 + 2 = 22, the byte the refusal messages name.
    std::string out = header;
    const auto word = [&out](std::size_t w) {
        out += static_cast<char>(w & 0xff);
        out += static_cast<char>(w >> 8 & 0xff);
    };
    // The total counts the 16-byte header as well as the body, and is written as two 16-bit
    // halves, low half first.
    word((body.size() + 16) & 0xffff);
    word((body.size() + 16) >> 16);
    std::string previous;
    // Each block holds at most 32768 bytes of the body, which is also how far back deflate can
    // reach, so one previous block is all the dictionary that is needed. An empty body gives no
    // blocks at all.
    for (std::size_t at = 0; at < body.size(); at += 32768) {
        const std::string block = body.substr(at, 32768);
        z_stream z{};
        // Negative window bits ask zlib for a raw stream without its header and checksum. The
        // zeroed z_stream matters too, since zlib reads the allocator fields here and takes null
        // as its own default.
        EXPECT_EQ(
            deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY),
            Z_OK);
        // The dictionary has to be set after the init and before the first deflate call. The
        // unpacker must supply the same previous block, or the back references into it cannot be
        // resolved.
        if (!previous.empty()) {
            deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(previous.data()),
                                 static_cast<uInt>(previous.size()));
        }
        // deflateBound depends on the settings made by the init, so it comes after it. A buffer of
        // that size lets the single Z_FINISH call below end the stream.
        std::vector<unsigned char> packed(deflateBound(&z, static_cast<uLong>(block.size())));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
        z.avail_in = static_cast<uInt>(block.size());
        z.next_out = packed.data();
        z.avail_out = static_cast<uInt>(packed.size());
        EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
        const std::size_t size = packed.size() - z.avail_out;
        deflateEnd(&z);
        word(block.size());
        // The packed size includes the two bytes of the CK mark, hence the + 2.
        word(size + 2);
        out += "CK";
        out.append(reinterpret_cast<const char*>(packed.data()), size);
        previous = block;
    }
    return out;
}

// Ends inside the open mesh block on purpose: TextTriangle adds the child blocks there and then
// the closing brace.
const std::string kTriangle = "Mesh T {\n 3;\n 0;0;0;,\n 1;0;0;,\n 0;1;0;;\n 1;\n 3;0,1,2;;\n";

std::string TextTriangle(const std::string& inside) {
    return "xof 0303txt 0032\n" + kTriangle + inside + "}\n";
}

// The sixteen values of the offset matrix that ends a SkinWeights block. With a complete matrix in
// place, only the weight count or the vertex number is wrong in those cases.
const std::string kIdentity = "1.0;0.0;0.0;0.0;0.0;1.0;0.0;0.0;0.0;0.0;1.0;0.0;0.0;0.0;0.0;1.0;;";

class XFileCountGuard : public ::testing::Test {
protected:
    // Every call uses the same path, so a returned path stands for the latest bytes only. Read
    // each file before writing the next.
    std::filesystem::path Write(const std::string& bytes) {
        const auto file = dir_ / "hostile.x";
        Testing::WriteBytes(file, bytes);
        return file;
    }
    Testing::TempDir dir_;
};

TEST_F(XFileCountGuard, HostileCountsAreRefusedWithTheFileAndTheBlock) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // the start of the reason
    };
    // The braces balance, so the depth is the only thing wrong: 600 levels against the limit of
    // 512.
    const std::string frames = [] {
        std::string x = "xof 0303txt 0032\n";
        for (int i = 0; i < 600; ++i) x += "Frame{";
        return x + std::string(600, '}');
    }();
    // Each block is a packed size of 0 and a CK mark. With no data between them, the mark lies
    // where the next block's unpacked size would be, so the four bytes repeat as a chain. The
    // refusal counts 32786 bytes for a block: 600 * 32786 = 19671600. The explicit length 4 keeps
    // the leading zero bytes.
    const std::string manyBlocks = [] {
        std::string x = "xof 0303tzip0032" + std::string(6, '\0');
        for (int i = 0; i < 600; ++i) x += std::string("\0\0CK", 4);
        return x;
    }();
    const std::string box = Game::Graphics::Tests::BoxXFile("");
    // Drops the text header line, because Compress supplies the header for the packed form.
    const std::string packedBox = Compress("xof 0302tzip0064", box.substr(box.find('\n') + 1));
    // 4000000000 fits an unsigned 32-bit number but not a signed one. The byte figures in the
    // reasons are exact, so editing a case's text means counting again: the first file is 65 bytes
    // long and its count with the semicolon ends at byte 38, leaving 27. For compressed files the
    // total is that of the unpacked body without the header, such as 55. Literals with zero bytes
    // carry their length, and are split before CK because C would otherwise be read as part of the
    // hex escape.
    const Case cases[] = {
        {"text, huge vertex count",
         "xof 0303txt 0032\nMesh M {\n 4000000000;\n 0;0;0;;\n 1;\n 3;0,0,0;;\n}\n",
         "Mesh declares 4000000000 vertices but the file holds 65 bytes, 27 of them after the "
         "count"},
        {"text, huge face count",
         "xof 0303txt 0032\nMesh M {\n 3;\n 0;0;0;,\n 1;0;0;,\n 0;1;0;;\n 4000000000;\n "
         "3;0,1,2;;\n}\n",
         "Mesh declares 4000000000 faces but the file holds 83 bytes, 14 of them after the count"},
        {"text, huge normals count",
         TextTriangle(" MeshNormals { 4000000000; 0;0;1;; 1; 3;0,0,0;; }\n"),
         "MeshNormals declares 4000000000 normals"},
        {"text, huge material list count",
         TextTriangle(" MeshMaterialList { 1; 4000000000; 0;; {M} }\n"),
         "MeshMaterialList declares 4000000000 face material indices"},
        {"text, huge material count",
         TextTriangle(" MeshMaterialList { 4000000000; 1; 0;; {M} }\n"),
         "MeshMaterialList declares 4000000000 materials"},
        {"text, huge texture-coords count",
         TextTriangle(" MeshTextureCoords { 4000000000; 0;0;, 1;0;, 0;1;; }\n"),
         "MeshTextureCoords declares 4000000000 texture coordinates"},
        {"text, huge vertex colours count",
         TextTriangle(" MeshVertexColors { 4000000000; 0;1;1;1;1;;; }\n"),
         "MeshVertexColors declares 4000000000 colours"},
        {"text, huge skin weights count",
         TextTriangle(" SkinWeights { \"Bone\"; 4000000000; 0; 1.0; " + kIdentity + " }\n"),
         "SkinWeights declares 4000000000 weights"},
        {"text, huge animation key count",
         "xof 0303txt 0032\nAnimationSet { Animation { AnimationKey { 2; 4000000000; 0;3;0;0;0;;; "
         "} } }\n",
         "AnimationKey declares 4000000000 keys"},
        {"text, a corner one past the vertices",
         "xof 0303txt 0032\nMesh M {\n 3;\n 0;0;0;,\n 1;0;0;,\n 0;1;0;;\n 1;\n 3;0,1,3;;\n}\n",
         "Mesh face 0 names vertex 3 but the mesh has 3 vertices"},
        {"text, a normal past the normals",
         TextTriangle(" MeshNormals { 1; 0;0;1;; 1; 3;0,0,5;; }\n"),
         "MeshNormals face 0 names normal 5 but the block has 1 normals"},
        {"text, a skin weight past the vertices",
         TextTriangle(" SkinWeights { \"Bone\"; 1; 9; 1.0; " + kIdentity + " }\n"),
         "SkinWeights names vertex 9 but the mesh has 3 vertices"},
        {"text, two material lists for one face",
         TextTriangle(" MeshMaterialList { 1; 1; 0;; {M} }\n MeshMaterialList { 1; 1; 0;; {M} }\n"),
         "MeshMaterialList gives 2 faces a material but the mesh has 1 faces"},
        {"text, a material list naming no material",
         TextTriangle(" MeshMaterialList { 0; 1; 0;; }\n"),
         "MeshMaterialList gives the faces materials but names no material"},
        {"text, frames 600 deep", frames, "frames nest deeper than 512 levels"},
        {"binary, huge vertex count",
         BinaryX().Name("Mesh").Open().Ints({4000000000u}).Floats({0, 0, 0}).Close().Bytes(),
         "Mesh declares 4000000000 vertices"},
        {"binary, huge face count",
         BinaryX()
             .Name("Mesh")
             .Open()
             .Ints({3})
             .Floats({0, 0, 0, 1, 0, 0, 0, 1, 0})
             .Ints({4000000000u})
             .Close()
             .Bytes(),
         "Mesh declares 4000000000 faces"},
        {"binary, huge corner count", BinaryX().Triangle({1, 4000000000u}).Close().Bytes(),
         "Mesh face 0 declares 4000000000 corners"},
        {"binary, huge normals count",
         BinaryX().Triangle().Block("MeshNormals", {4000000000u}).Close().Bytes(),
         "MeshNormals declares 4000000000 normals"},
        {"binary, huge material list count",
         BinaryX().Triangle().Block("MeshMaterialList", {1, 4000000000u, 0}).Close().Bytes(),
         "MeshMaterialList declares 4000000000 face material indices"},
        {"binary, huge texture-coords count",
         BinaryX().Triangle().Block("MeshTextureCoords", {4000000000u}).Close().Bytes(),
         "MeshTextureCoords declares 4000000000 texture coordinates"},
        {"binary, a string token past the end",
         BinaryX().Triangle().Name("SkinWeights").Open().Word(2).DoubleWord(0x80000000u).Bytes(),
         "the binary token at byte "},
        {"binary, an integer list past the end",
         BinaryX().Name("Frame").Open().Word(6).DoubleWord(0x40000001u).Bytes(),
         "the binary token at byte 29 runs past the end of the file"},
        {"compressed text, huge face count",
         Compress("xof 0303tzip0032",
                  "Mesh M {\n 3;\n 0;0;0;,\n 1;0;0;,\n 0;1;0;;\n 4000000000;\n}\n"),
         "Mesh declares 4000000000 faces but the unpacked file holds 55 bytes, 3 of them after the "
         "count"},
        {"compressed binary, huge vertex count",
         Compress("xof 0303bzip0032",
                  BinaryX("").Name("Mesh").Open().Ints({4000000000u}).Close().Bytes()),
         "Mesh declares 4000000000 vertices but the unpacked file holds"},
        // Found by the fuzzer: Assimp refuses these too, but leaks the zlib state it started.
        {"compressed, cut short", packedBox.substr(0, packedBox.size() - 40),
         "the compressed block at byte 22 runs past the end of the file"},
        {"compressed, damaged data",
         std::string("xof 0303tzip0032") + std::string(6, '\0') +
             std::string("\x08\x00"
                         "CK\xff\xff\xff\xff\xff\xff",
                         10),
         "the compressed block at byte 22 is damaged"},
        {"compressed, no CK mark",
         std::string("xof 0303tzip0032") + std::string(6, '\0') +
             std::string("\x02\x00"
                         "XX..",
                         6),
         "the compressed block at byte 22 lacks its CK mark"},
        {"compressed, 600 empty blocks", manyBlocks,
         "its 600 compressed blocks could unpack to 19671600 bytes, more than the 16777216"},
    };
    for (const Case& c : cases) {
        const auto file = Write(c.bytes);
        const Base::Result<Model> read = ReadXFileModel(file);
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.status().code, Base::StatusCode::BadValue) << c.name;
        const std::string& error = read.status().text;
        // rfind with position 0 can match only at the start, so this tests for a prefix. That lets
        // a case leave off the tail of a long reason, yet still demands the file's path in front.
        EXPECT_EQ(error.rfind(file.string() + ": " + c.reason, 0), 0u) << c.name << "\n" << error;
    }
}

TEST_F(XFileCountGuard, OrdinaryFilesOfEveryFormStillLoad) {
    // The box in text, and packed; a triangle in binary, 32- and 64-bit, and packed; and text
    // files with what an over-eager check took for huge counts: a template's UUID, floats
    // written as large whole numbers, comments.
    const std::string box = Game::Graphics::Tests::BoxXFile("");
    const std::string boxBody = box.substr(box.find('\n') + 1);
    const std::string binary = BinaryX().Triangle().Close().Bytes();
    BinaryX wide("xof 0303bin 0064");
    // The float token's count is 9 numbers, not 18 halves, because the header's 0064 sets the
    // width of a float. Integer lists stay 32-bit.
    wide.Name("Mesh").Open().Ints({3}).Word(7).DoubleWord(9);
    for (double v : {0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0}) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        // The low half goes first: 1.0 is 0x3FF0000000000000, so it is written as 0 and then
        // 0x3FF00000.
        wide.DoubleWord(static_cast<std::uint32_t>(bits))
            .DoubleWord(static_cast<std::uint32_t>(bits >> 32));
    }
    wide.Ints({1, 3, 0, 1, 2}).Close();
    // The real counts are 3 vertices and 1 face. The huge values are coordinates or stand in
    // comments of both kinds, and the template has the word Mesh and a brace before the mesh
    // proper, so a check that merely looks for a number after a name would trip here.
    const std::string large =
        "xof 0303txt 0032\n"
        "template Mesh {\n <3D82AB44-62DA-11cf-AB39-0020AF71E433>\n DWORD nVertices;\n"
        " array Vector vertices[nVertices];\n [...]\n}\n"
        "# 4000000000 faces, says nobody\n"
        "Mesh Big {\n 3; // 3000000000 vertices? no\n 4000000000;0;0;,\n 1;2147483648;0;,\n"
        " 0;1;3000000000.5;;\n 1;\n 3;0,1,2;;\n"
        " MeshMaterialList { 1; 1; 0;; Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; "
        "0.0;0.0;0.0;; } }\n"
        "}\n";
    const std::pair<const char*, std::string> cases[] = {
        {"text box", box},
        {"compressed text box", Compress("xof 0302tzip0064", boxBody)},
        {"binary triangle", binary},
        {"binary triangle, 64-bit floats", wide.Bytes()},
        {"compressed binary triangle", Compress("xof 0303bzip0032", binary.substr(16))},
        {"large whole numbers", large},
    };
    for (const auto& [name, bytes] : cases) {
        std::string reason;
        // Asking the check directly first shows whether a failure comes from it, with its reason,
        // or from the loading after it.
        EXPECT_TRUE(Game::Graphics::XFile::CheckXFileCounts(bytes, &reason))
            << name << ": " << reason;
        const Base::Result<Model> read = ReadXFileModel(Write(bytes));
        ASSERT_TRUE(read.ok()) << name << ": " << read.status().text;
        std::size_t faces = 0;
        // A model's faces are spread over its groups, and the box has two materials, so only the
        // sum can be compared with the file.
        for (const auto& group : read->groups) faces += group.faces.size();
        // The expected number hangs on the case's name: 6 faces if it contains "box", otherwise 1.
        // A new case has to be named to suit.
        EXPECT_EQ(faces, std::string(name).find("box") != std::string::npos ? 6u : 1u) << name;
    }
}

TEST_F(XFileCountGuard, TheReaderSaysWhyWithACodeAndAModelOnlyOnSuccess) {
    std::filesystem::create_directory(dir_ / "folder.x");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. A reader
    // that opened the file before looking at its type would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo((dir_ / "pipe.x").c_str(), 0666), 0);
    // The path is a link, but the expected reason speaks of a device, so the reader has to judge
    // what the link leads to.
    std::filesystem::create_symlink("/dev/null", dir_ / "device.x");
    Testing::WriteBytes(dir_ / "wavefront.x", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    Testing::WriteBytes(dir_ / "faceless.x", "xof 0302txt 0064\nMesh Nothing {\n 0;;\n 0;;\n}\n");
    // missing.x is deliberately never created. The empty reason for faceless.x checks only that
    // the message starts with the path, leaving the wording after it free.
    const struct {
        const char* name;
        Base::StatusCode code;
        const char* reason;
    } cases[] = {
        {"missing.x", Base::StatusCode::CannotOpen, "no such file"},
        {"folder.x", Base::StatusCode::CannotOpen, "is a folder, not a model file"},
        {"pipe.x", Base::StatusCode::CannotRead,
         "cannot be read: it is a named pipe, not a regular file"},
        {"device.x", Base::StatusCode::CannotRead,
         "cannot be read: it is a device, not a regular file"},
        {"wavefront.x", Base::StatusCode::BadValue, "not a DirectX .x file"},
        {"faceless.x", Base::StatusCode::BadValue, ""},
    };
    for (const auto& c : cases) {
        const auto file = dir_ / c.name;
        const Base::Result<Model> read = ReadXFileModel(file);
        ASSERT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.status().code, c.code)
            << c.name << ": " << Base::StatusCodeName(read.status().code);
        EXPECT_EQ(read.status().text.rfind(file.string() + ": " + c.reason, 0), 0u)
            << c.name << ": " << read.status().text;
    }
    // The success half: a mesh without any material list still comes out as one group. Its corners
    // are (0,0,0), (1,0,0) and (0,1,0), which makes the largest x and y both 1.
    const Base::Result<Model> triangle = ReadXFileModel(Write(TextTriangle("")));
    ASSERT_TRUE(triangle.ok()) << triangle.status().text;
    EXPECT_TRUE(triangle.status().ok());
    ASSERT_EQ(triangle->groups.size(), 1u);
    EXPECT_EQ(triangle->maximum.x, 1.0f);
    EXPECT_EQ(triangle->maximum.y, 1.0f);
}

TEST(XFileMsZip, BlocksUnpackToTheBodyAndABlockReachingPastTheFileIsRefused) {
    // Three blocks, the later ones leaning on the earlier as their dictionary.
    std::string body;
    // Stops at the first line that reaches 80000 bytes, which Compress cuts into 32768, 32768 and
    // the rest. The numbers repeat every 97 lines, about a kilobyte, so the start of a later block
    // finds matches in the block before it.
    for (int i = 0; body.size() < 80000; ++i) body += "vertex " + std::to_string(i % 97) + ";\n";
    const std::string packed = Compress("xof 0303tzip0032", body);
    std::string unpacked, reason;
    ASSERT_TRUE(Game::Graphics::XFile::UnpackMsZip(packed, &unpacked, &reason)) << reason;
    EXPECT_EQ(unpacked, body);

    // A stored block that promises five bytes and holds two: Assimp would hand zlib the
    // byte past its copy of the file to finish it.
    const std::string cut = std::string("xof 0303tzip0032") + std::string(6, '\0') +
                            std::string(
                                "\x09\x00"
                                "CK"
                                "\x01\x05\x00\xfa\xff"
                                "ab",
                                11);
    std::string unused;
    EXPECT_FALSE(Game::Graphics::XFile::UnpackMsZip(cut, &unused, &reason));
    EXPECT_EQ(reason, "the compressed block at byte 22 runs past the end of the file");
}

}  // namespace
