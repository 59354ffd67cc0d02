#include "Compiler/Engine/clsMeshpress.h"

#include "Compiler/Engine/AseNumbers.h"
#include "Compiler/Engine/AseTextFile.h"
#include "Compiler/Engine/FaceLine.h"
#include "Compiler/Engine/ModelNumber.h"

#include "Base/DistinctFiles.h"
#include "Base/SafeFileWriter.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

namespace Compiler {

namespace {

constexpr int kErrOverflow = 6;
constexpr int kErrPastEndOfFile = 62;
constexpr int kErrSubscript = 9;
constexpr int kErrFileAccess = 75;

constexpr std::int32_t kMaxObjects = 1000000;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the upper-cased start of line is prefix (given in capitals).
bool StartsWith(std::string_view line, std::string_view prefix) {
    if (line.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Upper(line[i]) != prefix[i]) return false;
    }
    return true;
}

// As StartsWith, and the keyword ends there: "MESH_VERTEX" is not "MESH_VERTEXNORMAL".
bool StartsWithWord(std::string_view line, std::string_view keyword) {
    if (!StartsWith(line, keyword)) return false;
    if (line.size() == keyword.size()) return true;
    const char next = Upper(line[keyword.size()]);
    // Digits may follow at once: the exporter's index field can fill its whole width.
    return !((next >= 'A' && next <= 'Z') || next == '_');
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The keywords of the intermediate form: the filter writes them and the object passes read
// the numbers that follow them.
constexpr std::string_view kNumVertexWord = "MESH_NUMVERTEX";
constexpr std::string_view kNumFacesWord = "MESH_NUMFACES";
constexpr std::string_view kNumTVertexWord = "MESH_NUMTVERTEX";
constexpr std::string_view kNumTVFacesWord = "MESH_NUMTVFACES";
constexpr std::string_view kObjectTextureWord = "OBJECT_TEXTURE=";
constexpr std::string_view kVertexWord = "VERTEX";
constexpr std::string_view kFaceWord = "FACE";
constexpr std::string_view kTCoordWord = "TCOORD";
constexpr std::string_view kTFaceWord = "TFACE";
constexpr std::string_view kMaterialHeaderWord = "TEXTURE";

// What follows keyword on a line that starts with it; empty when nothing does.
std::string_view AfterKeyword(std::string_view line, std::string_view keyword) {
    return line.size() > keyword.size() ? line.substr(keyword.size()) : std::string_view();
}

// Replaces the keyword a line starts with (matched as StartsWith does); false when the line
// does not start with it.
bool ReplaceKeyword(AseLine& line, std::string_view keyword, std::string_view replacement) {
    if (!StartsWith(line, keyword)) return false;
    line.replace(0, keyword.size(), replacement);
    return true;
}

// The vertex, texture-vertex and texture-face lines: the keyword is replaced, and the
// exporter separates the numbers by single tabs, which become commas. Other exporters
// separate them by spaces, so any run of blanks between two numbers is one separator; the
// blanks before the first number stay (as spaces) and those after the last are dropped.
// Rewritten in place (the new keyword is the shorter), with no allocation per line.
void JoinFields(AseLine& line, std::string_view oldKeyword, std::string_view keyword) {
    char* const text = line.data();
    const std::size_t size = line.size();
    std::size_t w = keyword.copy(text, keyword.size());
    std::size_t r = oldKeyword.size();
    for (; r < size && IsBlank(text[r]); ++r) text[w++] = ' ';
    while (r < size) {
        if (IsBlank(text[r])) {
            while (r < size && IsBlank(text[r])) ++r;
            if (r < size) text[w++] = ',';
        } else {
            text[w++] = text[r++];
        }
    }
    line.resize(w);
}

// Finds the closing-brace lines of one indentation ("\t}" or "\t\t}") from a growing line
// index on. The candidates are the lines that had that indentation before filtering began;
// a candidate that no longer has it (it was blanked or already filtered) never gets it back,
// so each is looked at a bounded number of times and hostile files cannot make the
// searches quadratic.
class ClosingLines {
public:
    ClosingLines(const AseLines& lines, std::string_view pattern)
        : lines_(lines), pattern_(pattern) {
        for (std::size_t j = 0; j < lines.size(); ++j) {
            if (std::string_view(lines[j]).substr(0, pattern.size()) == pattern)
                candidates_.push_back(static_cast<std::int32_t>(j));
        }
    }

    // First line in from..last that starts with the pattern now, or -1.
    std::int32_t Find(std::int32_t from, std::int32_t last) {
        while (next_ < candidates_.size() && candidates_[next_] < from) ++next_;
        while (next_ < candidates_.size() && candidates_[next_] <= last) {
            const std::string_view line = lines_[static_cast<std::size_t>(candidates_[next_])];
            if (std::string_view(line).substr(0, pattern_.size()) == pattern_)
                return candidates_[next_];
            ++next_;
        }
        return -1;
    }

private:
    const AseLines& lines_;
    std::string_view pattern_;
    std::vector<std::int32_t> candidates_;
    std::size_t next_ = 0;
};

struct FilterState {
    ClosingLines tabBrace;
    ClosingLines twoTabBrace;
};

// A count, index or material number: rounded half to even; false when it is no 32-bit
// whole number.
bool ToWhole(double value, std::int32_t& out) {
    if (!std::isfinite(value)) return false;
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(rounded);
    return true;
}

bool ToSingle(double value, float& out) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

// The numbers after keyword, without the blanks around them.
std::string_view RestAfter(std::string_view line, std::string_view keyword) {
    return AseNumbers::TrimSpaces(AfterKeyword(line, keyword));
}

// The kinds of intermediate lines an object's passes look for. Each pass walks only its own
// kind, found in one walk over the object's lines, instead of testing every line again.
enum LineKind {
    kNumVertex,
    kNumFaces,
    kNumTVertex,
    kNumTVFaces,
    kObjectTexture,
    kVertex,
    kFace,
    kTCoord,
    kTFace,
    kLineKinds
};

int KindOf(std::string_view line) {
    if (line.empty()) return -1;
    switch (Upper(line[0])) {
        case 'M':
            if (StartsWith(line, kNumVertexWord)) return kNumVertex;
            if (StartsWith(line, kNumFacesWord)) return kNumFaces;
            if (StartsWith(line, kNumTVertexWord)) return kNumTVertex;
            if (StartsWith(line, kNumTVFacesWord)) return kNumTVFaces;
            return -1;
        case 'O':
            return StartsWith(line, kObjectTextureWord) ? kObjectTexture : -1;
        case 'V':
            return StartsWithWord(line, kVertexWord) ? kVertex : -1;
        case 'F':
            return StartsWith(line, kFaceWord) ? kFace : -1;
        case 'T':
            if (StartsWith(line, kTCoordWord)) return kTCoord;
            if (StartsWith(line, kTFaceWord)) return kTFace;
            return -1;
        default:
            return -1;
    }
}

// Room for the items an object declares, as far as its lines can give them, so that the
// list is not grown by doubling (at its peak that holds the list twice, once with half of it
// spare).
template <typename Item>
void ReserveDeclared(std::vector<Item>& items, std::vector<bool>& read, std::int32_t declaredLine,
                     std::int32_t declared, std::size_t lines) {
    if (declaredLine <= 0) return;
    const std::size_t room = std::min(static_cast<std::size_t>(declared), lines);
    items.reserve(room);
    read.reserve(room);
}

// Puts item at index at of a list that grows to it, and marks it read.
template <typename Item>
void StoreAt(std::vector<Item>& items, std::vector<bool>& read, std::size_t at, const Item& item) {
    if (items.size() <= at) {
        items.resize(at + 1);
        read.resize(at + 1);
    }
    items[at] = item;
    read[at] = true;
}

// Whether value names an item that a line gave; index is then its index.
bool NamesReadItem(const std::vector<bool>& read, double value, std::size_t& index) {
    std::int32_t whole = 0;
    if (!ToWhole(value, whole) || whole < 0 || static_cast<std::size_t>(whole) >= read.size())
        return false;
    index = static_cast<std::size_t>(whole);
    return read[index];
}

// A file written through Base::SafeFileWriter in pieces of about a megabyte: as safe as a
// whole write (nothing changes until Commit), without the whole text in memory.
class PieceWriter {
public:
    Base::Status Open(const std::string& path) {
        buffer_.reserve(kPiece + 4096);
        return writer_.Open(path);
    }
    void Append(std::string_view bytes) {
        buffer_.append(bytes);
        if (buffer_.size() >= kPiece) Flush();
    }
    PieceWriter& operator+=(std::string_view bytes) {
        Append(bytes);
        return *this;
    }
    Base::Status Commit() {
        Flush();
        if (!status_) return status_;
        return writer_.Commit();
    }

private:
    static constexpr std::size_t kPiece = std::size_t(1) << 20;
    void Flush() {
        // After a failure the writer keeps returning it; the rest is not written.
        if (status_ && !buffer_.empty()) status_ = writer_.Write(buffer_);
        buffer_.clear();
    }
    Base::SafeFileWriter writer_;
    std::string buffer_;
    Base::Status status_;
};

std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Log and errors

void clsMeshpress::WriteLog(std::string_view text) {
    if (LogBox == nullptr) return;
    LogBox->AppendLine(text);
    LogBox->ProcessEvents();
}

bool clsMeshpress::Fail(int number, std::string description) {
    error_ = {number, std::move(description)};
    return false;
}

std::string clsMeshpress::LineTag(std::int32_t line) const {
    return source_ + " line " + std::to_string(line) + ": ";
}

bool clsMeshpress::FailAtLine(std::int32_t line, const std::string& what) {
    return Fail(kErrSubscript, "Subscript out of range: " + LineTag(line) + what);
}

std::string clsMeshpress::FormatElapsed(std::int64_t milliseconds) {
    if (milliseconds < 0) milliseconds = 0;
    std::string fraction = std::to_string(milliseconds % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(milliseconds / 1000) + "." + fraction;
}

// ---------------------------------------------------------------------------------------
// The conversion

bool clsMeshpress::LOAD(const std::string& ASEfilename) {
    const auto tick = TickCount ? TickCount : std::function<std::int64_t()>(SteadyMilliseconds);
    const std::int64_t start = tick();
    const auto errorReport = [this] {
        WriteLog("");
        WriteLog("ERROR OCCURED");
        WriteLog("   Number:  " + std::to_string(error_.Number));
        WriteLog("   Description:  " + error_.Description);
        return false;
    };

    WriteLog("Retrieving ASE data from File {" + ASEfilename + "}");
    // Nothing is read or written when an output would land on the ASE file or on the other
    // output: the model or the dump would replace it.
    if (const Base::Status apart = CheckOutputs(ASEfilename); !apart) {
        Fail(kErrFileAccess, "Path/File access error: " + apart.text);
        return errorReport();
    }
    if (!ReadASEFile(ASEfilename) || !CheckBlocksClosed()) return errorReport();
    WriteLog("Removing Unwanted Data from File....");
    FilterLines();
    WriteLog("Dumping Data to file");
    if (!DumpIntermediate(IntermediatePath(ASEfilename))) return errorReport();
    DropLinesOnlyTheDumpWants();
    WriteLog("Collecting Information On Objects...");
    if (!CollectObjects()) return errorReport();
    WriteLog("Compiling and Saving...");
    if (!SaveModel()) return errorReport();
    WriteLog("");
    WriteLog("Model Compiled Successfully in  " + FormatElapsed(tick() - start) + "s");
    return true;
}

Base::Status clsMeshpress::CheckOutputs(const std::string& ASEfilename) const {
    return Base::CheckDistinctFiles({{"the ASE file", ASEfilename}},
                                    {{"the intermediate dump", ASEfilename + "_Intermediate.txt"},
                                     {"the model data file", ExportTo}});
}

bool clsMeshpress::ReadASEFile(const std::string& path) {
    source_ = path;
    Lines.clear();
    ownFiltered_.clear();
    bitmapLine_.clear();
    blocks_ = BlockCheck{};
    AseReadFailure failure;
    AseLine own;
    // Each line is looked at as it is read: the block check wants every line as the file
    // has it, and a line whose filtering depends on no other line is kept filtered, so
    // that the file's whole text is never held (see OwnFilterOnly).
    const auto take = [this, &own](std::string_view raw, AseLines& lines) {
        const auto i = static_cast<std::int32_t>(lines.size());
        TrackBlocks(raw, i);
        bool bitmap = false;
        const bool filtered = OwnFilterOnly(raw, own, bitmap);
        lines.emplace_back(filtered ? std::string_view(own) : raw);
        ownFiltered_.push_back(filtered);
        bitmapLine_.push_back(filtered && bitmap);
    };
    ownFiltered_.push_back(false);  // line 0, which no file line is
    bitmapLine_.push_back(false);
    if (!ReadAseLines(path, Lines, failure, take)) {
        Lines.assign(1, {});
        ownFiltered_.clear();
        bitmapLine_.clear();
        LineCount = 0;
        return Fail(failure.number, failure.description);
    }
    if (Lines.size() - 1 > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return Fail(kErrOverflow, "Overflow: " + path + " has more lines than a model can have");
    }
    LineCount = static_cast<std::int32_t>(Lines.size() - 1);
    WriteLog("   Number of lines Read: " + std::to_string(LineCount));
    return true;
}

void clsMeshpress::TrackBlocks(std::string_view raw, std::int32_t i) {
    // A block opens on a line that ends in "{" and closes on a line that is "}" alone, as the
    // exporter writes them; a quoted name may hold braces of its own. A closing line without
    // a block is left alone: only what a cut file shows is refused.
    std::string_view line = AseNumbers::TrimSpaces(raw);
    while (!line.empty() && (line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    while (!line.empty() && line.front() == '\t') line.remove_prefix(1);
    if (line == "}") {
        if (blocks_.open > 0) --blocks_.open;
    } else if (!line.empty() && line.back() == '{' &&
               std::count(line.begin(), line.end(), '"') % 2 == 0) {
        // The outermost block still open is the one the report names.
        if (blocks_.open == 0) {
            blocks_.firstLine = i;
            std::string_view header = AseNumbers::TrimSpaces(raw);
            while (!header.empty() && header.front() == '\t') header.remove_prefix(1);
            if (header.size() > 40) header = header.substr(0, 40);
            blocks_.firstHeader.assign(header);
        }
        ++blocks_.open;
    }
}

bool clsMeshpress::CheckBlocksClosed() {
    if (blocks_.open == 0) return true;
    return Fail(kErrPastEndOfFile, "Input past end of file: " + LineTag(blocks_.firstLine) +
                                       "the block \"" + blocks_.firstHeader +
                                       "\" is not closed by the end of the file (" +
                                       std::to_string(blocks_.open) +
                                       (blocks_.open == 1 ? " block is" : " blocks are") +
                                       " left open): the file looks cut short");
}

std::string clsMeshpress::IntermediatePath(const std::string& ASEfilename) {
    const std::string besideInput = ASEfilename + "_Intermediate.txt";
    if (ExportTo.empty()) return besideInput;
    // Opening a writer finds a folder that cannot be written before anything is written; a
    // writer let go without committing leaves nothing behind.
    if (Base::SafeFileWriter probe; probe.Open(besideInput)) return besideInput;
    const std::filesystem::path modelFolder = std::filesystem::path(ExportTo).parent_path();
    const std::string besideModel =
        (modelFolder /
         (std::filesystem::path(ASEfilename).filename().string() + "_Intermediate.txt"))
            .string();
    if (besideModel == besideInput) return besideInput;
    if (Base::SafeFileWriter probe; !probe.Open(besideModel)) return besideInput;
    WriteLog(
        "   The ASE file's folder cannot be written: the intermediate file goes beside "
        "the model data file, " +
        besideModel);
    return besideModel;
}

namespace {

// Whether text starts as a line that a search for a block's end stops at: "}" in the first
// column (the scene block's end), or after one or two tabs (a mesh's, a list's).
bool StartsAsClosingLine(std::string_view text) {
    return (!text.empty() && text[0] == '}') || text.substr(0, 2) == "\t}" ||
           text.substr(0, 3) == "\t\t}";
}

// Up to three levels of indentation go; deeper lines keep the rest.
void RemoveIndentation(AseLine& line) {
    std::size_t tabs = 0;
    while (tabs < 3 && tabs < line.size() && line[tabs] == '\t') ++tabs;
    line.erase(0, tabs);
}

// Whether a line without its indentation opens a block whose end the filter searches for.
bool OpensSearchedBlock(std::string_view line) {
    return StartsWith(line, "*SCEN") || StartsWith(line, "*NODE_TM") ||
           StartsWith(line, "*MESH_VERTEX_LIST {") || StartsWith(line, "*MESH_FACE_LIST {") ||
           StartsWith(line, "*MESH_TVERTLIST {") || StartsWith(line, "*MESH_TFACELIST {") ||
           StartsWith(line, "*MESH {");
}

}  // namespace

bool clsMeshpress::OwnFilterOnly(std::string_view raw, AseLine& line, bool& bitmap) {
    // A line's own steps give the same text whenever they run, and other lines only ever
    // blank it; so they may run as soon as it is read, unless the line opens a block whose
    // end is searched for (its steps look at the lines after it) or the searches could stop
    // at it, before or after its own steps.
    if (StartsAsClosingLine(raw)) return false;
    line.assign(raw);
    RemoveIndentation(line);
    if (!line.empty() && line[0] == '*' && OpensSearchedBlock(line)) return false;
    FilterOwnSteps(line, bitmap);
    return !StartsAsClosingLine(line);
}

void clsMeshpress::FilterOwnSteps(AseLine& line, bool& bitmap) {
    bitmap = false;
    // The keyword rules below all look for keywords that begin with "*": lines without one
    // skip them (no rule gives a line its "*" or takes it away without blanking it).
    if (!line.empty() && line[0] == '*') {
        // The exporter's banner and comments: nothing a model is made of.
        if (StartsWith(line, "*3DSM") || StartsWith(line, "*COMM")) line.clear();
        // Node names go: the model file knows an object by its texture name alone.
        if (StartsWith(line, "*NODE_NAME")) line.clear();
        // Object properties, time stamps and a map's tiling settings: nothing a model keeps.
        if (StartsWith(line, "*PROP_") || StartsWith(line, "*TIMEVALUE") ||
            StartsWith(line, "*UVW"))
            line.clear();
        // An object's material reference and a material's header.
        ReplaceKeyword(line, "*MATERIAL_REF", "*OBJECT_TEXTURE=");
        ReplaceKeyword(line, "*MATERIAL ", "*TEXTURE ");
        // The rest of a material's settings; of its map only the "*BITMAP" line stays.
        if (StartsWith(line, "*MATERIAL_") || StartsWith(line, "*MAP_") ||
            StartsWith(line, "*BITMAP_"))
            line.clear();
    }
    // Closing braces go and the keywords left lose their "*", as the collector reads them.
    if (!line.empty() && line[0] == '}') line.clear();
    if (!line.empty() && line[0] == '*') line.erase(0, 1);
    // The data lines in their intermediate form.
    const bool mesh = !line.empty() && Upper(line[0]) == 'M';
    if (mesh && StartsWithWord(line, "MESH_VERTEX")) {
        JoinFields(line, "MESH_VERTEX", kVertexWord);
    }
    if (mesh && ReplaceKeyword(line, "MESH_FACE", kFaceWord)) CompactFaceLine(line);
    if (mesh && StartsWith(line, "MESH_TVERT")) JoinFields(line, "MESH_TVERT", kTCoordWord);
    if (mesh && StartsWith(line, "MESH_TFACE")) JoinFields(line, "MESH_TFACE", kTFaceWord);
    // A bitmap line keeps only the bare file name: drop "BITMAP ", the quotes and
    // the folders. Forward slashes count as folder separators too (other exporters and
    // platforms write them), so the name is bare whichever way the path was written.
    if (StartsWith(line, "BITMAP")) {
        std::string_view name = AfterKeyword(line, "BITMAP ");
        name = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string_view();
        const std::size_t slash = name.find_last_of("\\/");
        if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
        line.assign(AseLine(name, line.get_allocator()));
        bitmap = !line.empty();
    }
}

bool clsMeshpress::FilterLines() {
    if (Lines.empty()) Lines.emplace_back({});
    // Lines set without reading a file have had none of their steps yet.
    if (ownFiltered_.size() != Lines.size()) {
        ownFiltered_.assign(Lines.size(), false);
        bitmapLine_.assign(Lines.size(), false);
    }
    FilterState state{ClosingLines(Lines, "\t}"), ClosingLines(Lines, "\t\t}")};
    // Each line is rewritten in this copy and put back when its steps are done; the lines
    // after it that a step blanks are blanked where they lie.
    AseLine line;
    std::int32_t i = 0;
    const auto blankRange = [this, &line, &i](std::int32_t from, std::int32_t to) {
        if (from <= i && i <= to) line.clear();
        for (std::int32_t j = from; j <= to && j <= LineCount; ++j) Lines.Blank(j);
    };

    for (; i <= LineCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (ownFiltered_[at]) {
            // Its steps ran when it was read; a line before it may have blanked it since.
            if (Lines[at].empty()) bitmapLine_[at] = false;
            if (LogBox != nullptr) LogBox->ProcessEvents();
            continue;
        }
        line.assign(Lines[at]);
        RemoveIndentation(line);
        if (!line.empty() && line[0] == '*') {
            // The scene block, closed by the first "}" line within 30 lines.
            if (StartsWith(line, "*SCEN")) {
                std::int32_t close = -1;
                for (std::int32_t j = i; j <= i + 30 && j <= LineCount; ++j) {
                    if (!Lines[j].empty() && Lines[j][0] == '}') {
                        close = j;
                        break;
                    }
                }
                blankRange(i, close >= 0 ? close : i + 30);
            }
            // The node transform, closed by the first "\t}" line within 30 lines.
            if (StartsWith(line, "*NODE_TM")) {
                const std::int32_t close = state.tabBrace.Find(i, i + 30);
                blankRange(i, close >= 0 ? close : i + 30);
            }
            // The list headers and their closing lines go; the lists stay.
            if (StartsWith(line, "*MESH_VERTEX_LIST {") || StartsWith(line, "*MESH_FACE_LIST {") ||
                StartsWith(line, "*MESH_TVERTLIST {") || StartsWith(line, "*MESH_TFACELIST {")) {
                line.clear();
                const std::int32_t close = state.twoTabBrace.Find(i, LineCount);
                if (close >= 0) Lines.Blank(close);
            }
            // The mesh header and its closing line go; what the mesh holds stays.
            if (StartsWith(line, "*MESH {")) {
                line.clear();
                const std::int32_t close = state.tabBrace.Find(i, LineCount);
                if (close >= 0) Lines.Blank(close);
            }
        }
        bool bitmap = false;
        FilterOwnSteps(line, bitmap);
        bitmapLine_[at] = bitmap;
        Lines.Set(at, line);

        if (LogBox != nullptr) LogBox->ProcessEvents();
    }
    ownFiltered_.clear();
    // Filtering leaves most of the text blank: what is left is held closed up, for the passes
    // that follow.
    Lines.Compact();
    return true;
}

bool clsMeshpress::DumpIntermediate(const std::string& path) {
    // Written in pieces: the lines already hold the text once.
    PieceWriter dump;
    if (Base::Status opened = dump.Open(path); !opened) {
        return Fail(kErrFileAccess, "Path/File access error: " + opened.text);
    }
    for (const std::string_view line : Lines) {
        if (line.empty()) continue;
        dump.Append(line);
        dump.Append("\r\n");
    }
    if (const Base::Status written = dump.Commit(); !written) {
        return Fail(kErrFileAccess, "Path/File access error: " + written.text);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Collecting

void clsMeshpress::DropLinesOnlyTheDumpWants() {
    // The collector reads the object lines, the lines of its kinds, the material headers and
    // the 75 lines after each header (the first of them that holds anything is the
    // material's bitmap); the rest (a mesh's normals, for one) were kept for the dump alone.
    std::int32_t lastHeader = -1;
    for (std::int32_t i = 0; i <= LineCount; ++i) {
        const std::string_view line = Lines[static_cast<std::size_t>(i)];
        if (line.empty()) continue;
        if (StartsWith(line, "TEX")) {
            lastHeader = i;
            continue;
        }
        const bool afterHeader = lastHeader >= 0 && i - lastHeader <= 75;
        const bool bitmap = bitmapLine_.size() > static_cast<std::size_t>(i) && bitmapLine_[i];
        if (!afterHeader && !bitmap && KindOf(line) < 0 && !StartsWith(line, "GEOMOBJECT"))
            Lines.Blank(static_cast<std::size_t>(i));
    }
    Lines.Compact();
}

bool clsMeshpress::CollectObjects() {
    Objects.assign(1, ObjectRecord{});
    ObjectCount = 0;
    Textures.clear();
    TexMax = 0;
    if (static_cast<std::int64_t>(Lines.size()) < static_cast<std::int64_t>(LineCount) + 1)
        Lines.resize(static_cast<std::size_t>(LineCount) + 1);

    for (std::int32_t i = 0; i <= LineCount; ++i) {
        if (StartsWith(Lines[i], "GEOMOBJECT")) {
            // Each record costs a few hundred bytes before it holds anything; a file of
            // nothing but object lines must not turn into gigabytes of them.
            if (ObjectCount == kMaxObjects) {
                return Fail(kErrOverflow, "Overflow: " + LineTag(i) + "more than " +
                                              std::to_string(kMaxObjects) + " objects");
            }
            ObjectRecord object;
            object.StartLine = i;
            Objects.push_back(std::move(object));
            ++ObjectCount;
        }
    }
    WriteLog("Objects Found In File: " + std::to_string(ObjectCount));
    ObjectRecord sentinel;
    sentinel.StartLine = LineCount;
    Objects.push_back(std::move(sentinel));

    std::int64_t totalVertices = 0;
    std::int64_t totalFaces = 0;
    for (std::int32_t k = 1; k <= ObjectCount; ++k) {
        WriteLog("");
        WriteLog("Processing Object " + std::to_string(k) + " of " + std::to_string(ObjectCount));
        WriteLog("   Information:");
        ObjectRecord& object = Objects[k];
        if (!CollectObject(object, object.StartLine, Objects[k + 1].StartLine)) return false;
        totalVertices += object.NumVertices;
        totalFaces += object.NumFaces;
    }
    WriteLog("");
    WriteLog("All Objects Compiled Successfully");
    WriteLog("   Total Number of Vertices in Model: " + std::to_string(totalVertices));
    WriteLog("   Total Number of Triangles in Model: " + std::to_string(totalFaces));
    WriteLog("");
    return CollectTextures();
}

// An object's intermediate lines, sorted by kind in one walk.
struct clsMeshpress::ObjectLines {
    std::array<std::vector<std::int32_t>, kLineKinds> ofKind;
    const std::vector<std::int32_t>& operator[](LineKind kind) const {
        return ofKind[static_cast<std::size_t>(kind)];
    }
};

bool clsMeshpress::CollectObject(ObjectRecord& object, std::int32_t first, std::int32_t last) {
    ObjectLines lines;
    for (std::int32_t line = first; line <= last; ++line) {
        const int kind = KindOf(Lines[line]);
        if (kind >= 0) lines.ofKind[static_cast<std::size_t>(kind)].push_back(line);
    }
    if (!ReadDeclaredCounts(object, lines) || !ReadMaterialBinding(object, lines)) return false;
    WriteLog("   Progress:");
    if (!CollectVertices(object, lines) || !CollectFaces(object, lines) ||
        !CollectTexCoords(object, lines) || !CollectTexFaces(object, lines) ||
        !CheckEveryFaceRead(object) ||
        // A file cut inside its texture lists would give triangles without their texture
        // coordinates: every texture vertex and texture face the object declares is read.
        !CheckEveryItemRead(object.tcoordRead, object.numTVertices, object.tverticesLine,
                            "texture vertices", "TCOORD", "texture vertex") ||
        !CheckEveryItemRead(object.tfaceRead, object.numTVFaces, object.tvfacesLine,
                            "texture faces", "TFACE", "texture face")) {
        return false;
    }
    WriteLog("     Object Compiled Successfully.");
    return true;
}

// A declared count larger than the file's lines cannot be true, and believing it would let
// one line reserve gigabytes.
bool clsMeshpress::ReadCount(std::int32_t line, std::string_view keyword, const char* what,
                             std::int32_t& count, std::int32_t& where) {
    const double value = AseNumbers::LeadingValue(RestAfter(Lines[line], keyword));
    std::int32_t whole = 0;
    if (!ToWhole(value, whole)) {
        return Fail(kErrOverflow, "Overflow: " + LineTag(line) + "the " + what +
                                      " count is no 32-bit whole number");
    }
    if (whole < 0 || whole > LineCount) {
        return FailAtLine(line, "declares " + std::to_string(whole) + " " + what +
                                    ", which the file's " + std::to_string(LineCount) +
                                    " lines cannot hold");
    }
    count = whole;
    where = line;
    return true;
}

bool clsMeshpress::ReadDeclaredCounts(ObjectRecord& object, const ObjectLines& lines) {
    for (const std::int32_t j : lines[kNumVertex]) {
        if (!ReadCount(j, kNumVertexWord, "vertices", object.NumVertices, object.verticesLine))
            return false;
        WriteLog("     Vertices in Model: " + std::to_string(object.NumVertices));
    }
    for (const std::int32_t j : lines[kNumFaces]) {
        if (!ReadCount(j, kNumFacesWord, "triangles", object.NumFaces, object.facesLine))
            return false;
        WriteLog("     Triangles in Model: " + std::to_string(object.NumFaces));
    }
    for (const std::int32_t j : lines[kNumTVertex]) {
        if (!ReadCount(j, kNumTVertexWord, "texture vertices", object.numTVertices,
                       object.tverticesLine))
            return false;
    }
    for (const std::int32_t j : lines[kNumTVFaces]) {
        if (!ReadCount(j, kNumTVFacesWord, "texture faces", object.numTVFaces, object.tvfacesLine))
            return false;
    }
    return true;
}

bool clsMeshpress::ReadMaterialBinding(ObjectRecord& object, const ObjectLines& lines) {
    for (const std::int32_t j : lines[kObjectTexture]) {
        std::int32_t material = 0;
        if (!ToWhole(AseNumbers::LeadingValue(RestAfter(Lines[j], kObjectTextureWord)), material) ||
            material < std::numeric_limits<std::int16_t>::min() ||
            material > std::numeric_limits<std::int16_t>::max()) {
            return Fail(kErrOverflow,
                        "Overflow: " + LineTag(j) + "the material number is out of range");
        }
        object.TexIndex = static_cast<std::int16_t>(material);
    }
    return true;
}

// An index must lie below the object's declared count (below the file's line count when the
// object declares none): the lists grow to each index read.
std::int32_t clsMeshpress::IndexLimit(std::int32_t declaredLine, std::int32_t declared) const {
    return declaredLine > 0 ? declared : LineCount;
}

bool clsMeshpress::ReadIndex(std::int32_t line, double value, std::int32_t limit, const char* what,
                             const char* whats, std::int32_t& index) {
    if (!ToWhole(value, index)) {
        return Fail(kErrOverflow, "Overflow: " + LineTag(line) + "the " + what +
                                      " number is no 32-bit whole number");
    }
    if (index < 0 || index >= limit) {
        return FailAtLine(line, std::string(what) + " " + std::to_string(index) +
                                    " is beyond the " + std::to_string(limit) + " " + whats +
                                    " the object declares");
    }
    return true;
}

bool clsMeshpress::ReadCoordinate(std::int32_t line, double value, float& out) {
    if (ToSingle(value, out)) return true;
    return Fail(kErrOverflow, "Overflow: " + LineTag(line) +
                                  "a coordinate is too large for a single-precision number");
}

bool clsMeshpress::CollectVertices(ObjectRecord& object, const ObjectLines& lines) {
    WriteLog("     Collecting Vertex Information");
    const std::int32_t limit = IndexLimit(object.verticesLine, object.NumVertices);
    ReserveDeclared(object.Vertices, object.vertexRead, object.verticesLine, object.NumVertices,
                    lines[kVertex].size());
    for (const std::int32_t j : lines[kVertex]) {
        const auto f = AseNumbers::FourFields(RestAfter(Lines[j], kVertexWord));
        std::int32_t n = 0;
        if (!ReadIndex(j, f[0], limit, "vertex", "vertices", n)) return false;
        ModelVertex vertex;
        if (!ReadCoordinate(j, f[1], vertex.x) || !ReadCoordinate(j, f[2], vertex.y) ||
            !ReadCoordinate(j, f[3], vertex.z))
            return false;
        StoreAt(object.Vertices, object.vertexRead, static_cast<std::size_t>(n), vertex);
    }
    return true;
}

bool clsMeshpress::CollectFaces(ObjectRecord& object, const ObjectLines& lines) {
    WriteLog("     Compiling Face List");
    const std::int32_t limit = IndexLimit(object.facesLine, object.NumFaces);
    ReserveDeclared(object.Faces, object.faceRead, object.facesLine, object.NumFaces,
                    lines[kFace].size());
    for (const std::int32_t j : lines[kFace]) {
        // The compacted line separates the face number from the keyword by a comma.
        std::string_view rest = AfterKeyword(Lines[j], kFaceWord);
        if (!rest.empty() && rest[0] == ',') rest.remove_prefix(1);
        const auto f = AseNumbers::FourFields(AseNumbers::TrimSpaces(rest));
        std::int32_t n = 0;
        if (!ReadIndex(j, f[0], limit, "triangle", "triangles", n)) return false;
        ModelFace face;
        for (int c = 0; c < 3; ++c) {
            std::size_t v = 0;
            if (!NamesReadItem(object.vertexRead, f[1 + c], v)) {
                return FailAtLine(j, "triangle " + std::to_string(n) + " names vertex " +
                                         AseNumbers::NumberText(f[1 + c]) +
                                         ", which no VERTEX line of the object gave");
            }
            face.vertex[c] = static_cast<std::int32_t>(v);
        }
        StoreAt(object.Faces, object.faceRead, static_cast<std::size_t>(n), face);
    }
    return true;
}

bool clsMeshpress::CollectTexCoords(ObjectRecord& object, const ObjectLines& lines) {
    WriteLog("     Collecting Texture Coordinates");
    const std::int32_t limit = IndexLimit(object.tverticesLine, object.numTVertices);
    ReserveDeclared(object.TCoords, object.tcoordRead, object.tverticesLine, object.numTVertices,
                    lines[kTCoord].size());
    for (const std::int32_t j : lines[kTCoord]) {
        const auto f = AseNumbers::FourFields(RestAfter(Lines[j], kTCoordWord));
        std::int32_t n = 0;
        if (!ReadIndex(j, f[0], limit, "texture vertex", "texture vertices", n)) return false;
        ModelTexCoord coord;
        if (!ReadCoordinate(j, f[1], coord.u) || !ReadCoordinate(j, f[2], coord.v)) return false;
        StoreAt(object.TCoords, object.tcoordRead, static_cast<std::size_t>(n), coord);
    }
    return true;
}

bool clsMeshpress::CollectTexFaces(ObjectRecord& object, const ObjectLines& lines) {
    WriteLog("     Compiling Texture Coordinate Information");
    for (const std::int32_t j : lines[kTFace]) {
        const auto f = AseNumbers::FourFields(RestAfter(Lines[j], kTFaceWord));
        std::size_t n = 0;
        if (!NamesReadItem(object.faceRead, f[0], n)) {
            return FailAtLine(j, "texture face " + AseNumbers::NumberText(f[0]) +
                                     " is for a triangle no FACE line of the object gave");
        }
        ModelFace& face = object.Faces[n];
        for (int c = 0; c < 3; ++c) {
            std::size_t t = 0;
            if (!NamesReadItem(object.tcoordRead, f[1 + c], t)) {
                return FailAtLine(j, "texture face " + std::to_string(n) +
                                         " names texture vertex " +
                                         AseNumbers::NumberText(f[1 + c]) +
                                         ", which no TCOORD line of the object gave");
            }
            face.texVertex[c] = static_cast<std::int32_t>(t);
        }
        if (object.tfaceRead.size() <= n) object.tfaceRead.resize(n + 1);
        object.tfaceRead[n] = true;
    }
    return true;
}

bool clsMeshpress::CheckEveryItemRead(const std::vector<bool>& read, std::int32_t declared,
                                      std::int32_t declaredLine, const char* whats,
                                      const char* keyword, const char* what) {
    for (std::int32_t n = 0; n < declared; ++n) {
        const auto at = static_cast<std::size_t>(n);
        if (at >= read.size() || !read[at]) {
            return FailAtLine(declaredLine, "the object declares " + std::to_string(declared) +
                                                " " + whats + ", but no " + keyword +
                                                " line gave " + what + " " + std::to_string(n) +
                                                " (the file may be cut short)");
        }
    }
    return true;
}

// Every declared triangle is written, so every one must have been read.
bool clsMeshpress::CheckEveryFaceRead(const ObjectRecord& object) {
    for (std::int32_t n = 0; n < object.NumFaces; ++n) {
        const auto at = static_cast<std::size_t>(n);
        if (at >= object.faceRead.size() || !object.faceRead[at]) {
            return FailAtLine(object.facesLine, "the object declares " +
                                                    std::to_string(object.NumFaces) +
                                                    " triangles, but no FACE line gave triangle " +
                                                    std::to_string(n));
        }
    }
    return true;
}

bool clsMeshpress::CollectTextures() {
    for (std::int32_t j = 0; j <= LineCount; ++j) {
        // A bitmap's file name may itself begin "tex"; it is no material header.
        if (bitmapLine_.size() > static_cast<std::size_t>(j) && bitmapLine_[j]) continue;
        if (!StartsWith(Lines[j], "TEX")) continue;
        const std::string_view rest = RestAfter(Lines[j], kMaterialHeaderWord);
        std::int32_t m = 0;
        if (!ToWhole(AseNumbers::LeadingValue(rest), m) || m < 0 ||
            m > std::numeric_limits<std::int16_t>::max()) {
            return Fail(kErrOverflow,
                        "Overflow: " + LineTag(j) + "the material number is out of range");
        }
        if (m > TexMax) TexMax = static_cast<std::int16_t>(m);
        if (Textures.size() <= static_cast<std::size_t>(m)) Textures.resize(m + 1);
        // The material's texture is its bitmap's name, the first line that survived after
        // the header; a material whose first surviving line is anything else has none.
        std::string name;
        for (std::int32_t t = j + 1; t <= j + 75 && t <= LineCount; ++t) {
            if (Lines[t].empty()) continue;
            if (bitmapLine_.size() > static_cast<std::size_t>(t) && bitmapLine_[t])
                name.assign(Lines[t].data(), Lines[t].size());
            break;
        }
        Textures[m] = std::move(name);
    }
    if (!Textures.empty()) Textures.resize(static_cast<std::size_t>(TexMax) + 1);

    for (std::int32_t k = 1; k <= ObjectCount; ++k) {
        ObjectRecord& object = Objects[k];
        const bool known =
            object.TexIndex >= 0 && static_cast<std::size_t>(object.TexIndex) < Textures.size();
        object.TexName = known ? Textures[static_cast<std::size_t>(object.TexIndex)] : "";
    }

    WriteLog("Textures Found: " + std::to_string(Textures.empty() ? 0 : TexMax + 1));
    for (const std::string& texture : Textures) WriteLog("     " + texture);
    for (std::int32_t k = 1; k <= ObjectCount; ++k) {
        if (Objects[k].TexName.empty())
            WriteLog("   Object " + std::to_string(k) + " has no texture");
    }
    WriteLog("");
    return true;
}

// ---------------------------------------------------------------------------------------
// Saving

bool clsMeshpress::SaveModel() {
    if (ExportTo.empty()) {
        return Fail(kErrFileAccess, "Path/File access error: no model data file was named");
    }
    std::error_code code;
    if (!source_.empty() && std::filesystem::equivalent(ExportTo, source_, code)) {
        return Fail(kErrFileAccess, "Path/File access error: " + ExportTo +
                                        " is the ASE file itself; the model would replace it");
    }

    // Written in pieces, so that the model's text is never held whole beside its triangles.
    PieceWriter text;
    if (Base::Status opened = text.Open(ExportTo); !opened) {
        return Fail(kErrFileAccess, "Path/File access error: " + opened.text);
    }
    text += "HEADER: Brassvolt 3D MODEL {STATIC}\r\n";
    for (std::int32_t k = 1; k <= ObjectCount; ++k) {
        const ObjectRecord& object = Objects[k];
        WriteLog("   Saving Object " + std::to_string(k));
        text += "TEX: ";
        text += object.TexName;
        text += "\r\n";
        for (std::int32_t n = 0; n < object.NumFaces; ++n) {
            const ModelFace& face = object.Faces[static_cast<std::size_t>(n)];
            // Positions of the three corners, then their texture coordinates.
            float numbers[15] = {};
            for (int c = 0; c < 3; ++c) {
                if (face.vertex[c] >= 0) {
                    const ModelVertex& p =
                        object.Vertices[static_cast<std::size_t>(face.vertex[c])];
                    numbers[3 * c] = p.x;
                    numbers[3 * c + 1] = p.y;
                    numbers[3 * c + 2] = p.z;
                }
                if (face.texVertex[c] >= 0) {
                    const ModelTexCoord& uv =
                        object.TCoords[static_cast<std::size_t>(face.texVertex[c])];
                    numbers[9 + 2 * c] = uv.u;
                    numbers[10 + 2 * c] = uv.v;
                }
            }
            char line[15 * (kMaxModelNumberLength + 1) + 2];
            std::size_t length = 0;
            for (float number : numbers) {
                length += WriteModelNumber(line + length, number);
                line[length++] = ',';
            }
            line[length++] = '\r';
            line[length++] = '\n';
            text.Append(std::string_view(line, length));
        }
    }
    if (const Base::Status written = text.Commit(); !written) {
        return Fail(kErrFileAccess, "Path/File access error: " + written.text);
    }
    return true;
}

}  // namespace Compiler
