// Whole conversions, from an ASE file written in the exporter's layout to the model file.
#include "Compiler/tests/ConversionRun.h"
#include "testing/ExporterAse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace Compiler;

namespace {

using Compiler::Tests::Convert;
using Compiler::Tests::CrLfLines;
using Testing::TempDir;

// The search resumes behind the inserted text, so replacing "\n" by "\r\n" does not match its own
// result again. from must not be empty, since an empty string is found at every position.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::size_t LineCountOf(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Two triangles sharing the edge between vertices 1 and 2. Mesh and texture faces use the same
// numbers here, so this object alone would not show a mix-up of the two index lists; Sliver does.
Testing::ExporterAse::Object Square() {
    Testing::ExporterAse::Object o;
    o.name = "Square";
    o.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
    o.faces = {{0, 1, 2}, {1, 3, 2}};
    o.tvertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    o.tfaces = {{0, 1, 2}, {1, 3, 2}};
    o.materialRef = 0;
    return o;
}

// The mesh face runs 2, 1, 0 while the texture face runs 0, 1, 2, so each must be looked up in its
// own list. The coordinates also exercise number output: 12345678 becomes 1.234568E+07, while
// -0.0001 and 100.5 stay in plain notation.
Testing::ExporterAse::Object Sliver() {
    Testing::ExporterAse::Object o;
    o.name = "Sliver";
    o.vertices = {{-1.5f, 2.25f, 0.125f}, {12345678.0f, 0, -0.0001f}, {100.5f, -0.0001f, 0}};
    o.faces = {{2, 1, 0}};
    o.tvertices = {{0.5f, 0.25f, 0}, {0.75f, 1, 0}, {0, 0, 0}};
    o.tfaces = {{0, 1, 2}};
    o.materialRef = 1;
    return o;
}

std::string TwoObjects() {
    return Testing::ExporterAse::Write({{"C:\\maps\\wood.bmp"}, {"stone.bmp"}},
                                       {Square(), Sliver()});
}

// A triangle's line holds nine position values, then two texture values per corner, with a comma
// after the last one too. Square's face 1, 3, 2 gives 10,0,0 then 10,10,0 then 0,10,0, followed by
// 1,0 and 1,1 and 0,1; the third texture component is dropped.
const std::vector<std::string> kTwoObjectModel = {
    "HEADER: Brassvolt 3D MODEL {STATIC}",
    "TEX: wood.bmp",
    "0,0,0,10,0,0,0,10,0,0,0,1,0,0,1,",
    "10,0,0,10,10,0,0,10,0,1,0,1,1,0,1,",
    "TEX: stone.bmp",
    "100.5,-0.0001,0,1.234568E+07,0,-0.0001,-1.5,2.25,0.125,0.5,0.25,0.75,1,0,0,",
};

TEST(ConversionTest, TwoTexturedObjectsGiveTheirModelLineByLine) {
    TempDir dir;
    const std::string ase = TwoObjects();
    const auto run = Convert(dir, ase);
    ASSERT_TRUE(run.ok) << run.error.Description;
    EXPECT_EQ(CrLfLines(run.Model()), kTwoObjectModel);

    const std::vector<std::string> objectLog = {"   Information:",
                                                "     Vertices in Model: ",
                                                "     Triangles in Model: ",
                                                "   Progress:",
                                                "     Collecting Vertex Information",
                                                "     Compiling Face List",
                                                "     Collecting Texture Coordinates",
                                                "     Compiling Texture Coordinate Information",
                                                "     Object Compiled Successfully."};
    std::vector<std::string> expected = {
        "Retrieving ASE data from File {" + run.ase.string() + "}",
        "   Number of lines Read: " + std::to_string(LineCountOf(ase)),
        "Removing Unwanted Data from File....",
        "Dumping Data to file",
        "Collecting Information On Objects...",
        "Objects Found In File: 2"};
    const char* counts[2][2] = {{"4", "2"}, {"3", "1"}};
    for (int k = 0; k < 2; ++k) {
        expected.push_back("");
        expected.push_back("Processing Object " + std::to_string(k + 1) + " of 2");
        // line is a copy, so the counts are appended for this object only and objectLog stays
        // unchanged for the next one.
        for (std::string line : objectLog) {
            if (line == "     Vertices in Model: ") line += counts[k][0];
            if (line == "     Triangles in Model: ") line += counts[k][1];
            expected.push_back(line);
        }
    }
    // The elapsed time is compared literally, so the run has to report exactly 2048 ms; a time
    // that varied from run to run would break this line.
    for (const char* line :
         {"", "All Objects Compiled Successfully", "   Total Number of Vertices in Model: 7",
          "   Total Number of Triangles in Model: 3", "", "Textures Found: 2", "     wood.bmp",
          "     stone.bmp", "", "Compiling and Saving...", "   Saving Object 1",
          "   Saving Object 2", "", "Model Compiled Successfully in  2.048s"})
        expected.push_back(line);
    EXPECT_EQ(run.log, expected);

    // The intermediate form keeps what the collecting needs, in file order.
    const auto dumped = CrLfLines(run.Intermediate());
    const std::vector<std::string> wanted = {"TEXTURE 0 {",
                                             "wood.bmp",
                                             "TEXTURE 1 {",
                                             "stone.bmp",
                                             "GEOMOBJECT {",
                                             "MESH_NUMVERTEX 4",
                                             "MESH_NUMFACES 2",
                                             "VERTEX    0,0.0000,0.0000,0.0000",
                                             "VERTEX    3,10.0000,10.0000,0.0000",
                                             "FACE,0,0,1,2",
                                             "FACE,1,1,3,2",
                                             "MESH_NUMTVERTEX 4",
                                             "TCOORD 1,1.0000,0.0000,0.0000",
                                             "TFACE 1,1,3,2",
                                             "OBJECT_TEXTURE= 0",
                                             "GEOMOBJECT {",
                                             "OBJECT_TEXTURE= 1"};
    // The search resumes at the line just found, not behind it, so two equal neighbours in wanted
    // would both match one line. The second "GEOMOBJECT {" is a real check because the entries
    // between have already moved from past the first.
    auto from = dumped.begin();
    for (const std::string& line : wanted) {
        from = std::find(from, dumped.end(), line);
        ASSERT_NE(from, dumped.end()) << "missing or out of order: " << line;
    }
    EXPECT_EQ(std::count(dumped.begin(), dumped.end(), std::string()), 0);
}

// Finding no objects counts as success: the model is then the header line alone.
TEST(ConversionTest, HeaderAndCommentOnlyFindNoObjects) {
    TempDir dir;
    const auto run =
        Convert(dir, "*3DSMAX_ASCIIEXPORT\t200\r\n*COMMENT \"AsciiExport Version  2,00\"\r\n");
    ASSERT_TRUE(run.ok) << run.error.Description;
    EXPECT_NE(std::find(run.log.begin(), run.log.end(), "Objects Found In File: 0"), run.log.end());
    EXPECT_EQ(run.Model(), "HEADER: Brassvolt 3D MODEL {STATIC}\r\n");
    EXPECT_EQ(run.Intermediate(), "");
}

// A default object has no triangles, so it adds just its texture line, and the conversion goes on
// with the next object.
TEST(ConversionTest, ObjectWithoutTrianglesWritesOnlyItsTextureLine) {
    TempDir dir;
    Testing::ExporterAse::Object empty;
    empty.materialRef = 0;
    const auto run =
        Convert(dir, Testing::ExporterAse::Write({{"C:\\maps\\wood.bmp"}}, {empty, Sliver()}));
    ASSERT_TRUE(run.ok) << run.error.Description;
    const auto model = CrLfLines(run.Model());
    ASSERT_EQ(model.size(), 4u);
    EXPECT_EQ(model[1], "TEX: wood.bmp");
    EXPECT_EQ(model[2], "TEX: ");  // material 1 does not exist: no texture
    EXPECT_NE(std::find(run.log.begin(), run.log.end(), "   Object 2 has no texture"),
              run.log.end());
}

// There are two ways to have no texture: an object that refers to no material, and one whose
// material has an empty file name. Both must give a bare "TEX: " line and a log entry, not an
// error.
TEST(ConversionTest, ModelsWithoutTexturesStillConvert) {
    TempDir dir;
    auto noRef = Square();
    noRef.materialRef = -1;
    for (const auto& ase : {Testing::ExporterAse::Write({}, {noRef}),
                            Testing::ExporterAse::Write({{""}}, {Square()})}) {
        const auto run = Convert(dir, ase);
        ASSERT_TRUE(run.ok) << run.error.Description;
        const auto model = CrLfLines(run.Model());
        ASSERT_EQ(model.size(), 4u);
        EXPECT_EQ(model[1], "TEX: ");
        EXPECT_EQ(model[2], kTwoObjectModel[2]);
        EXPECT_NE(std::find(run.log.begin(), run.log.end(), "   Object 1 has no texture"),
                  run.log.end());
    }
}

TEST(ConversionTest, AnyLineEndAndUtf16GiveTheSameModel) {
    const std::string ase = TwoObjects();
    std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
    // Pairing each char with a zero byte gives the right UTF-16 only while the fixture is plain
    // ASCII. The mark in front tells the byte order: FF FE puts the low byte first, FE FF the high
    // byte.
    for (char c : Replace(ase, "\n", "\r\n")) {
        utf16le += c;
        utf16le += '\0';
        utf16be += '\0';
        utf16be += c;
    }
    for (const std::string& text : {ase, Replace(ase, "\n", "\r\n"), Replace(ase, "\n", "\r"),
                                    utf16le, utf16be, "\xEF\xBB\xBF" + ase}) {
        // A new directory for each encoding keeps the model of one round from passing for that of
        // the next.
        TempDir dir;
        const auto run = Convert(dir, text);
        ASSERT_TRUE(run.ok) << run.error.Description;
        EXPECT_EQ(CrLfLines(run.Model()), kTwoObjectModel);
    }
}

TEST(ConversionTest, NumbersSeparatedBySpacesConvertLikeTabs) {
    TempDir dir;
    std::string ase = TwoObjects();
    // The blank ending each keyword keeps longer ones, such as "*MESH_TVERTLIST" and
    // "*MESH_TFACELIST", from matching.
    for (const char* keyword : {"*MESH_VERTEX ", "*MESH_TVERT ", "*MESH_TFACE "}) {
        std::size_t at = 0;
        while ((at = ase.find(keyword, at)) != std::string::npos) {
            const std::size_t end = ase.find('\n', at);
            for (std::size_t i = at; i < end; ++i)
                if (ase[i] == '\t') ase.replace(i, 1, "  ");
            at = ase.find('\n', at);
        }
    }
    // Guards the test itself: if the exporter's layout changed and no tab was replaced here, the
    // conversion would succeed without having met numbers separated by blanks.
    ASSERT_EQ(ase.find("*MESH_VERTEX    0\t"), std::string::npos);
    const auto run = Convert(dir, ase);
    ASSERT_TRUE(run.ok) << run.error.Description;
    EXPECT_EQ(CrLfLines(run.Model()), kTwoObjectModel);
}

// Numbers grow from four digits to five here, which is where the padding blanks between a label
// and its number can run out, as in "A:10000".
TEST(ConversionTest, ObjectOfMoreThanTenThousandVerticesKeepsItsTriangles) {
    TempDir dir;
    Testing::ExporterAse::Object strip;
    constexpr int kVertices = 10050;
    for (int i = 0; i < kVertices; ++i) strip.vertices.push_back({float(i), 1, 2});
    for (int i = 0; i + 2 < kVertices; ++i) strip.faces.push_back({i, i + 1, i + 2});
    strip.normals = false;
    const auto run = Convert(dir, Testing::ExporterAse::Write({}, {strip}));
    ASSERT_TRUE(run.ok) << run.error.Description;
    const auto model = CrLfLines(run.Model());
    ASSERT_EQ(model.size(), 2u + strip.faces.size());
    // Face 9997 is the last with four-digit vertices throughout, 9998 the first to name vertex
    // 10000, 10000 the first whose own number has five digits, and 10047 the last of the 10048
    // faces.
    for (int face : {0, 9997, 9998, 9999, 10000, kVertices - 3}) {
        const std::string a = std::to_string(face), b = std::to_string(face + 1),
                          c = std::to_string(face + 2);
        // The offset 2 skips the header and the texture line. Without texture vertices, the six
        // texture values are written as zeros.
        EXPECT_EQ(model[2 + face], a + ",1,2," + b + ",1,2," + c + ",1,2,0,0,0,0,0,0,") << face;
    }
}

// A failed LOAD returns false and also reports through the log, so the complete log is compared:
// the line announcing the file, a blank one, then the error block.
TEST(ConversionTest, UnreadableFileLogsTheErrorReportAndWritesNothing) {
    TempDir dir;
    clsMeshpress converter;
    Compiler::Tests::LinesLog log;
    converter.LogBox = &log;
    converter.ExportTo = (dir / "out.dat").string();
    const std::string missing = (dir / "missing.ASE").string();
    EXPECT_FALSE(converter.LOAD(missing));
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Retrieving ASE data from File {" + missing + "}", "", "ERROR OCCURED",
                             "   Number:  53", "   Description:  File not found: " + missing}));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
    EXPECT_FALSE(std::filesystem::exists(missing + "_Intermediate.txt"));
}

