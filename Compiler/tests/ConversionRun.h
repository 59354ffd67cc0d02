/*
 * Convert writes the given text into the caller's folder, loads it with a line-collecting log and
 * a fixed clock, and returns the outcome as a Conversion. Model and Intermediate read their files
 * when called, not when the conversion ran, so ask before the folder changes. CrLfLines then
 * splits those texts for comparison.
 */
#pragma once
// Runs one whole conversion of the model compiler on a file written by the test.

#include "Compiler/Engine/clsMeshpress.h"

#include "testing/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Compiler::Tests {

class LinesLog : public MeshpressLog {
public:
    void AppendLine(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

struct Conversion {
    bool ok = false;
    std::vector<std::string> log;
    std::filesystem::path ase, model;
    MeshpressError error;
    bool modelWritten() const { return std::filesystem::exists(model); }
    std::string Model() const { return Testing::ReadBytes(model); }
    std::string Intermediate() const {
        return Testing::ReadBytes(ase.string() + "_Intermediate.txt");
    }
};

inline Conversion Convert(const Testing::TempDir& dir, const std::string& aseText,
                          const std::string& name = "model.ASE") {
    Conversion result;
    result.ase = dir / name;
    result.model = dir / "model.dat";
    Testing::WriteBytes(result.ase, aseText);
    // Declared before the converter, which points to it, so it is destroyed later.
    LinesLog log;
    clsMeshpress converter;
    converter.LogBox = &log;
    converter.ExportTo = result.model.string();
    // Every conversion takes 2 048 ms by this clock.
    std::int64_t ticks[] = {1000, 3048};
    // The readings alternate: 3048 - 1000 = 2048, which the log shows as 2.048s.
    int tick = 0;
    converter.TickCount = [&] { return ticks[tick++ % 2]; };
    result.ok = converter.LOAD(result.ase.string());
    result.log = log.lines;
    result.error = converter.LastError();
    return result;
}

// Lines of a CR LF text, without their line ends.
inline std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            // The mark makes a missing last line end fail a comparison instead of passing unseen.
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Skips the pair, so a CR LF b CR LF gives a and b with no empty line after them.
        start = end + 2;
    }
    return lines;
}

}  // namespace Compiler::Tests
