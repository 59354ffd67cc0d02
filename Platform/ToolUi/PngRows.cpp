#include "Platform/ToolUi/PngRows.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace Platform::ToolUi {

namespace {

struct MemoryStream {
    const unsigned char* bytes;
    std::size_t size;
    std::size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* stream = static_cast<MemoryStream*>(png_get_io_ptr(png));
    if (count > stream->size - stream->at) png_error(png, "read past the end of the file");
    std::memcpy(out, stream->bytes + stream->at, count);
    stream->at += count;
}

// libpng's warnings (an unknown chunk, a palette index past the palette) change nothing read.
void IgnoreWarning(png_structp, png_const_charp) {}

[[noreturn]] void Fail(png_structp png, png_const_charp) {
    std::longjmp(*static_cast<std::jmp_buf*>(png_get_error_ptr(png)), 1);
}

// One libpng read, torn down however it ends. Plain data only: libpng leaves by longjmp.
struct PngRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngRead() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

bool Start(PngRead& read, std::jmp_buf& jump, MemoryStream& stream) {
    if (stream.size < 8 || png_sig_cmp(stream.bytes, 0, 8) != 0) return false;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &jump, Fail, IgnoreWarning);
    if (!read.png) return false;
    read.info = png_create_info_struct(read.png);
    if (!read.info) return false;
    png_set_read_fn(read.png, &stream, ReadFromMemory);
    // The caller bounds the size; libpng's own limit must not refuse first.
    png_set_user_limits(read.png, 0x7fffffff, 0x7fffffff);
    return true;
}

// Runs body with libpng's errors caught: false when libpng gave up in it. Only the jump lives
// in this frame (never inlined), so no local of a caller can be clobbered by the jump back;
// body keeps plain values only, its buffers belong to the caller.
[[gnu::noinline]] bool Guarded(std::jmp_buf& jump, const std::function<void()>& body) {
    if (setjmp(jump) != 0) return false;
    body();
    return true;
}

// 16 bits a channel: Qt's reader keeps them (grey as Grayscale16, anything else as RGBX64 or
// RGBA64) and its RGB32 conversion rounds them to 8. The same layout is read here, and each
// row goes through that same conversion, so every rounding is Qt's own. An RGB picture with
// a transparent colour is the one 16-bit kind Qt lays out otherwise: it is left to Qt.
bool Sixteen(png_structp png, png_infop info) { return png_get_bit_depth(png, info) == 16; }

bool Readable(png_structp png, png_infop info) {
    if (!Sixteen(png, info)) return true;
    return !(png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB &&
             png_get_valid(png, info, PNG_INFO_tRNS));
}

// How the rows arrive once libpng's transforms are set.
struct RowLayout {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_size_t rowBytes = 0;
    bool interlaced = false;
    // 16 bits: the Qt format of a row as read; Format_Invalid for 8 bits (read as RGB32).
    QImage::Format wide = QImage::Format_Invalid;
    // Qt's colour table for a grey picture of 2 to 8 bits makes its transparent grey (0, 0,
    // 0, 0), which its RGB32 conversion shows as black; at 1 bit it keeps black and white.
    int transparentGrey = -1;
};

// Sets libpng's transforms for 8 bits or fewer: straight to RGB32 (blue, green, red, 0xff).
void SetEightBitTransforms(png_structp png, png_infop info, RowLayout& layout) {
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    png_bytep transAlpha = nullptr;
    int transCount = 0;
    png_color_16p transColour = nullptr;
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth > 1 &&
        png_get_tRNS(png, info, &transAlpha, &transCount, &transColour) && transColour &&
        transColour->gray < (1U << bitDepth)) {
        layout.transparentGrey = transColour->gray * 255 / ((1 << bitDepth) - 1);
    }
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // tRNS is not expanded into alpha, and an alpha channel is dropped: RGB32 keeps only
    // the colour, as Qt's conversion from its ARGB32 and colour-table pictures does.
    if (colourType & PNG_COLOR_MASK_ALPHA) png_set_strip_alpha(png);
    png_set_bgr(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
}

// Sets libpng's transforms for 16 bits as Qt's reader sets them: grey without a transparent
// grey as it is, anything else as four channels (a filler of 0xffff where there is no
// alpha), in the machine's byte order.
void SetSixteenBitTransforms(png_structp png, png_infop info, RowLayout& layout) {
    const int colourType = png_get_color_type(png, info);
    const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colourType == PNG_COLOR_TYPE_GRAY && !transparent) {
        layout.wide = QImage::Format_Grayscale16;
    } else if (colourType == PNG_COLOR_TYPE_GRAY) {
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        layout.wide = QImage::Format_RGBA64;
    } else {
        if (!(colourType & PNG_COLOR_MASK_ALPHA)) png_set_filler(png, 0xffff, PNG_FILLER_AFTER);
        if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
        layout.wide =
            (colourType & PNG_COLOR_MASK_ALPHA) ? QImage::Format_RGBA64 : QImage::Format_RGBX64;
    }
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) png_set_swap(png);
}