TEST(ConversionTest, FilesThatCannotBeReadAreRefusedBeforeTheyAreHeld) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.ASE");
    Testing::WriteBytes(dir / "huge.ASE", "*3DSMAX_ASCIIEXPORT\t200\n");
    std::filesystem::resize_file(dir / "huge.ASE", 513u * 1024 * 1024);  // sparse
    // These are 34603008 line ends, above the limit of 33554432, while the file stays far below
    // 512 MiB, so the size limit cannot be what refuses it.
    Testing::WriteBytes(dir / "breaks.ASE", std::string(33u * 1024 * 1024, '\r'));
    // Files that are no ASE text: no keyword line at all, or a NUL anywhere.
    Testing::WriteBytes(dir / "empty.ASE", "");
    Testing::WriteBytes(dir / "prose.ASE", "a model\r\n\tnot * one\r\n 3*4\n\n");
    const char png[] =
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0";  // its first bytes
    // The bytes contain NULs, so the length is passed; a string made from the pointer alone would
    // stop at the first one. The minus one drops the literal's own terminator. No keyword line is
    // present either, so the expected reason shows that the NUL takes precedence.
    Testing::WriteBytes(dir / "picture.ASE", std::string(png, sizeof png - 1));
    std::string withNul = TwoObjects();
    withNul.insert(withNul.find("*MESH_NUMFACES") + 5, 1, '\0');
    Testing::WriteBytes(dir / "nul.ASE", withNul);
    std::string utf16Nul = "\xFF\xFE";
    const char nulLine[] = "*GEOMOBJECT {\0\r\n";
    // Each character becomes a two-byte unit, so the NUL in the line becomes a unit of two zero
    // bytes. That must be told apart from the single zero byte which every ordinary character has
    // in this encoding.
    for (const char c : std::string(nulLine, sizeof nulLine - 1)) utf16Nul += std::string{c, '\0'};
    Testing::WriteBytes(dir / "utf16nul.ASE", utf16Nul);
    // Several causes share a number, such as 321 for a missing keyword and for a NUL, so the
    // reason text is needed to tell them apart. /dev/zero never ends, so it has to be refused by
    // its kind and not by reading it through.
    const struct {
        std::string path;
        int number;
        const char* reason;
    } cases[] = {
        {(dir / "missing.ASE").string(), 53, "File not found: "},
        {(dir / "folder.ASE").string(), 75, "is a folder"},
        {"/dev/zero", 75, "is not a plain file"},
        {(dir / "huge.ASE").string(), 7, "larger than 512 MiB"},
        {(dir / "breaks.ASE").string(), 7, "more than 33554432 lines"},
        {(dir / "empty.ASE").string(), 321, "holds no ASE keyword (no line starts with \"*\")"},
        {(dir / "prose.ASE").string(), 321, "holds no ASE keyword"},
        {(dir / "picture.ASE").string(), 321, "holds a NUL character, which no ASE text has"},
        {(dir / "nul.ASE").string(), 321, "holds a NUL character"},
        {(dir / "utf16nul.ASE").string(), 321, "holds a NUL character"}};
    for (const auto& c : cases) {
        clsMeshpress converter;
        converter.ExportTo = (dir / "out.dat").string();
        EXPECT_FALSE(converter.LOAD(c.path)) << c.path;
        EXPECT_EQ(converter.LastError().Number, c.number) << c.path;
        EXPECT_NE(converter.LastError().Description.find(c.path), std::string::npos);
        EXPECT_NE(converter.LastError().Description.find(c.reason), std::string::npos)
            << converter.LastError().Description;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
        EXPECT_FALSE(std::filesystem::exists(c.path + "_Intermediate.txt")) << c.path;
    }
}

