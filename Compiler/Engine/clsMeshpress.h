#pragma once
// The model compiler's engine: converts an ASCII Scene Export (.ASE) file of 3D Studio MAX
// into the game's model data file. It reads the file as a list of lines, filters and
// rewrites them into a compact intermediate form (dumped beside the ASE file), collects each
// object's vertices, triangles, texture coordinates and texture name, and writes every
// object's triangles under its texture name.
//
// The reader works on keyword prefixes and on the exporter's tab indentation rather than on
// the block structure, so it converts exporter output exactly and stays robust on anything
// else: a file it cannot make a sound model of ends with the error report (LastError) and no
// model file, never with a crash or a half-written file.

#include "Compiler/Engine/AseTextFile.h"
#include "Compiler/Engine/MeshpressLog.h"

#include "Base/Status.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Compiler {

struct ModelVertex {
    float x = 0, y = 0, z = 0;
};

struct ModelTexCoord {
    float u = 0, v = 0;
};

// One triangle: for each corner the vertex and the texture vertex it names in its object's
// lists (-1: none, which the model file writes as zeros). The numbers themselves are looked
// up when the model is written; both lists are complete before any face is read, so that
// gives what copying them at once gave, in 24 bytes a triangle instead of 60.
struct ModelFace {
    std::int32_t vertex[3] = {-1, -1, -1};
    std::int32_t texVertex[3] = {-1, -1, -1};
};

struct ObjectRecord {
    std::int32_t StartLine = 0;  // the object's GEOMOBJECT line; the sentinel's is LineCount
    std::string TexName;
    std::int16_t TexIndex = 0;  // material number, 0 when the object names none
    std::int32_t NumVertices = 0;
    std::int32_t NumFaces = 0;
    std::vector<ModelVertex> Vertices;
    std::vector<ModelTexCoord> TCoords;
    std::vector<ModelFace> Faces;

    // Which items a line gave, and where the counts were declared (0: not declared), for
    // the checks that refuse a broken model.
    std::vector<bool> vertexRead, tcoordRead, faceRead, tfaceRead;
    std::int32_t numTVertices = 0, numTVFaces = 0;
    std::int32_t verticesLine = 0, facesLine = 0, tverticesLine = 0, tvfacesLine = 0;
};

struct MeshpressError {
    int Number = 0;
    std::string Description;
};

class clsMeshpress {
public:
    // Receives the progress log; may stay null.
    MeshpressLog* LogBox = nullptr;
    // The model data file to write.
    std::string ExportTo;
    // Milliseconds of a monotonic clock, for the elapsed time; tests set their own.
    std::function<std::int64_t()> TickCount;

    // The whole conversion: read, filter, dump to ASEfilename + "_Intermediate.txt",
    // collect, save. Returns false after logging the error report.
    bool LOAD(const std::string& ASEfilename);
    // Ok unless the dump beside ASEfilename or ExportTo is the ASE file itself or each other:
    // LOAD then refuses before anything is read or written.
    Base::Status CheckOutputs(const std::string& ASEfilename) const;

    // Appends text as one log line to LogBox and lets the window process events.
    void WriteLog(std::string_view text);

    // Each step returns false on failure with LastError set (FilterLines always succeeds).
    bool ReadASEFile(const std::string& path);
    // A cut file: a block ("... {") still open at the end of the file's lines.
    bool CheckBlocksClosed();
    bool FilterLines();
    bool DumpIntermediate(const std::string& path);
    bool CollectObjects();
    bool SaveModel();

    const MeshpressError& LastError() const { return error_; }

    // "0.000" pattern of (milliseconds / 1000): 2048 gives "2.048".
    static std::string FormatElapsed(std::int64_t milliseconds);

    // Conversion state. Lines(n) is line n of the file, Lines(0) stays empty; a blanked
    // line is empty. Objects(1..ObjectCount) are the objects and Objects(ObjectCount + 1)
    // the sentinel; Objects(0) is unused. Textures(m) is material m's texture file name.
    AseLines Lines;
    std::int32_t LineCount = 0;
    std::vector<ObjectRecord> Objects;
    std::int32_t ObjectCount = 0;
    std::vector<std::string> Textures;
    std::int16_t TexMax = 0;

private:
    // The block check, line by line as the file is read: i is raw's line number.
    void TrackBlocks(std::string_view raw, std::int32_t i);
    // Runs the filter's steps on raw into line when none of them depends on another line
    // and the searches of other lines' steps could not stop at it (else false).
    bool OwnFilterOnly(std::string_view raw, AseLine& line, bool& bitmap);
    // The steps that look at the line alone; bitmap: it now holds a bitmap's file name.
    void FilterOwnSteps(AseLine& line, bool& bitmap);
    // One object's lines first..last, in the steps below; each step returns false with
    // LastError set.
    struct ObjectLines;
    bool CollectObject(ObjectRecord& object, std::int32_t first, std::int32_t last);
    bool ReadDeclaredCounts(ObjectRecord& object, const ObjectLines& lines);
    bool ReadMaterialBinding(ObjectRecord& object, const ObjectLines& lines);
    bool CollectVertices(ObjectRecord& object, const ObjectLines& lines);
    bool CollectFaces(ObjectRecord& object, const ObjectLines& lines);
    bool CollectTexCoords(ObjectRecord& object, const ObjectLines& lines);
    bool CollectTexFaces(ObjectRecord& object, const ObjectLines& lines);
    bool CheckEveryFaceRead(const ObjectRecord& object);
    // Every declared item of a list was given by a line; what names the list's item.
    bool CheckEveryItemRead(const std::vector<bool>& read, std::int32_t declared,
                            std::int32_t declaredLine, const char* whats, const char* keyword,
                            const char* what);
    // Where the intermediate file goes: beside the ASE file, or beside the model when the
    // ASE file's folder cannot be written (said in the log).
    std::string IntermediatePath(const std::string& ASEfilename);
    // The numbers of the steps' lines, read or refused with the line named.
    bool ReadCount(std::int32_t line, std::string_view keyword, const char* what,
                   std::int32_t& count, std::int32_t& where);
    std::int32_t IndexLimit(std::int32_t declaredLine, std::int32_t declared) const;
    bool ReadIndex(std::int32_t line, double value, std::int32_t limit, const char* what,
                   const char* whats, std::int32_t& index);
    bool ReadCoordinate(std::int32_t line, double value, float& out);
    bool CollectTextures();
    // After the dump: blanks the lines that collecting never reads.
    void DropLinesOnlyTheDumpWants();
    bool Fail(int number, std::string description);
    bool FailAtLine(std::int32_t line, const std::string& what);
    std::string LineTag(std::int32_t line) const;

    std::string source_;             // the ASE file, named in error texts
    std::vector<bool> bitmapLine_;   // lines that hold a bitmap file name after filtering
    std::vector<bool> ownFiltered_;  // lines whose own filter steps ran as they were read
    struct BlockCheck {
        std::size_t open = 0;        // blocks open after the lines read so far
        std::int32_t firstLine = 0;  // the outermost open block's line, and its start
        std::string firstHeader;
    };
    BlockCheck blocks_;
    MeshpressError error_;
};

}  // namespace Compiler
