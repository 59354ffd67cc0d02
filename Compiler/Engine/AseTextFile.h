#pragma once
// Reading an ASE file into its lines, whatever its exporter wrote: 8-bit text or UTF-16
// with a byte-order mark, lines ending in CR LF, LF or CR.

#include "Compiler/Engine/AseLines.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

namespace Compiler {

struct AseReadFailure {
    int number = 0;           // the error number the log reports (53 file not found, ...)
    std::string description;  // names the file and the reason
};

// Largest file read; anything bigger is refused before a byte of it is held in memory.
inline constexpr std::uintmax_t kMaxAseFileBytes = 512u * 1024u * 1024u;
// Most lines read; a 1 000 000-triangle export has about 7 million.
inline constexpr std::size_t kMaxAseLines = 32u * 1024u * 1024u;

// The error number of a file that is no ASE text at all.
inline constexpr int kInvalidFileFormat = 321;

// Replaces lines with an empty entry 0 followed by the file's lines 1..n (UTF-16 text comes
// out as UTF-8). On failure
// returns false, leaves lines as they were and fills failure. Besides files that cannot be
// read or are too large (more than kMaxAseLines lines, counted by CountLineEnds), it refuses
// as kInvalidFileFormat a text with a NUL character and one in which no line starts with "*"
// after its blanks (an empty file, a picture, random bytes): no ASE keyword at all.
// Each line read is handed to take with the lines read before it, to append what it keeps
// of the line (by default the line itself).
using AseLineTaker = std::function<void(std::string_view line, AseLines& lines)>;
bool ReadAseLines(const std::string& path, AseLines& lines, AseReadFailure& failure,
                  const AseLineTaker& take = {});

// The line ends of text, each CR LF, lone LF or lone CR counted once.
std::size_t CountLineEnds(std::string_view text);

}  // namespace Compiler
