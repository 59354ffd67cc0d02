#include "Platform/Display/BitmapPixels.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "testing/BitmapFiles.h"
#include "testing/DisplayTestSupport.h"
#include "testing/TempDir.h"

namespace Platform::Display {
namespace {

// A 24-bit bitmap header declaring width x height, followed by only `pixelBytes` bytes.
std::string BitmapHeader(std::int32_t width, std::int32_t height, std::size_t pixelBytes) {
    std::string bytes = "BM";
    // Appends the low `count` bytes of the value, least significant first, as the bitmap format
    // stores its numbers: put(54, 4) writes 36 00 00 00 in hex.
    const auto put = [&bytes](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // 54 is the 14-byte file header plus the 40-byte info header, so it is also the offset of the
    // pixels two fields further on.
    put(54 + static_cast<std::uint32_t>(pixelBytes), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    // A negative height means rows stored from the top. The cast keeps its two's complement bits,
    // so -8000 is written as 0xFFFFE0C0.
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    bytes.append(pixelBytes, '\x40');
    return bytes;
}

TEST(BitmapPixels, HugeDeclaredSizesAreRefusedBeforeAnythingIsAllocated) {
    Testing::TempDir dir;
    struct Case {
        const char* name;
        std::int32_t width, height;
    };
    // The first came from fuzzing: 48 bytes of pixels under a header that made SDL ask for
    // ten gigabytes.
    for (const Case& c : {Case{"tall.bmp", 5, 0x27000003}, Case{"wide.bmp", 20000, 1},
                          Case{"top-down.bmp", 8000, -8000}}) {
        SCOPED_TRACE(c.name);
        Testing::WriteBytes(dir / c.name, BitmapHeader(c.width, c.height, 48));
        const auto bitmap = LoadBitmapPixels(dir / c.name, 0, 0);
        EXPECT_FALSE(bitmap.ok());
        EXPECT_EQ(bitmap.status().code, Base::StatusCode::BadValue);
        const std::string& error = bitmap.status().text;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_NE(error.find("larger than any texture"), std::string::npos) << error;
    }
}

TEST(BitmapPixels, HugeOs2BitmapIsRefused) {
    // Found by fuzzing: an OS/2 header's 16-bit sizes are unsigned to SDL, so 0xFF02 x 0xFFFF
    // asked for eight gigabytes.
    Testing::TempDir dir;
    std::string bytes("BMJ\0\0\0\0\0\0\0\x1A\0\0\0", 14);
    bytes += std::string("\x0C\0\0\0\x02\xFF\xFF\xFF\x01\0\x18\0", 12);
    bytes += std::string(6, '\x55');
    Testing::WriteBytes(dir / "os2.bmp", bytes);
    const auto bitmap = LoadBitmapPixels(dir / "os2.bmp", 0, 0);
    EXPECT_FALSE(bitmap.ok());
    const std::string& error = bitmap.status().text;
    EXPECT_NE(error.find("larger than any texture"), std::string::npos) << error;
}

// Headers of every kind, each declaring more pixels than its file holds, or cut inside the
// header itself: refused by name, with the declared size and the file's, before SDL is given
// the bytes (it allocates the whole picture from the header first). The first is the 25-byte
// OS/2 file that took the game from 141 MB to 1.79 GB.
TEST(BitmapPixels, EveryHeaderKindIsCheckedAgainstTheFileBeforeAnythingIsAllocated) {
    Testing::TempDir dir;
    const auto little = [](std::uint32_t value, int count) {
        std::string bytes;
        for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    // File header, then an info header of `infoBytes` with 32-bit sizes, 24 bits a pixel.
    const auto info = [&](std::uint32_t infoBytes, std::int32_t w, std::int32_t h,
                          std::size_t pixelBytes) {
        std::string bytes = "BM" + little(0, 4) + little(0, 4) + little(14 + infoBytes, 4) +
                            little(infoBytes, 4) + little(static_cast<std::uint32_t>(w), 4) +
                            little(static_cast<std::uint32_t>(h), 4) + little(1, 2) + little(24, 2);
        bytes.resize(14 + infoBytes, '\0');
        return bytes + std::string(pixelBytes, '\x40');
    };
    const std::string os2Huge = "BM" + little(25, 4) + little(0, 4) + little(26, 4) +
                                little(12, 4) + little(62868, 2) + little(13502, 2) + little(1, 2) +
                                std::string(1, '\x18');
    ASSERT_EQ(os2Huge.size(), 25u);
    const std::string os2Short = "BM" + little(0, 4) + little(0, 4) + little(26, 4) +
                                 little(12, 4) + little(64, 2) + little(64, 2) + little(1, 2) +
                                 little(24, 2) + std::string(100, '\x40');
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"os2-25-bytes.bmp", os2Huge,
         "is too short to be a bitmap: 25 bytes, cut inside its "
         "headers of 26 bytes"},
        {"os2-core.bmp", os2Short,
         "declares 64 x 64 pixels at 24 bits, which take 12314 bytes, "
         "but the file has only 126"},
        {"os2-v2.bmp", info(16, 4000, 4000, 10), "declares 4000 x 4000 pixels at 24 bits"},
        {"info-40.bmp", info(40, 4096, 4096, 100), "but the file has only 154"},
        {"info-108.bmp", info(108, 2048, -2048, 100), "declares 2048 x 2048 pixels"},
        {"info-124.bmp", info(124, 100, 100, 0), "but the file has only 138"},
        {"cut-in-info.bmp", info(40, 4, 4, 0).substr(0, 30), "cut inside its headers of 54"},
        {"unknown-header.bmp", info(13, 4, 4, 64), "its header of 13 bytes is of no known kind"},
        {"no-pixels.bmp", info(40, 0, 5, 0), "declares 0 x 5 pixels"},
        {"odd-bits.bmp",
         [&] {
             std::string bytes = info(40, 2, 2, 64);
             bytes[28] = 7;
             return bytes;
         }(),
         "declares 7 bits a pixel"},
    };
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::WriteBytes(dir / c.name, c.bytes);
        const auto bitmap = LoadBitmapPixels(dir / c.name, 32, 256);
        ASSERT_FALSE(bitmap.ok());
        EXPECT_EQ(bitmap.status().code, Base::StatusCode::BadValue);
        EXPECT_NE(bitmap.status().text.find((dir / c.name).string() + ": "), std::string::npos)
            << bitmap.status().text;
        EXPECT_NE(bitmap.status().text.find(c.reason), std::string::npos) << bitmap.status().text;
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // None of the declared pictures was ever allocated: the largest is 48 MiB, the first 2.4 GiB.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024);
}

// A whole picture of every header kind still loads: the checks count the same bytes SDL reads.
TEST(BitmapPixels, WholeBitmapsOfEveryHeaderKindLoad) {
    Testing::TempDir dir;
    const auto little = [](std::uint32_t value, int count) {
        std::string bytes;
        for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    // 2 x 2 pixels at 24 bits: rows of 6 bytes padded to 8.
    const std::string pixels = std::string("\x00\x00\xFF\x00\xFF\x00\0\0", 8) +
                               std::string("\xFF\x00\x00\xFF\xFF\xFF\0\0", 8);
    const std::string os2 = "BM" + little(26 + 16, 4) + little(0, 4) + little(26, 4) +
                            little(12, 4) + little(2, 2) + little(2, 2) + little(1, 2) +
                            little(24, 2) + pixels;
    std::string v4 = "BM" + little(14 + 108 + 16, 4) + little(0, 4) + little(14 + 108, 4) +
                     little(108, 4) + little(2, 4) + little(2, 4) + little(1, 2) + little(24, 2);
    v4.resize(14 + 108, '\0');
    v4 += pixels;
    for (const auto& [name, bytes] : {std::pair<const char*, std::string>{"os2.bmp", os2},
                                      std::pair<const char*, std::string>{"v4.bmp", v4}}) {
        SCOPED_TRACE(name);
        Testing::WriteBytes(dir / name, bytes);
        const auto bitmap = LoadBitmapPixels(dir / name, 0, 0);
        ASSERT_TRUE(bitmap.ok()) << bitmap.status().text;
        EXPECT_EQ(bitmap->width, 2);
        EXPECT_EQ(bitmap->height, 2);
        // Bottom-up rows: the file's first row is the picture's last.
        EXPECT_EQ(bitmap->pixels[2], 0xFFFF0000u);
        EXPECT_EQ(bitmap->pixels[1], 0xFFFFFFFFu);
    }
}

TEST(BitmapPixels, AFolderIsRefusedByName) {
    Testing::TempDir dir;
    std::filesystem::create_directories(dir / "folder.bmp");
    const auto bitmap = LoadBitmapPixels(dir / "folder.bmp", 0, 0);
    EXPECT_FALSE(bitmap.ok());
    EXPECT_EQ(bitmap.status().code, Base::StatusCode::CannotOpen);
    const std::string& error = bitmap.status().text;
    EXPECT_NE(error.find("folder.bmp: is a folder"), std::string::npos) << error;
}

// The most this process has ever held, in KiB.
long PeakKib() {
    rusage usage{};
    // The peak never falls during the life of the process, so a test can only compare its value
    // before and after.
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(BitmapPixels, WhatIsNoBitmapIsRefusedByNameAtOnce) {
    Testing::TempDir dir;
    const auto sparseGigabyte = [](const std::filesystem::path& path) {
        // A real bitmap at the front, then a gigabyte the file system need not store.
        ASSERT_TRUE(Testing::WriteBitmap(path, 2, 1, {0xFF0000, 0x0000FF}));
        std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
    };
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
        Base::StatusCode code;
    };
    const Case cases[] = {
        {"huge.bmp", sparseGigabyte, "the file is 1024 MiB, larger than any bitmap",
         Base::StatusCode::BadValue},
        {"zero.bmp",
         [](const std::filesystem::path& path) {
             std::filesystem::create_symlink("/dev/zero", path);
         },
         "it is a device, not a regular file", Base::StatusCode::CannotRead},
        {"pipe.bmp",
         [](const std::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); },
         "it is a named pipe, not a regular file", Base::StatusCode::CannotRead},
        {"folder.bmp",
         [](const std::filesystem::path& path) { std::filesystem::create_directories(path); },
         "is a folder", Base::StatusCode::CannotOpen},
        {"claims.bmp",
         [](const std::filesystem::path& path) {
             Testing::WriteBytes(path, BitmapHeader(16384, 16384, 48));
         },
         "larger than any texture can be", Base::StatusCode::BadValue},
        {"truncated.bmp",
         [](const std::filesystem::path& path) {
             Testing::WriteBytes(path, BitmapHeader(64, 64, 100));
         },
         "", Base::StatusCode::BadValue},
        {"zip.bmp",
         [](const std::filesystem::path& path) {
             Testing::WriteBytes(path, "PK\3\4 not a bitmap");
         },
         "is not a Windows bitmap", Base::StatusCode::BadValue},
    };
    const long peakBefore = PeakKib();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(dir / c.name);
        ASSERT_FALSE(HasFatalFailure());
        const auto start = std::chrono::steady_clock::now();
        const auto bitmap = LoadBitmapPixels(dir / c.name, 0, 0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        ASSERT_FALSE(bitmap.ok());
        EXPECT_EQ(bitmap.status().code, c.code) << Base::StatusCodeName(bitmap.status().code);
        const std::string& error = bitmap.status().text;
        EXPECT_NE(error.find((dir / c.name).string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Nothing was read whole: the gigabyte and the endless device stayed where they were.
    EXPECT_LT(PeakKib() - peakBefore, 64 * 1024);
}

TEST(BitmapPixels, OrdinaryBitmapsStillLoad) {
    Testing::TempDir dir;
    ASSERT_TRUE(Testing::WriteBitmap(dir / "two.bmp", 2, 1, {0xFF0000, 0x0000FF}));
    const auto bitmap = LoadBitmapPixels(dir / "two.bmp", 0, 0);
    ASSERT_TRUE(bitmap.ok()) << bitmap.status().text;
    EXPECT_TRUE(bitmap.status().ok());
    EXPECT_EQ(bitmap->width, 2);
    EXPECT_EQ(bitmap->height, 1);
    EXPECT_EQ(bitmap->pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF0000FFu}));
    // Stretched to a texture's size, nearest texel.
    const auto stretched = LoadBitmapPixels(dir / "two.bmp", 4, 2);
    ASSERT_TRUE(stretched.ok()) << stretched.status().text;
    EXPECT_EQ(stretched->width, 4);
    EXPECT_EQ(stretched->height, 2);
    EXPECT_EQ(stretched->pixels,
              (std::vector<std::uint32_t>{0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu,
                                          0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu}));
}

}  // namespace
}  // namespace Platform::Display