// A line is a keyword line when "*" is its first character after blanks or tabs, and one such line
// is enough. The third text ends its lines with CR alone, so "x" is a line of its own and does not
// hide the keyword behind it.
TEST(ConversionTest, OneKeywordLineAfterBlanksMakesAnAseFile) {
    TempDir dir;
    for (const char* text :
         {" \t *COMMENT \"a\"\n", "\n\n*3DSMAX_ASCIIEXPORT\t200", "x\r  *SCENE {\r}\r"}) {
        const auto run = Convert(dir, text);
        EXPECT_TRUE(run.ok) << run.error.Description;
        EXPECT_EQ(run.Model(), "HEADER: Brassvolt 3D MODEL {STATIC}\r\n");
    }
}

// A CR directly followed by LF is one end; otherwise each counts singly. So "\n\r" gives 2, and
// "\r\r\r\n\n" gives 4: two lone CRs, one pair and one LF.
TEST(ConversionTest, EachLineEndCountsOnce) {
    const struct {
        std::string text;
        std::size_t ends;
    } cases[] = {{"", 0},     {"a", 0},  {"a\r\nb", 1},       {"a\nb\n", 2},     {"\r\r\n", 2},
                 {"\n\r", 2}, {"\r", 1}, {"\r\n\r\n\r\n", 3}, {"a\r\n\nb\r", 3}, {"\r\r\r\n\n", 4}};
    for (const auto& c : cases)
        EXPECT_EQ(CountLineEnds(c.text), c.ends) << testing::PrintToString(c.text);
    // A file of CR LF line ends has as many lines as one of LF line ends.
    std::string pairs;
    for (int i = 0; i < 1000; ++i) pairs += "\r\n";
    EXPECT_EQ(CountLineEnds(pairs), CountLineEnds(std::string(1000, '\n')));
}

