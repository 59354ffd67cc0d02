#pragma once
// Reading a PNG row by row with libpng, straight into RGB32 rows, so that a tool that needs
// only the top rows of a large picture (or a running sum over all of them) never holds the
// whole picture. The colours are exactly those Qt's own PNG reader gives once its picture is
// converted to RGB32: alpha is dropped, not blended, and a grey picture's transparent grey
// (tRNS) reads as black, as Qt's colour table makes it.
//
// 16 bits a channel are read in Qt's own 16-bit layout and each row converted by Qt, so the
// rounding to 8 bits is Qt's. An interlaced (Adam7) picture is read whole, pass by pass, but
// only the asked-for rows are held. Left to the caller's full decode: a 16-bit RGB picture
// with a transparent colour (Qt lays it out in a way of its own).

#include <QImage>
#include <QRgb>

#include <cstddef>
#include <functional>

namespace Platform::ToolUi {

enum class PngRowsResult {
    Done,        // every asked-for row went to the sink
    NotHandled,  // not a PNG this reader takes (or not a PNG at all): decode it otherwise
    Failed,      // libpng stopped on the picture's data
};

struct PngHeader {
    int width = 0;
    int height = 0;
    bool rowReadable = false;  // every kind but 16-bit RGB with a transparent colour
    bool interlaced = false;   // Adam7: every row needs every pass, so the whole file
};

// The header of the PNG in bytes; false when it is no PNG libpng can start on.
bool ReadPngHeader(const unsigned char* bytes, std::size_t size, PngHeader& header);

// Hands rows 0 .. rows - 1 (at most the picture's height) to sink, top to bottom, each as the
// picture's width of RGB32 pixels. The pointer is valid during the call only.
PngRowsResult ReadPngRows(const unsigned char* bytes, std::size_t size, int rows,
                          const std::function<void(int y, const QRgb* row)>& sink);

}  // namespace Platform::ToolUi
