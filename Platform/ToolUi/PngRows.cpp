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

bool Readable(png_structp png, png_infop info) {
    return png_get_bit_depth(png, info) <= 8 &&
           png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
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
    });
}

PngRowsResult ReadPngRows(const unsigned char* bytes, std::size_t size, int rows,
                          const std::function<void(int y, const QRgb* row)>& sink) {
    MemoryStream stream{bytes, size, 0};
    PngRead read;
    std::jmp_buf jump;
    if (!Start(read, jump, stream)) return PngRowsResult::NotHandled;
    bool readable = false;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    // Qt's colour table for a grey picture of 2 to 8 bits makes its transparent grey (0, 0,
    // 0, 0), which its RGB32 conversion shows as black; at 1 bit it keeps black and white.
    int transparentGrey = -1;
    const bool set = Guarded(jump, [&] {
        png_read_info(read.png, read.info);
        readable = Readable(read.png, read.info);
        if (!readable) return;
        const int colourType = png_get_color_type(read.png, read.info);
        const int bitDepth = png_get_bit_depth(read.png, read.info);
        width = png_get_image_width(read.png, read.info);
        height = png_get_image_height(read.png, read.info);
        png_bytep transAlpha = nullptr;
        int transCount = 0;
        png_color_16p transColour = nullptr;
        if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth > 1 &&
            png_get_tRNS(read.png, read.info, &transAlpha, &transCount, &transColour) &&
            transColour && transColour->gray < (1U << bitDepth)) {
            transparentGrey = transColour->gray * 255 / ((1 << bitDepth) - 1);
        }
        if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(read.png);
        if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
            png_set_expand_gray_1_2_4_to_8(read.png);
        }
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
            png_set_gray_to_rgb(read.png);
        }
        // tRNS is not expanded into alpha, and an alpha channel is dropped: RGB32 keeps only
        // the colour, as Qt's conversion from its ARGB32 and colour-table pictures does.
        if (colourType & PNG_COLOR_MASK_ALPHA) png_set_strip_alpha(read.png);
        png_set_bgr(read.png);
        png_set_filler(read.png, 0xff, PNG_FILLER_AFTER);
        png_read_update_info(read.png, read.info);
        if (png_get_rowbytes(read.png, read.info) != static_cast<png_size_t>(width) * 4) {
            readable = false;
        }
    });
    if (!set || !readable) return PngRowsResult::NotHandled;
    std::vector<QRgb> row(width);
    const int last = std::min(rows, static_cast<int>(height));
    const bool done = Guarded(jump, [&] {
        for (int y = 0; y < last; ++y) {
            png_read_row(read.png, reinterpret_cast<png_bytep>(row.data()), nullptr);
            for (QRgb& pixel : row) {
                // A palette's tRNS may still arrive as a fourth byte: RGB32 is opaque.
                pixel |= 0xff000000U;
                if (transparentGrey >= 0 && qBlue(pixel) == transparentGrey) {
                    pixel = qRgb(0, 0, 0);
                }
            }
            sink(y, row.data());
        }
    });
    return done ? PngRowsResult::Done : PngRowsResult::Failed;
}

}  // namespace Platform::ToolUi