// A file cut short, or missing lines of its texture lists, would give triangles without their
// texture coordinates: each is refused with the error report and no model.
// The file is read in pieces of a megabyte: line ends, a byte-order mark and a keyword line's
// blanks that fall across a piece's edge read as in a file read whole.
TEST(ConversionTest, LinesAcrossTheReadingPiecesAreTheLinesOfTheWholeFile) {
    // Has to equal the piece size ReadAseLines uses. With another size the comparisons could still
    // pass, but the chosen text would no longer lie across an edge.
    constexpr std::size_t kPiece = std::size_t(1) << 20;
    // The lines of text as a file read whole splits them (CR LF, LF or CR end a line).
    const auto wholeLines = [](const std::string& text) {
        // The list starts with an empty entry because AseLines is expected to keep one at index 0,
        // which makes an index equal to its line number.
        std::vector<std::string> lines{""};
        std::string line;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' || text[i] == '\n') {
                lines.push_back(line);
                line.clear();
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            } else {
                line += text[i];
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    };
    const struct {
        const char* name;
        std::string atEdge;  // what lies across the first piece's edge
        // For "a\r\nb" with 2, the CR is the last byte of the first piece and the LF the first
        // byte of the second; splitting each piece by itself would see two line ends there.
        std::size_t before;  // how many of its bytes lie before the edge
    } cases[] = {
        {"CrLfCut", "a\r\nb", 2},         {"CrAtEdgeThenText", "a\rb", 2},
        {"CrAtEdgeThenCr", "a\r\r\n", 2}, {"LfAtEdge", "a\nb", 2},
        {"LineAcross", "abcdef\n", 3},    {"KeywordAfterBlanksAcross", "\n  \t*MESH {\n}\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& start : {std::string(), std::string("\xEF\xBB\xBF")}) {
            // Filler lines up to the edge (counted after a byte-order mark, which goes).
            std::string text = start + "*3DSMAX_ASCIIEXPORT 200\n";
            // The length includes the three bytes of a byte-order mark, so the edge stays at
            // offset 1048576 of the file with or without one.
            const std::size_t edge = kPiece - c.before;
            while (text.size() < edge) {
                // The byte held back is for the LF, so the filler stops exactly at the edge: with
                // one byte left, it adds no x and just the LF.
                text += std::string(std::min<std::size_t>(60, edge - text.size() - 1), 'x');
                text += '\n';
            }
            ASSERT_EQ(text.size(), edge);
            // The closing CR is the file's last byte, so the reader must end that line although no
            // further byte shows whether a LF follows.
            text += c.atEdge + "*END\r";
            TempDir dir;
            Testing::WriteBytes(dir / "edge.ASE", text);
            AseLines lines;
            AseReadFailure failure;
            ASSERT_TRUE(ReadAseLines((dir / "edge.ASE").string(), lines, failure))
                << failure.description;
            const std::vector<std::string> expected = wholeLines(text.substr(start.size()));
            ASSERT_EQ(lines.size(), expected.size());
            for (std::size_t k = 0; k < lines.size(); ++k)
                ASSERT_EQ(std::string(lines[k]), expected[k]) << "line " << k;
        }
    }
    // The only keyword line starts in one piece with blanks and has its "*" in the next.
    TempDir dir;
    // The LFs fill all but two bytes of the first piece, the two blanks fill the rest, and "*"
    // becomes the first byte of the second. That the line has held only blanks so far must be
    // remembered across the edge.
    std::string text(kPiece - 2, '\n');
    text += "  *X\n";
    Testing::WriteBytes(dir / "late.ASE", text);
    AseLines lines;
    AseReadFailure failure;
    EXPECT_TRUE(ReadAseLines((dir / "late.ASE").string(), lines, failure)) << failure.description;
    text[kPiece - 3] = 'x';  // now "x  *X": no keyword line at all
    Testing::WriteBytes(dir / "late.ASE", text);
    EXPECT_FALSE(ReadAseLines((dir / "late.ASE").string(), lines, failure));
    EXPECT_EQ(failure.number, kInvalidFileFormat);
}

