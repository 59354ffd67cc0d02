#pragma once
// Which map cells the 30 x 30 terrain window shows while the player moves. The window keeps
// the player on its middle tile, held on the map near its edges; but the window is a
// diamond whose side points lie off the picture, and a tall hill lifts a tile past its top,
// so that rule alone can lose the player. Then the view takes another offset that shows
// the player, even one that reaches past the map's edge (cells there are not drawn).

#include <functional>

namespace Game::Graphics {

struct ViewOffset {
    int x = 0;
    int y = 0;
    friend bool operator==(const ViewOffset&, const ViewOffset&) = default;
};

// The player's cell minus 15 on each axis, each kept in 0..170: the player on window tile
// (15, 15) except near the map's edges.
ViewOffset CentredViewOffset(int playerX, int playerY);

// The offset for the player on cell (playerX, playerY), where `shows(offset)` tells whether
// the player's tile and quad lie inside the picture with the view at that offset:
// - the centred offset, when it shows the player;
// - otherwise `current`, when it shows the player, so the view does not slide along with
//    every step of a player the centred offset cannot show;
// - otherwise, of the offsets that keep the player's cell in the window and show it, the
//    one nearest to the centred offset (ties: the player nearer the window's middle tile);
// - the centred offset when no offset shows the player.
ViewOffset ChooseViewOffset(int playerX, int playerY, ViewOffset current,
                            const std::function<bool(ViewOffset)>& shows);

}  // namespace Game::Graphics
