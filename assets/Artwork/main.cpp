// Writes the game's artwork into a folder: the texture sets, the menu bitmaps and the tunnel
// wall, as 24-bit BMP files. The build runs it into the program directory's textures/.
// The programs' icons come from the same artwork: as PNG files in an icon theme's layout
// (<folder>/hicolor/<N>x<N>/apps/<program>.png) for the desktop, and as a C++ source of
// their pixels that the programs are built with, for their windows.
//
//   artwork_generator OUTPUT_FOLDER
//   artwork_generator --icons FOLDER
//   artwork_generator --icon-source FILE.cpp
//
// Exit codes: 0 every file written; 1 a file could not be written (named on stderr);
// 2 wrong arguments.

#include "Base/SafeFileWriter.h"
#include "assets/Artwork/MenuArtwork.h"
#include "assets/Artwork/ProgramIcons.h"
#include "assets/Artwork/TextureSets.h"
#include "assets/Artwork/TunnelWall.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

int WriteThemeIcons(const QString& root) {
    for (const QString& program : Artwork::IconPrograms()) {
        for (const int size : Artwork::ThemeIconSizes()) {
            const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
            const QString path = folder + "/" + program + ".png";
            if (!QDir().mkpath(folder) || !Artwork::DrawProgramIcon(program, size).save(path)) {
                std::fprintf(stderr, "artwork_generator: %s: cannot write the icon\n",
                             qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}

// Bytes R, G, B, A per pixel (not premultiplied), rows from the top: what both SDL and
// QImage take without conversion tables of their own.
void WritePixelList(std::ostringstream& out, const QImage& icon) {
    const QImage rgba = icon.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* row = rgba.constScanLine(y);
        for (int x = 0; x < rgba.width() * 4; ++x) {
            out << int(row[x]) << ((x % 32 == 31) ? ",\n" : ",");
        }
    }
}

// A stream rather than string joins: GCC 12 at -O3 gives false -Wrestrict alarms on those.
int WriteIconSource(const QString& path) {
    std::ostringstream out;
    out << "// Made at build time by artwork_generator --icon-source: the programs' window "
           "icons.\n#include \"Platform/Icons/ProgramIcons.h\"\n\n"
           "namespace Platform::Icons {\nnamespace {\n\n";
    const QStringList programs = Artwork::IconPrograms();
    const std::vector<int> sizes = Artwork::WindowIconSizes();
    for (int p = 0; p < programs.size(); ++p) {
        for (std::size_t s = 0; s < sizes.size(); ++s) {
            out << "const unsigned char kPixels" << p << "_" << s << "[] = {\n";
            WritePixelList(out, Artwork::DrawProgramIcon(programs[p], sizes[s]));
            out << "};\n";
        }
        out << "const IconPixels kIcons" << p << "[] = {";
        for (std::size_t s = 0; s < sizes.size(); ++s) {
            out << "{" << sizes[s] << ", kPixels" << p << "_" << s << "}, ";
        }
        out << "};\n\n";
    }
    out << "struct NamedIcon {\n    std::string_view program;\n"
           "    std::span<const IconPixels> icons;\n};\n"
           "const NamedIcon kNamedIcons[] = {\n";
    for (int p = 0; p < programs.size(); ++p) {
        out << "    {\"" << programs[p].toStdString() << "\", kIcons" << p << "},\n";
    }
    out << "};\n\n}  // namespace\n\n"
           "std::span<const IconPixels> ProgramIcon(std::string_view program) {\n"
           "    for (const NamedIcon& named : kNamedIcons) {\n"
           "        if (named.program == program) return named.icons;\n    }\n"
           "    return {};\n}\n\n}  // namespace Platform::Icons\n";
    const Base::Status written = Base::WriteFileWhole(path.toStdString(), out.str());
    if (!written.ok()) {
        std::fprintf(stderr, "artwork_generator: %s\n", written.text.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The logo's lettering needs the font database, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 3 && arguments[1] == "--icons") return WriteThemeIcons(arguments[2]);
    if (arguments.size() == 3 && arguments[1] == "--icon-source") {
        return WriteIconSource(arguments[2]);
    }
    if (arguments.size() != 2 || arguments[1].startsWith("--")) {
        std::fprintf(stderr,
                     "usage: artwork_generator OUTPUT_FOLDER\n"
                     "       artwork_generator --icons FOLDER\n"
                     "       artwork_generator --icon-source FILE.cpp\n");
        return 2;
    }
    const QDir folder(arguments[1]);
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "artwork_generator: %s: cannot create the folder\n",
                     qPrintable(folder.path()));
        return 1;
    }

    Artwork::ImageList images = Artwork::BuildTextureSets();
    for (Artwork::NamedImage& image : Artwork::BuildMenuArtwork()) images.push_back(image);
    images.push_back(Artwork::BuildTunnelWall());

    for (const Artwork::NamedImage& image : images) {
        const QString path = folder.filePath(image.fileName);
        // Qt writes 32-bit-per-pixel images as 24-bit BMP files, the depth the game expects.
        if (!image.image.convertToFormat(QImage::Format_RGB32).save(path, "BMP")) {
            std::fprintf(stderr, "artwork_generator: %s: cannot write the bitmap\n",
                         qPrintable(path));
            return 1;
        }
    }
    return 0;
}
