// Every way each map reader can fail, with the reason code it reports. The tools pick what
// they tell the user from the code alone, so a reader that reported the right text under
// the wrong code would mislead them without any text comparison noticing.

#include "Base/Status.h"
#include "Formats/HeightMapFile.h"
#include "Formats/LightMapFile.h"
#include "Formats/TextureMapFile.h"

#include "testing/TempDir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using Base::StatusCode;
using Formats::HeightMapReading;
using Formats::LightMapLayout;
using Testing::TempDir;
using Testing::WriteBytes;

// One form of one reader, run on a path.
struct Reader {
    const char* name;
    // The readers differ in their arguments and results, so each is wrapped to take a path and
    // return its status. What it reads goes into a local or an empty callback and is dropped,
    // since these tests look at the status alone.
    std::function<Base::Status(const std::filesystem::path&)> read;
};

// This form takes a text that ends early: the three characters of short.hmp give Ok below, where
// the strict and whole forms answer TooShort even to 39999. A file that cannot be opened or read
// still fails.
const Reader kHeightKeepPrevious{"height map, keep previous", [](const auto& path) {
                                     Formats::HeightLevels levels{};
                                     return Formats::ReadHeightMap(path, levels);
                                 }};
const Reader kHeightStrict{"height map, strict", [](const auto& path) {
                               return Formats::ReadHeightMap(path, HeightMapReading::Strict,
                                                             [](int, int, int) {});
                           }};
const Reader kHeightWhole{"height map, whole", [](const auto& path) {
                              Formats::HeightLevels levels{};
                              return Formats::ReadWholeHeightMap(path, levels);
                          }};
// This layout wants six lines for each of the 200 by 200 cells, 240000 in all, and the four-corner
// layout below wants four, 160000. A complete four-corner file is therefore a short six-vertex
// one.
const Reader kLightLines{"light map, six-vertex lines", [](const auto& path) {
                             return Formats::ReadLightMap(path, LightMapLayout::SixVertex,
                                                          [](int, int, int, std::int32_t) {});
                         }};
const Reader kLightValues{"light map, four-corner values", [](const auto& path) {
                              std::vector<std::int32_t> values;
                              return Formats::ReadLightMap(path, LightMapLayout::FourCorner,
                                                           values);
                          }};
const Reader kTextureWhole{"texture map, whole", [](const auto& path) {
                               Formats::TextureMap map;
                               return Formats::ReadTextureMap(path, map);
                           }};
// This form hands out names and cells instead of filling a map; set code H is a BadValue here as
// in the whole form.
const Reader kTextureCells{"texture map, cells", [](const auto& path) {
                               std::array<std::string, Formats::kTextureSlotCount> names;
                               return Formats::ReadTextureMap(path, names,
                                                              [](int, int, int, int) {});
                           }};

std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\r\n";
    return text;
}

// Seven bars stand for seven empty names, so the cells begin at byte 7. badAt counts from the
// first cell byte: an even offset is a set code and an odd one a tile row code, so 2 and 3 spoil
// the two halves of cell (0, 1). Offset 0 means that nothing is spoiled, so the first cell byte
// cannot be chosen.
std::string TextureBytes(std::size_t cellBytes, std::size_t badAt = 0, char bad = 'A') {
    std::string text = "|||||||" + std::string(cellBytes, 'A');
    if (badAt != 0) text[7 + badAt] = bad;
    return text;
}