TEST(ConversionTest, CutFilesAndMissingTextureLinesAreRefused) {
    const std::string whole =
        Testing::ExporterAse::Write({{"\"grass.bmp\""}}, {Testing::ExporterAse::Grid(4, 3)});
    // The unedited file must convert, so that each refusal below is due to its edit.
    ASSERT_TRUE(Convert(TempDir(), whole).ok);
    // Keeps the text before the marker and, with linesMore, that many lines from the marker's own
    // on: 4 keeps the list's opening line and three more. EXPECT_NE is used because the ASSERT
    // macros need a function that returns void.
    const auto cutBefore = [&whole](const std::string& marker, int linesMore = 0) {
        std::size_t at = whole.find(marker);
        EXPECT_NE(at, std::string::npos) << marker;
        for (int k = 0; k < linesMore; ++k) at = whole.find('\n', at) + 1;
        return whole.substr(0, at);
    };
    // The file without the lines of its TCOORD or TFACE items 2 and 3, braces left whole.
    const auto without = [&whole](const std::string& keyword) {
        std::string text = whole;
        // The blank before and the tab behind the digit make the match exact, so items 12 or 20
        // are not taken for 2.
        for (const char* n : {" 2\t", " 3\t"}) {
            const std::size_t at = text.find(keyword + n);
            EXPECT_NE(at, std::string::npos) << keyword << n;
            const std::size_t lineStart = text.rfind('\n', at) + 1;
            text.erase(lineStart, text.find('\n', at) + 1 - lineStart);
        }
        return text;
    };
    // The file with a count two above the lines that follow it.
    const auto declaringMore = [&whole](const std::string& keyword) {
        std::string text = whole;
        const std::size_t at = text.find(keyword) + keyword.size();
        const std::size_t end = text.find('\n', at);
        text.replace(at, end - at, std::to_string(std::stoi(text.substr(at, end - at)) + 2));
        return text;
    };
    // A cut file is reported with an open block and the number of blocks left open. Removing
    // texture vertices 2 and 3 is reported through a face that needs one; a count raised by 2
    // leaves the faces satisfied, so it is the count itself that must be checked.
    const struct {
        const char* name;
        std::string text;
        int number;
        const char* reason;
    } cases[] = {
        {"InsideTheTextureFaceList", cutBefore("*MESH_TFACELIST {", 4), 62,
         "the block \"*GEOMOBJECT {\" is not closed by the end of the file (3 blocks are "
         "left open): the file looks cut short"},
        {"BeforeTheTextureVertexList", cutBefore("\t\t*MESH_TVERTLIST {"), 62,
         "is not closed by the end of the file (2 blocks are left open)"},
        {"LastBraceMissing", whole.substr(0, whole.rfind('}')), 62,
         "the block \"*GEOMOBJECT {\" is not closed"},
        {"FewerTextureFaces", without("*MESH_TFACE"), 9,
         "but no TFACE line gave texture face 2 (the file may be cut short)"},
        {"FewerTextureVertices", declaringMore("*MESH_NUMTVERTEX "), 9,
         "but no TCOORD line gave texture vertex "},
        {"TextureVertexOfAFaceMissing", without("*MESH_TVERT"), 9,
         "texture face 2 names texture vertex 2, which no TCOORD line of the object gave"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto run = Convert(dir, c.text);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.error.Number, c.number);
        EXPECT_NE(run.error.Description.find(c.reason), std::string::npos) << run.error.Description;
        EXPECT_FALSE(run.modelWritten());
        ASSERT_GE(run.log.size(), 3u);
        EXPECT_EQ(run.log[run.log.size() - 3], "ERROR OCCURED");
        // Not even an object's own success line may appear, so its texture lists must be checked
        // before it is logged as compiled.
        for (const std::string& line : run.log)
            EXPECT_EQ(line.find("Compiled Successfully"), std::string::npos) << line;
    }
}

