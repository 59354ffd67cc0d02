#pragma once
// Whether a picture file holds all of its picture. Qt's BMP, JPEG and GIF readers return a
// picture from a file cut short (the missing rows grey, black or left empty) and at most
// print a warning, and its PNG reader does not miss the closing chunk, so the loader walks
// the file's own structure to its end mark instead.

#include <QByteArray>
#include <QIODevice>

namespace Platform::ToolUi {

// True when bytes, a file of the given Qt format name ("bmp", "jpeg", "gif", ...), reach the
// end of their picture: a BMP holds all the pixel rows its header promises (or its RLE data
// reaches the end-of-bitmap code), a JPEG reaches its end-of-image marker, a GIF its trailer,
// a PNG its IEND chunk. Bytes after that end do not matter. Other formats are taken as whole.
bool ReachesPictureEnd(const QByteArray& bytes, const QByteArray& format);
// The same for the file open in `file` (seekable; its position is moved), read through a
// small window, so that the walk never holds the whole file.
bool ReachesPictureEnd(QIODevice& file, const QByteArray& format);

}  // namespace Platform::ToolUi