TEST(ReadFailureCode, EachReaderNamesTheKindOfFailure) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.map");
    struct Case {
        // A reference is enough because the readers are constants of this file that outlive the
        // table.
        const Reader& reader;
        const char* file;
        // Written to file before reading; none for a file that is not there or is a folder.
        std::optional<std::string> bytes;
        StatusCode code;
        const char* reason;  // a part of the text the code stands for
    };
    using enum StatusCode;
    const std::string sixVertex = Lines(240000, "1");
    const std::string fourCorner = Lines(160000, "1");
    // Nine hexadecimal digits do not fit in 32 bits, so the last of the 160000 lines is a bad
    // value. Its missing line end must not turn the answer into TooShort.
    const std::string tooWide = Lines(159999, "0") + "123456789";  // the last line lacks its end
    // A height map holds one character per cell with y running fastest, so character n is cell (n
    // / 200, n % 200): after 20000 good ones the bad cell is (100, 0), after 300 it is (1, 100)
    // and after 7 it is (0, 7). A text of nothing but @ is Ok for the strict form, whereas the
    // whole form refuses @, code 64, as one below A.
    const Case cases[] = {
        {kHeightKeepPrevious, "none.hmp", {}, CannotOpen, "cannot be opened"},
        {kHeightKeepPrevious, "folder.map", {}, CannotRead, "cannot be read"},
        {kHeightKeepPrevious, "short.hmp", "B?D", Ok, ""},
        {kHeightStrict, "none.hmp", {}, CannotOpen, "cannot be opened"},
        {kHeightStrict, "folder.map", {}, CannotRead, "cannot be read"},
        {kHeightStrict, "short.hmp", std::string(39999, 'A'), TooShort, "too short"},
        {kHeightStrict, "empty.hmp", "", TooShort, "too short"},
        {kHeightStrict, "low.hmp", std::string(40000, '@'), Ok, ""},
        {kHeightWhole, "none.hmp", {}, CannotOpen, "cannot be opened"},
        {kHeightWhole, "folder.map", {}, CannotRead, "cannot be read"},
        {kHeightWhole, "short.hmp", std::string(39999, 'A'), TooShort, "ends at cell (199, 199)"},
        {kHeightWhole, "empty.hmp", "", TooShort, "after 0 of 40000"},
        {kHeightWhole, "low.hmp", std::string(20000, 'A') + std::string(20000, '@'), BadValue,
         "cell (100, 0) holds code 64, below \"A\""},
        {kHeightWhole, "whole.hmp", std::string(40000, 'A') + "@@", Ok, ""},
        // What ends the text early is named, not taken for a short file.
        {kHeightWhole, "blanks.hmp", std::string(40000, ' '), BadValue,
         "cell (0, 0) holds code 32 (a blank), below \"A\", and so do the 39999 characters"},
        {kHeightWhole, "comma.hmp", std::string(300, 'A') + "," + std::string(39699, 'A'), BadValue,
         "cell (1, 100) holds code 44 (a comma), below \"A\", which ends"},
        {kHeightStrict, "line.hmp", std::string(7, 'A') + "\n" + std::string(39992, 'A'), BadValue,
         "cell (0, 7) holds code 10 (a line feed)"},

        {kLightLines, "none.lmp", {}, CannotOpen, "cannot be opened"},
        {kLightLines, "folder.map", {}, CannotRead, "cannot be read"},
        {kLightLines, "four.lmp", fourCorner, TooShort, "ends after 160000 lines"},
        {kLightLines, "wide.lmp", "1\r\n1FFFFFFFF\r\n", BadValue, "line 2"},
        {kLightLines, "six.lmp", sixVertex, Ok, ""},
        {kLightValues, "none.lmp", {}, CannotOpen, "cannot be opened"},
        {kLightValues, "folder.map", {}, CannotRead, "cannot be read"},
        {kLightValues, "empty.lmp", "", TooShort, "ends after 0 lines"},
        {kLightValues, "wide.lmp", tooWide, BadValue, "line 160000"},
        {kLightValues, "four.lmp", fourCorner, Ok, ""},

        {kTextureWhole, "none.tmp", {}, CannotOpen, "cannot be opened"},
        {kTextureWhole, "folder.map", {}, CannotRead, "cannot be read"},
        {kTextureWhole, "short.tmp", TextureBytes(79999), TooShort, "too short"},
        {kTextureWhole, "set.tmp", TextureBytes(80000, 2, 'H'), BadValue, "texture set code 72"},
        {kTextureWhole, "row.tmp", TextureBytes(80000, 3, 'I'), BadValue, "tile row code 73"},
        {kTextureCells, "none.tmp", {}, CannotOpen, "cannot be opened"},
        {kTextureCells, "folder.map", {}, CannotRead, "cannot be read"},
        {kTextureCells, "short.tmp", TextureBytes(79999), TooShort, "too short"},
        // The game's form takes any code as it stands.
        {kTextureCells, "set.tmp", TextureBytes(80000, 2, 'H'), BadValue, "texture set code 72"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reader.name) + " on " + c.file);
        // Some file names recur, such as short.hmp, so each case writes its bytes right before its
        // own read. The none files must stay unwritten, and folder.map was made above as a folder.
        if (c.bytes) WriteBytes(dir / c.file, *c.bytes);
        const Base::Status status = c.reader.read(dir / c.file);
        EXPECT_EQ(Base::StatusCodeName(status.code), Base::StatusCodeName(c.code)) << status.text;
        // ok() and the conversion to bool must both agree with the code, as callers may test
        // either.
        EXPECT_EQ(status.ok(), c.code == Ok);
        EXPECT_EQ(static_cast<bool>(status), c.code == Ok);
        if (c.code == Ok) {
            EXPECT_EQ(status.text, "");
        } else {
            EXPECT_NE(status.text.find(c.file), std::string::npos) << status.text;
            EXPECT_NE(status.text.find(c.reason), std::string::npos) << status.text;
        }
    }
}

// A named pipe would make a reader wait for a writer for ever and a device may never end:
// every reader refuses both by name without opening them, as it refuses a folder.
TEST(ReadFailureCode, EachReaderRefusesWhatIsNotARegularFile) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.map");
    // Without the pipe its path would merely be missing and the readers would have another failure
    // to report, so the test stops here if it cannot be made.
    ASSERT_EQ(::mkfifo((dir / "pipe.map").c_str(), 0600), 0);
    const struct {
        std::filesystem::path path;
        // The kind carries its article because it is put into the expected sentence as it stands.
        const char* kind;
    } places[] = {{dir / "folder.map", "a folder"},
                  {dir / "pipe.map", "a named pipe"},
                  {"/dev/zero", "a device"}};
    for (const Reader* reader : {&kHeightKeepPrevious, &kHeightStrict, &kHeightWhole, &kLightLines,
                                 &kLightValues, &kTextureWhole, &kTextureCells}) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(reader->name) + " on " + place.path.string());
            const Base::Status status = reader->read(place.path);
            EXPECT_EQ(Base::StatusCodeName(status.code),
                      Base::StatusCodeName(StatusCode::CannotRead));
            // The whole text is compared, so the seven readers must word this refusal alike, from
            // the path to the last word.
            EXPECT_EQ(status.text, place.path.string() + ": cannot be read: it is " + place.kind +
                                       ", not a regular file");
        }
    }
}

}  // namespace
