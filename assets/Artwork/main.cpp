// Writes the game's artwork into a folder: the texture sets, the menu bitmaps and the tunnel
// wall, as 24-bit BMP files. The build runs it into the program directory's textures/.
//
//   artwork_generator OUTPUT_FOLDER
//
// Exit codes: 0 every file written; 1 a file could not be written (named on stderr);
// 2 wrong arguments.

#include "assets/Artwork/MenuArtwork.h"
#include "assets/Artwork/TextureSets.h"
#include "assets/Artwork/TunnelWall.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // The logo's lettering needs the font database, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: artwork_generator OUTPUT_FOLDER\n");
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
