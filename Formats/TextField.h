#pragma once
// The reading step that the height map and texture map readers share: the file's content
// taken as one unquoted text field.

#include "Base/Status.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace Formats {

// Reads one text field from the start of the file: leading blanks (spaces, tabs) are
// skipped, then the characters up to the first comma, carriage return or line feed, or to
// the end of the file. At most maxChars characters are kept; the rest of the file is never
// read, so a huge file costs no more than a valid one.
//
// Fails, with a text naming the file and the reason, when the file cannot be opened
// (CannotOpen) or read (CannotRead, also for a folder, named pipe or device, which is never
// opened: see Base/RegularFile.h). An empty file gives an empty field and success.
Base::Status ReadTextField(const std::filesystem::path& path, std::size_t maxChars,
                           std::string& field);

// Why a field ended where it did, so that a reader whose field is too short can say what
// really is wrong with the file: blanks at its start, or a comma or line end inside it.
struct TextFieldEnd {
    std::size_t skippedBlanks = 0;  // leading spaces and tabs, not part of the field
    char firstBlank = 0;            // the first of them
    char stop = 0;                  // ',', '\r' or '\n' that ended the field; 0 for the file's end
};
Base::Status ReadTextField(const std::filesystem::path& path, std::size_t maxChars,
                           std::string& field, TextFieldEnd& end);

// How a reader names a character below "A" that the format never holds: "code 32 (a blank)",
// "code 44 (a comma)", "code 13 (a carriage return)", "code 10 (a line feed)", "code 7".
std::string LowCodeText(unsigned char code);

}  // namespace Formats
