#pragma once
// The top rows of an uncompressed BMP as a BMP of their own: the same headers and palette
// with the height cut to those rows and only their pixel data after them, so that Qt's own
// BMP reader decodes them, pixel for pixel as it decodes them in the whole picture, without
// the rest. (Its rows are independent: uncompressed rows are stored one after the other,
// bottom-up or top-down, each padded to four bytes. Run-length rows (RLE8, RLE4) are
// bottom-up and each ends in an end-of-line code: the top rows are the codes after the
// end of line that closes the row below them, where every code before stays in its row.)

#include <QByteArray>
#include <QIODevice>

#include <optional>

namespace Platform::ToolUi {

// The BMP of the top `rows` rows of bytes, or nothing when bytes is no uncompressed BMP
// (RGB or bit fields, 1 to 32 bits a pixel) or run-length BMP (RLE8, RLE4) with more rows
// than that, or a run-length one whose rows do not keep to themselves (runs past the row's
// end, a jump into the kept rows): those are for the whole decode. A BMP given holds all
// of its picture as ReachesPictureEnd sees it: all its rows, or codes to the end-of-bitmap.
// codes, when given, is the same file open for reading: the walk over run-length codes reads
// it through a small window instead of touching every page of bytes.
std::optional<QByteArray> BmpTopRows(const QByteArray& bytes, int rows, QIODevice* codes = nullptr);

}  // namespace Platform::ToolUi