TEST(ConversionTest, MoreThanAMillionObjectsAreRefused) {
    TempDir dir;
    std::string ase;
    // Each block closed, so that the file is whole and only the count is wrong.
    for (int i = 0; i <= 1000000; ++i) ase += "*GEOMOBJECT {\n}\n";
    const auto run = Convert(dir, ase);
    EXPECT_FALSE(run.ok);
    EXPECT_NE(run.error.Description.find("line 2000001: more than 1000000 objects"),
              std::string::npos)
        << run.error.Description;
    EXPECT_FALSE(run.modelWritten());
}

// Source and target are the same path, so writing the model would destroy the input. The load has
// to fail with every byte of the file unchanged.
TEST(ConversionTest, ModelNeverReplacesItsOwnAseFile) {
    TempDir dir;
    const std::string ase = TwoObjects();
    Testing::WriteBytes(dir / "ship.ASE", ase);
    clsMeshpress converter;
    converter.ExportTo = (dir / "ship.ASE").string();
    EXPECT_FALSE(converter.LOAD((dir / "ship.ASE").string()));
    EXPECT_EQ(Testing::ReadBytes(dir / "ship.ASE"), ase);
}

// The argument is in milliseconds. The fraction is padded to three digits, so 61005 gives 61.005,
// and seconds are not carried into minutes.
TEST(ConversionTest, FormatsElapsedTimeWithThreeDecimals) {
    EXPECT_EQ(clsMeshpress::FormatElapsed(2048), "2.048");
    EXPECT_EQ(clsMeshpress::FormatElapsed(0), "0.000");
    EXPECT_EQ(clsMeshpress::FormatElapsed(61005), "61.005");
}

