#pragma once
// The programs' icons, drawn from the game's own artwork: the game's is its emblem; each
// tool's is a tile of the terrain it works on in a brass frame, the emblem in its corner.

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace Artwork {

// The programs with a window, hence an icon and a desktop entry: the game first.
QStringList IconPrograms();

// The sizes the desktop's icon theme is given, in pixels (square).
std::vector<int> ThemeIconSizes();
// The sizes the programs carry inside them for their windows' title bars and task lists.
std::vector<int> WindowIconSizes();

// The icon of one of IconPrograms() at size x size pixels, with transparency; a null image
// for an unknown program.
QImage DrawProgramIcon(const QString& program, int size);

}  // namespace Artwork
