/*
 * Runs CompactFaceLine over a table of face lines and compares the string it rewrites in place
 * with the expected text. The rows vary number width and padding, and each becomes a test named
 * after its first field. A normal's line must come out empty.
 */
#include "Compiler/Engine/FaceLine.h"

#include <gtest/gtest.h>

using namespace Compiler;

namespace {

struct FaceCase {
    const char* name;
    const char* line;  // after "MESH_FACE" became "FACE"
    const char* compacted;
};

class FaceLineTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FaceLineTest, Compacts) {
    std::string line = GetParam().line;
    CompactFaceLine(line);
    EXPECT_EQ(line, GetParam().compacted);
}

// The face number follows a comma only when it was padded: "FACE    0" gives "FACE,0" but "FACE
// 1234" gives "FACE1234". The cut is made at the last "AB:", so an earlier one leaves its 1 as an
// extra field.
INSTANTIATE_TEST_SUITE_P(
    Table, FaceLineTest,
    ::testing::Values(
        FaceCase{"Exporter",
                 "FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    0\t "
                 "*MESH_SMOOTHING 2 \t*MESH_MTLID 1",
                 "FACE,0,0,1,2"},
        FaceCase{"FourDigits", "FACE 1234:    A: 9998 B:    7 C:  999 AB:    1 BC:    1 CA:    0",
                 "FACE1234,9998,7,999"},
        FaceCase{"FiveDigitVertices",
                 "FACE 9999:    A:10000 B:10001 C:99999 AB:    1 BC:    1 CA:    0",
                 "FACE9999,10000,10001,99999"},
        FaceCase{"FiveDigitFace", "FACE12345:    A:    3 B:123456 C:    5 AB:    0",
                 "FACE12345,3,123456,5"},
        FaceCase{"SingleSpaceExporter", "FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1", "FACE0,0,1,2"},
        FaceCase{"LongRunsGiveOneCommaPerTen", "FACE 3:            A: 4 AB:", "FACE3,,4"},
        FaceCase{"FaceNormal", "FACENORMAL 0\t0.0000\t0.0000\t-1.0000", ""},
        FaceCase{"LastAbCuts", "FACE    1:    A:    2 B:    3 C:    4 AB:    1 AB:    1",
                 "FACE,1,2,3,4,1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