// A row as libpng gave it, made the RGB32 row Qt's decode and conversion make of it.
void FinishRow(const RowLayout& layout, const unsigned char* read, QRgb* out) {
    const auto width = static_cast<int>(layout.width);
    if (layout.wide != QImage::Format_Invalid) {
        const QImage wide(read, width, 1, static_cast<qsizetype>(layout.rowBytes), layout.wide);
        const QImage narrow = wide.convertToFormat(QImage::Format_RGB32);
        std::memcpy(out, narrow.constScanLine(0), static_cast<std::size_t>(width) * 4);
        return;
    }
    std::memcpy(out, read, static_cast<std::size_t>(width) * 4);
    for (int x = 0; x < width; ++x) {
        QRgb& pixel = out[x];
        // A palette's tRNS may still arrive as a fourth byte: RGB32 is opaque.
        pixel |= 0xff000000U;
        if (layout.transparentGrey >= 0 && qBlue(pixel) == layout.transparentGrey) {
            pixel = qRgb(0, 0, 0);
        }
    }
}

}  // namespace

bool ReadPngHeader(const unsigned char* bytes, std::size_t size, PngHeader& header) {
    MemoryStream stream{bytes, size, 0};
    PngRead read;
    std::jmp_buf jump;
    if (!Start(read, jump, stream)) return false;
    return Guarded(jump, [&] {
        png_read_info(read.png, read.info);
        header.width = static_cast<int>(png_get_image_width(read.png, read.info));
        header.height = static_cast<int>(png_get_image_height(read.png, read.info));
        header.rowReadable = Readable(read.png, read.info);
        header.interlaced = png_get_interlace_type(read.png, read.info) != PNG_INTERLACE_NONE;
    });
}

PngRowsResult ReadPngRows(const unsigned char* bytes, std::size_t size, int rows,
                          const std::function<void(int y, const QRgb* row)>& sink) {
    MemoryStream stream{bytes, size, 0};
    PngRead read;
    std::jmp_buf jump;
    if (!Start(read, jump, stream)) return PngRowsResult::NotHandled;
    bool readable = false;
    int passes = 1;
    RowLayout layout;
    const bool set = Guarded(jump, [&] {
        png_read_info(read.png, read.info);
        readable = Readable(read.png, read.info);
        if (!readable) return;
        layout.width = png_get_image_width(read.png, read.info);
        layout.height = png_get_image_height(read.png, read.info);
        layout.interlaced = png_get_interlace_type(read.png, read.info) != PNG_INTERLACE_NONE;
        if (Sixteen(read.png, read.info)) {
            SetSixteenBitTransforms(read.png, read.info, layout);
        } else {
            SetEightBitTransforms(read.png, read.info, layout);
        }
        passes = png_set_interlace_handling(read.png);
        png_read_update_info(read.png, read.info);
        layout.rowBytes = png_get_rowbytes(read.png, read.info);
        const png_size_t pixelBytes = layout.wide == QImage::Format_Grayscale16 ? 2
                                      : layout.wide != QImage::Format_Invalid   ? 8
                                                                                : 4;
        if (layout.rowBytes != static_cast<png_size_t>(layout.width) * pixelBytes) {
            readable = false;
        }
    });
    if (!set || !readable) return PngRowsResult::NotHandled;
    const int last = std::min(rows, static_cast<int>(layout.height));
    std::vector<QRgb> out(layout.width);
    if (!layout.interlaced) {
        std::vector<unsigned char> row(layout.rowBytes);
        const bool done = Guarded(jump, [&] {
            for (int y = 0; y < last; ++y) {
                png_read_row(read.png, row.data(), nullptr);
                FinishRow(layout, row.data(), out.data());
                sink(y, out.data());
            }
        });
        return done ? PngRowsResult::Done : PngRowsResult::Failed;
    }
    // Every pass of an interlaced picture covers all of it, so all of them are read; only
    // the kept rows are held (the others go through one scratch row), and the last pass
    // stops below them.
    std::vector<unsigned char> kept(layout.rowBytes * static_cast<std::size_t>(last));
    std::vector<unsigned char> scratch(layout.rowBytes);
    const bool done = Guarded(jump, [&] {
        for (int pass = 0; pass < passes; ++pass) {
            const int end = pass + 1 == passes ? last : static_cast<int>(layout.height);
            for (int y = 0; y < end; ++y) {
                unsigned char* row = y < last ? kept.data() + layout.rowBytes * y : scratch.data();
                png_read_row(read.png, row, nullptr);
            }
        }
    });
    if (!done) return PngRowsResult::Failed;
    for (int y = 0; y < last; ++y) {
        FinishRow(layout, kept.data() + layout.rowBytes * static_cast<std::size_t>(y), out.data());
        sink(y, out.data());
    }
    return PngRowsResult::Done;
}

}  // namespace Platform::ToolUi
