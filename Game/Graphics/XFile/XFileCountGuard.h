#pragma once
// A walk over a .x file, before Assimp sees it, that refuses what Assimp 5.2 would turn into
// a huge allocation or a read or write outside its buffers. Assimp's X parser sizes its
// arrays from the counts a file declares (vertices, faces, normals, texture coordinates,
// vertex colours, material indices, skin weights) before reading a single element, trusts
// the vertex and normal numbers in faces and skin weights, lets binary tokens jump past the
// end of the file, and recurses once per nested frame.
//
// The walk reads the file the way Assimp's parser does, token for token in text and binary
// and on the unpacked bytes of compressed files, so it meets every count where Assimp does.
// A count must fit the bytes that follow it: every element takes at least two bytes in text
// (a digit and its separator) and at least its own size in binary. Where Assimp's parser
// itself would stop with an error, the walk stops too and leaves the verdict to Assimp.

#include <string>
#include <string_view>

namespace Game::Graphics::XFile {

// Frames nested deeper than this are refused: Assimp builds and frees them recursively.
inline constexpr int kMaxFrameDepth = 512;

// True when Assimp may be given `file` (the whole file's bytes); otherwise false with
// `reason` naming the block and what is wrong, e.g. "Mesh declares 4000000000 faces but the
// file holds 150 bytes, 107 of them after the count".
bool CheckXFileCounts(std::string_view file, std::string* reason);

}  // namespace Game::Graphics::XFile