// ---------------------------------------------------------------------------------------
// Broken geometry ends with the error report and no model file.

struct BrokenCase {
    const char* name;
    const char* from;  // a line of the two-object fixture ...
    const char* to;    // ... replaced by this
    // Part of the expected message; the file path and the word "line" are checked separately by
    // the test.
    const char* description;
};

class BrokenModelTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenModelTest, EndsWithTheErrorReport) {
    TempDir dir;
    const std::string ase = Replace(TwoObjects(), GetParam().from, GetParam().to);
    // Catches a row whose text no longer occurs in the fixture and would therefore break nothing.
    ASSERT_NE(ase, TwoObjects());
    // An older model is put where the run exports to, so a failed conversion has to leave the
    // previous file whole and not truncate or replace it.
    Testing::WriteBytes(dir / "model.dat", "an older model");
    const auto run = Convert(dir, ase);
    EXPECT_FALSE(run.ok);
    ASSERT_GE(run.log.size(), 4u);
    const std::size_t n = run.log.size();
    EXPECT_EQ(run.log[n - 4], "");
    EXPECT_EQ(run.log[n - 3], "ERROR OCCURED");
    EXPECT_EQ(run.log[n - 2], "   Number:  " + std::to_string(run.error.Number));
    EXPECT_EQ(run.log[n - 1], "   Description:  " + run.error.Description);
    EXPECT_NE(run.error.Description.find(run.ase.string() + " line "), std::string::npos)
        << run.error.Description;
    EXPECT_NE(run.error.Description.find(GetParam().description), std::string::npos)
        << run.error.Description;
    EXPECT_EQ(run.Model(), "an older model");
}

