#pragma once
// One bitmap of the artwork and the file name the game and the tools look it up by.

#include <QImage>
#include <QString>

#include <vector>

namespace Artwork {

struct NamedImage {
    QString fileName;
    QImage image;
};

using ImageList = std::vector<NamedImage>;

}  // namespace Artwork
