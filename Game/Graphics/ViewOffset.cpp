/*
 * Picks the map offset of the terrain window so that the player can be seen. Cheap choices come
 * first, the centred offset and then the current one, and only when both fail are the offsets with
 * the player's cell in the window searched.
 */
#include "Game/Graphics/ViewOffset.h"

#include <algorithm>
#include <limits>

#include "Game/Graphics/TerrainModel.h"

namespace Game::Graphics {
namespace {

constexpr int kMiddleTile = 15;

bool InWindow(int playerX, int playerY, ViewOffset offset) {
    const int i = playerX - offset.x, j = playerY - offset.y;
    return i >= 0 && i < kWindowTiles && j >= 0 && j < kWindowTiles;
}

int Squared(int value) { return value * value; }

}  // namespace

ViewOffset CentredViewOffset(int playerX, int playerY) {
    return {std::clamp(playerX - kMiddleTile, 0, kMaxViewOffset),
            std::clamp(playerY - kMiddleTile, 0, kMaxViewOffset)};
}

ViewOffset ChooseViewOffset(int playerX, int playerY, ViewOffset current,
                            const std::function<bool(ViewOffset)>& shows) {
    const ViewOffset centred = CentredViewOffset(playerX, playerY);
    if (shows(centred)) return centred;
    if (InWindow(playerX, playerY, current) && shows(current)) return current;
    ViewOffset best = centred;
    // Nearest first, then the player nearer the middle tile.
    auto cost = [&](ViewOffset o) {
        const long far = Squared(o.x - centred.x) + Squared(o.y - centred.y);
        const long offMiddle =
            Squared(playerX - o.x - kMiddleTile) + Squared(playerY - o.y - kMiddleTile);
        // The factor makes distance decide first, as offMiddle is at most 15 * 15 * 2 = 450. For a
        // player at x 5 the centred x is 0; x offsets -1 and 1 are equally far, but cost 4177 and
        // 4217 with y centred, so -1 wins.
        return far * 4096 + offMiddle;
    };
    long bestCost = std::numeric_limits<long>::max();
    for (int i = 0; i < kWindowTiles; ++i) {
        for (int j = 0; j < kWindowTiles; ++j) {
            const ViewOffset candidate{playerX - i, playerY - j};
            const long c = cost(candidate);
            // Testing the cost first spares calls to `shows` that could not change the result.
            if (c < bestCost && shows(candidate)) {
                best = candidate;
                bestCost = c;
            }
        }
    }
    return best;
}

}  // namespace Game::Graphics