// In the first row vertex 2 is given twice and vertex 3 never; what gets reported is not the
// repeat but triangle 1, whose corners 1, 3, 2 still need vertex 3. Negative numbers share the "is
// beyond" wording with those that are too high. 1E12 does not fit 32 bits, and 1E39 exceeds the
// largest float, about 3.4E38. The names become test names, so they must consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenModelTest,
    ::testing::Values(
        BrokenCase{"FaceNamesVertexNeverRead", "*MESH_VERTEX    3\t", "*MESH_VERTEX    2\t",
                   "triangle 1 names vertex 3, which no VERTEX line"},
        BrokenCase{"TextureFaceForMissingTriangle", "*MESH_TFACE 1\t1", "*MESH_TFACE 7\t1",
                   "texture face 7 is for a triangle no FACE line"},
        BrokenCase{"TextureFaceNamesTexCoordNeverRead", "*MESH_TFACE 1\t1\t3",
                   "*MESH_TFACE 1\t1\t9", "names texture vertex 9"},
        BrokenCase{"MoreTrianglesDeclaredThanRead", "*MESH_NUMFACES 2", "*MESH_NUMFACES 3",
                   "declares 3 triangles, but no FACE line gave triangle 2"},
        BrokenCase{"VertexFarBeyondTheCount", "*MESH_VERTEX    3\t", "*MESH_VERTEX 2000000000\t",
                   "vertex 2000000000 is beyond the 4 vertices"},
        BrokenCase{"CountTheFileCannotHold", "*MESH_NUMVERTEX 4", "*MESH_NUMVERTEX 2000000000",
                   "declares 2000000000 vertices"},
        BrokenCase{"CountBeyondThirtyTwoBits", "*MESH_NUMFACES 2", "*MESH_NUMFACES 1E12",
                   "no 32-bit whole number"},
        BrokenCase{"NegativeVertex", "*MESH_VERTEX    3\t", "*MESH_VERTEX   -3\t",
                   "vertex -3 is beyond"},
        BrokenCase{"CoordinateBeyondSinglePrecision", "\t10.0000\t10.0000\t0.0000", "\t1E39\t10\t0",
                   "too large for a single-precision number"},
        BrokenCase{"MaterialNumberOutOfRange", "*MATERIAL 1 {", "*MATERIAL 99999 {",
                   "material number is out of range"},
        BrokenCase{"MaterialReferenceOutOfRange", "*MATERIAL_REF 1", "*MATERIAL_REF 99999",
                   "material number is out of range"},
        BrokenCase{"TextureVertexCountTheFileCannotHold", "*MESH_NUMTVERTEX 4",
                   "*MESH_NUMTVERTEX 2000000000", "declares 2000000000 texture vertices"},
        BrokenCase{"TriangleBeyondTheCount", "*MESH_FACE    1:", "*MESH_FACE    5:",
                   "triangle 5 is beyond the 2 triangles the object declares"},
        BrokenCase{"TextureVertexBeyondTheCount", "*MESH_TVERT 3\t", "*MESH_TVERT 9\t",
                   "texture vertex 9 is beyond the 4 texture vertices"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConversionTest, MangledFilesNeverCrash) {
    // Bytes of the fixture cut, duplicated and overwritten at random: every one of them
    // either converts or ends with the error report.
    const std::string ase = TwoObjects();
    // The fixed seed makes a failing round come back when the same build runs again.
    std::mt19937 random(7);
    TempDir dir;
    for (int round = 0; round < 150; ++round) {
        std::string text = ase;
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            // text must not be empty here, as its length is the divisor. Eight edits erase at most
            // 8 * 199 = 1592 bytes, which the fixture has to exceed.
            const std::size_t at = random() % text.size();
            switch (random() % 4) {
                case 0:
                    text[at] = static_cast<char>(random() % 256);
                    break;
                case 1:
                    text.erase(at, random() % 200);
                    break;
                case 2:
                    // substr returns a copy, so a piece of text can be inserted into text itself.
                    text.insert(at, text.substr(at / 2, random() % 300));
                    break;
                default:
                    // Inserts one to four copies of a character that matters to the layout or to
                    // numbers; the 9 is the length of the literal and must follow it.
                    text.insert(at, std::string(1 + random() % 4, "\t }\n9-.E,"[random() % 9]));
                    break;
            }
        }
        // The directory is shared by all rounds, so a model left by an earlier success would make
        // modelWritten() true after a failure.
        std::filesystem::remove(dir / "model.dat");
        const auto run = Convert(dir, text);
        if (run.ok) {
            // rfind with position 0 tests just the start of the model, as its remainder depends on
            // the edits.
            EXPECT_EQ(run.Model().rfind("HEADER: Brassvolt 3D MODEL {STATIC}\r\n", 0), 0u);
        } else {
            EXPECT_EQ(run.log.back(), "   Description:  " + run.error.Description);
            EXPECT_FALSE(run.modelWritten());
        }
    }
}

}  // namespace
