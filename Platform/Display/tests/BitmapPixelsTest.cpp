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
    const auto put = [&bytes](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(54 + static_cast<std::uint32_t>(pixelBytes), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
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
