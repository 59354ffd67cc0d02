#pragma once
// The top rows of a GIF as a GIF of their own, for Qt's reader to decode alone: the same
// header, colour tables and extensions, the first picture cut to those rows. Its LZW data is
// decoded only as far as those rows and written anew (plain codes, a clear code before the
// table would grow), so a tall picture's later rows are never decoded. Only a picture that
// covers its whole screen from the top-left, is not interlaced and decodes plainly is cut;
// anything else is for the whole decode.

#include <QByteArray>

#include <optional>
#include <vector>

namespace Platform::ToolUi {

// The GIF of the top `rows` rows of bytes, or nothing (see above).
std::optional<QByteArray> GifTopRows(const QByteArray& bytes, int rows);

// The first `count` colour indices of LZW data (the data sub-blocks' bytes joined, codes of
// minimum size codeSize, 2 to 8); nothing when the data ends or turns invalid first.
std::optional<std::vector<unsigned char>> DecodeLzw(const QByteArray& data, int codeSize,
                                                    std::size_t count);

// Indices as LZW data of minimum code size codeSize (2 to 8), in sub-blocks with their
// ending empty block.
QByteArray EncodeLzwBlocks(const std::vector<unsigned char>& indices, int codeSize);

}  // namespace Platform::ToolUi
