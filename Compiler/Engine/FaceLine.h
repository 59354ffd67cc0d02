#pragma once
// The compaction of the exporter's face lines into "FACE,n,a,b,c".

#include <cstddef>

namespace Compiler {

// line starts with "FACE" followed by the rest of an exporter face line, e.g.
// "FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC: ...". Turns it into
// "FACE,0,0,1,2": cut before the last "AB", spaces trimmed, the letters A, B, C and the
// colons dropped after the word FACE, and every run of two or more blanks turned into
// separators (a run of 10 into one comma each, the rest of 2..9 into one more). A line
// without "AB" (a face-normal line) becomes empty.
//
// A single space between two digits separates two numbers too: the exporter writes vertex
// numbers of five or more digits with only one space before the next field
// ("A:10000 B:10001"), and dropping that space would glue the numbers together. Elsewhere a
// single space is dropped, as it always was ("FACE 1234:" gives "FACE1234,...").
//
// Works in place on the size characters at text and returns the new size.
std::size_t CompactFaceLine(char* text, std::size_t size);

template <typename Text>
void CompactFaceLine(Text& line) {
    line.resize(CompactFaceLine(line.data(), line.size()));
}

}  // namespace Compiler
