/*
 * Paints seven terrain sheets in memory, each a column of eight tiles, and returns them paired
 * with their file names. Each terrain function supplies two callbacks: one gives the ground colour
 * of a pixel, the other adds the details of a given row. The shared builder starts every tile from
 * that same ground, lets the row's details paint over it and copies the result into the sheet. The
 * ground has to repeat every 32 pixels both ways, because neighbouring tiles meet on it. Fixed
 * seeds drive the noise and the placement of details, and the terrains share no mutable state.
 */
#include "assets/Artwork/TextureSets.h"

#include "assets/Artwork/PeriodicNoise.h"
#include "assets/Artwork/TilePainter.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace Artwork {

namespace {

using Ground = std::function<Rgb(int x, int y)>;
using Features = std::function<void(TilePainter& tile, int row, FeatureRandom& random)>;

// The tile is painted afresh for every row, so nothing drawn in one row carries into the next.
// Both callbacks are used only during this call, which is why callers may pass lambdas that refer
// to their own local noise objects.
QImage BuildSet(const Ground& ground, const Features& features, std::uint32_t seed) {
    // QImage leaves new pixels uninitialised, so the loop below has to copy a tile into every one
    // of the eight rows.
    QImage set(kTileSize, kTileSize * kTilesPerSet, QImage::Format_RGB32);
    for (int row = 0; row < kTilesPerSet; ++row) {
        TilePainter tile(ground);
        // Each row gets its own generator, so changing the draws in one row leaves the others as
        // they were. The seeds cannot collide: the sets contribute 131 to 917, less than the 7919
        // between rows. Set 2, row 3 gives 262 + 23757 = 24019.
        FeatureRandom random(seed * 131u + static_cast<std::uint32_t>(row) * 7919u);
        // Row 0 matches no case in any of the terrain callbacks, so the first tile of each sheet
        // stays bare ground.
        features(tile, row, random);
        tile.CopyInto(set, row);
    }
    return set;
}

// Features stay clear of the faded rim so that they keep their full strength.
double Inside(FeatureRandom& random) { return random.Between(7.0, 25.0); }

// One full turn in radians. The ground waves below multiply it by whole numbers of turns per tile,
// so that they close on themselves at the edges.
constexpr double kTau = 2.0 * std::numbers::pi;

QImage Grass() {
    const PeriodicNoise noise(kTileSize, 11);
    const PeriodicNoise blades(kTileSize, 12);
    // The noise objects are captured by reference and must outlive every call; they do, since
    // BuildSet finishes before this function returns.
    const Ground ground = [&](int x, int y) {
        const double n = noise.Fractal(x, y, 2, 16);
        const double blade = blades.Octave(x, y, 32, 8);
        Rgb c = Mix(Rgb{52, 98, 34}, Rgb{112, 158, 62}, n);
        // The factor is centred on 1: a blade value of 0.5 gives 0.86 + 0.14 = 1.0, so this adds
        // contrast without shifting the overall brightness.
        return Scale(c, 0.86 + 0.28 * blade);
    };
    const Features features = [](TilePainter& tile, int row, FeatureRandom& random) {
        switch (row) {
            case 1:  // darker tufts
                for (int i = 0; i < 6; ++i) {
                    const double x = Inside(random), y = Inside(random);
                    // y grows downwards, so subtracting 3.5 points the blade up. The two strokes
                    // share a root and lean 1.5 pixels either way, forming a V.
                    tile.Stroke(x, y, x - 1.5, y - 3.5, 1.0, Rgb{34, 70, 22}, 0.8);
                    tile.Stroke(x, y, x + 1.5, y - 3.5, 1.0, Rgb{34, 70, 22}, 0.8);
                }
                break;
            case 2:  // daisies
                for (int i = 0; i < 5; ++i) {
                    const double x = Inside(random), y = Inside(random);
                    tile.Spot(x, y, 1.6, 0.6, Rgb{240, 240, 232});
                    // The yellow centre goes on after the petals; in the other order the larger
                    // pale spot would cover it.
                    tile.Spot(x, y, 0.7, 0.4, Rgb{236, 200, 60});
                }
                break;
            case 3:  // buttercups
                for (int i = 0; i < 7; ++i)
                    tile.Spot(Inside(random), Inside(random), 1.3, 0.6, Rgb{238, 208, 52});
                break;
            case 4:  // clover patches
                for (int i = 0; i < 3; ++i)
                    tile.Spot(Inside(random), Inside(random), random.Between(3.0, 5.0), 2.0,
                              Rgb{40, 96, 38}, 0.7);
                break;
            case 5:  // a few pebbles
                for (int i = 0; i < 3; ++i)
                    tile.Pebble(Inside(random), Inside(random), random.Between(1.3, 2.2),
                                Rgb{150, 146, 136});
                break;
            case 6:  // a worn earthy patch
                // The centre moves at most 2 pixels from the middle, so with radius 8 the patch
                // stays between 6 and 26 on both axes.
                tile.Spot(16 + random.Between(-2, 2), 16 + random.Between(-2, 2), 8.0, 5.0,
                          Rgb{118, 92, 58}, 0.75);
                break;
            case 7:  // dry, yellowed grass
                for (int i = 0; i < 4; ++i)
                    tile.Spot(Inside(random), Inside(random), random.Between(3.0, 6.0), 3.0,
                              Rgb{150, 150, 70}, 0.55);
                break;
            default:
                break;
        }
    };
    return BuildSet(ground, features, 1);
}

QImage Rock() {
    const PeriodicNoise noise(kTileSize, 21);
    const PeriodicNoise cracks(kTileSize, 22);
    const PeriodicNoise grain(kTileSize, 23);
    const Ground ground = [&](int x, int y) {
        const double n = noise.Fractal(x, y, 2, 8);
        // Two full bands fit in the tile's height, so the wave at y = 32 would equal that at y =
        // 0. The noise term bends the bands and keeps the match, as it repeats with the tile too.
        const double strata = 0.5 + 0.5 * std::sin(kTau * (2.0 * y / kTileSize + 0.6 * n));
        // The weights 0.7 and 0.3 add up to 1, so the blend stays between the two colours as long
        // as both inputs lie within 0 to 1.
        Rgb c = Mix(Rgb{92, 90, 86}, Rgb{158, 152, 142}, 0.7 * n + 0.3 * strata);
        c = Scale(c, 0.9 + 0.2 * grain.Octave(x, y, 32));
        // Darkens along the ridge lines: a ridge value of 1 leaves 55% of the brightness, a value
        // of 0 leaves the pixel alone.
        return Scale(c, 1.0 - 0.45 * cracks.Ridge(x, y, 4));
    };
    const Features features = [](TilePainter& tile, int row, FeatureRandom& random) {
        switch (row) {
            // The braces give x and y a scope of their own; without them the later case labels
            // would jump past their initialisation, which C++ rejects.
            case 1:  // a fresh crack
            {
                // Four joined pieces, each 4.5 pixels tall, run from y = 7 to y = 25, the same
                // span that Inside allows. Each piece starts where the last one ended, so the
                // crack has no gaps.
                double x = Inside(random), y = 7.0;
                for (int i = 0; i < 4; ++i) {
                    const double nx = x + random.Between(-4, 4), ny = y + 4.5;
                    tile.Stroke(x, y, nx, ny, 1.0, Rgb{48, 46, 44}, 0.85);
                    x = nx;
                    y = ny;
                }
                break;
            }
            case 2:  // moss
                for (int i = 0; i < 3; ++i)
                    tile.Spot(Inside(random), Inside(random), random.Between(2.5, 4.5), 2.0,
                              Rgb{78, 108, 48}, 0.8);
                break;
            case 3:  // lichen
                for (int i = 0; i < 6; ++i)
                    tile.Spot(Inside(random), Inside(random), random.Between(1.0, 2.0), 0.8,
                              Rgb{196, 150, 60}, 0.85);
                break;
            case 4:  // a boulder
                tile.Pebble(16, 15, 7.5, Rgb{136, 132, 124});
                break;
            case 5:  // scree
                for (int i = 0; i < 6; ++i)
                    tile.Pebble(Inside(random), Inside(random), random.Between(1.2, 2.4),
                                Rgb{128, 124, 118});
                break;
            case 6:  // a wet, dark seep
                tile.Spot(16, 16, 8.0, 5.0, Rgb{70, 72, 76}, 0.7);
                break;
            case 7:  // a quartz vein
                tile.Stroke(6, 20, 26, 11, 2.0, Rgb{222, 220, 212}, 0.85);
                break;
            default:
                break;
        }
    };
    return BuildSet(ground, features, 2);
}

QImage Sand() {
    const PeriodicNoise noise(kTileSize, 31);
    const PeriodicNoise grain(kTileSize, 32);
    const Ground ground = [&](int x, int y) {
        const double n = noise.Fractal(x, y, 2, 8);
        // Three turns down the tile and one across give slanted ripples that still meet at both
        // pairs of edges. The 1.0 factor matters: x / kTileSize in integers would be 0 for every
        // pixel and the slant would vanish.
        const double ripple =
            0.5 + 0.5 * std::sin(kTau * (3.0 * y / kTileSize + 1.0 * x / kTileSize) + 3.0 * n);
        Rgb c = Mix(Rgb{192, 166, 110}, Rgb{228, 206, 152}, 0.55 * ripple + 0.45 * n);
        return Scale(c, 0.93 + 0.14 * grain.Octave(x, y, 32));
    };
    const Features features = [](TilePainter& tile, int row, FeatureRandom& random) {
        switch (row) {
            case 1:  // shells
                for (int i = 0; i < 3; ++i)
                    tile.Pebble(Inside(random), Inside(random), 1.4, Rgb{244, 232, 214});
                break;
            case 2:  // pebbles
                for (int i = 0; i < 4; ++i)
                    tile.Pebble(Inside(random), Inside(random), random.Between(1.2, 2.0),
                                Rgb{150, 136, 112});
                break;
            case 3:  // damp sand
                tile.Spot(16, 16, 9.0, 6.0, Rgb{160, 134, 90}, 0.7);
                break;
            case 4:  // dune grass
                for (int i = 0; i < 3; ++i) {
                    const double x = Inside(random), y = Inside(random) + 2;
                    // Five blades fan out from one root. The middle one is 4.5 pixels tall and the
                    // outer two 2.5, leaning 3.2 pixels to either side.
                    for (int k = -2; k <= 2; ++k)
                        tile.Stroke(x, y, x + 1.6 * k, y - 4.5 + std::abs(k), 1.0,
                                    Rgb{118, 140, 62}, 0.9);
                }
                break;
            case 5:  // wind-blown darker streaks
                for (int i = 0; i < 3; ++i) {
                    // The streaks start near y = 9, 15 and 21; a shift of at most 1 pixel keeps
                    // them apart and in order.
                    const double y = 9.0 + 6.0 * i + random.Between(-1, 1);
                    tile.Stroke(8, y, 24, y + 2, 1.5, Rgb{176, 148, 100}, 0.6);
                }
                break;
            case 6:  // driftwood
                tile.Stroke(9, 20, 23, 13, 2.2, Rgb{126, 100, 72});
                // The branch starts within half a pixel of the trunk's centre line, which passes
                // through y = 15.5 at x = 18, so the two look joined.
                tile.Stroke(18, 15, 21, 10, 1.2, Rgb{126, 100, 72});
                break;
            case 7:  // a starfish
                for (int k = 0; k < 5; ++k) {
                    // Subtracting a quarter turn makes the first arm point straight up: k = 0 ends
                    // at (16, 11). The others follow at steps of 72 degrees.
                    const double a = kTau * k / 5.0 - kTau / 4.0;
                    tile.Stroke(16, 16, 16 + 5.0 * std::cos(a), 16 + 5.0 * std::sin(a), 1.8,
                                Rgb{214, 110, 70});
                }
                break;
            default:
                break;
        }
    };
    return BuildSet(ground, features, 3);
}

QImage Snow() {
    const PeriodicNoise noise(kTileSize, 41);
    const PeriodicNoise grain(kTileSize, 42);
    const Ground ground = [&](int x, int y) {
        const double n = noise.Fractal(x, y, 2, 8);
        // The dark end is the bluer one: blue exceeds red by 28 there but only by 6 at the light
        // end, so hollows look cold and not merely grey.
        Rgb c = Mix(Rgb{196, 206, 224}, Rgb{246, 248, 252}, n);
        return Scale(c, 0.97 + 0.05 * grain.Octave(x, y, 32));
    };
    const Features features = [](TilePainter& tile, int row, FeatureRandom& random) {
        switch (row) {
            case 1:  // sparkle
                for (int i = 0; i < 8; ++i)
                    tile.Spot(Inside(random), Inside(random), 0.8, 0.3, Rgb{255, 255, 255});
                break;
            case 2:  // blue drift shadows
                for (int i = 0; i < 2; ++i) {
                    const double y = Inside(random);
                    tile.Stroke(7, y, 25, y + random.Between(-3, 3), 3.0, Rgb{170, 186, 214}, 0.6);
                }
                break;
            case 3:  // ice
                tile.Spot(16, 16, 9.0, 4.0, Rgb{176, 210, 232}, 0.8);
                tile.Stroke(11, 13, 17, 15, 1.0, Rgb{236, 246, 252}, 0.8);
                break;
            case 4:  // a rock showing through
                tile.Pebble(16, 16, 4.5, Rgb{104, 100, 98});
                // The snow cap is laid over the finished stone, up and to the left of its centre,
                // so the lower right stays bare.
                tile.Spot(15, 13.5, 3.0, 1.5, Rgb{238, 242, 250}, 0.9);
                break;
            case 5:  // tracks
                for (int i = 0; i < 4; ++i)
                    tile.Spot(12.0 + (i % 2) * 7.0, 8.0 + 5.0 * i, 1.4, 0.8, Rgb{164, 178, 204},
                              0.8);
                break;
            case 6:  // grass tips poking through
                for (int i = 0; i < 6; ++i) {
                    const double x = Inside(random), y = Inside(random);
                    tile.Stroke(x, y, x + random.Between(-1, 1), y - 2.5, 1.0, Rgb{98, 116, 70},
                                0.8);
                }
                break;
            case 7:  // wind crust
                for (int i = 0; i < 4; ++i) {
                    const double y = 8.0 + 5.0 * i;
                    tile.Stroke(7, y, 25, y - 1.0, 1.0, Rgb{216, 224, 240}, 0.8);
                }
                break;
            default:
                break;
        }
    };
    return BuildSet(ground, features, 4);
}

QImage Water() {
    const PeriodicNoise noise(kTileSize, 51);
    const PeriodicNoise swell(kTileSize, 52);
    const Ground ground = [&](int x, int y) {
        const double n = noise.Fractal(x, y, 2, 8);
        // One turn across and two down keep the crests continuous from tile to tile; the noise
        // term makes them wander.
        const double wave =
            0.5 + 0.5 * std::sin(kTau * (1.0 * x / kTileSize + 2.0 * y / kTileSize) + 5.0 * n);
        Rgb c = Mix(Rgb{26, 64, 112}, Rgb{52, 110, 160}, 0.6 * n + 0.4 * swell.Octave(x, y, 4));
        // Only the crests are lightened. The blend starts from 0 at the threshold, so there is no
        // hard outline, and peaks at 0.14 * 4 = 0.56 when wave is 1.
        if (wave > 0.86) c = Mix(c, Rgb{140, 190, 220}, (wave - 0.86) * 4.0);
        return c;
    };
    const Features features = [](TilePainter& tile, int row, FeatureRandom& random) {
        switch (row) {
            case 1:  // ripple rings
                // Each ring is drawn as 48 short chords. The largest radius of 9 leaves 7 pixels
                // to the tile's edge, clear of most of the fading.
                for (double r : {3.0, 6.0, 9.0})
                    for (int k = 0; k < 48; ++k) {
                        // At radius 3 a chord is only about 0.4 pixels long, so neighbouring
                        // strokes overlap and their colour builds up, hence the low strength of
                        // 0.35.
                        const double a0 = kTau * k / 48.0, a1 = kTau * (k + 1) / 48.0;
                        tile.Stroke(16 + r * std::cos(a0), 16 + r * std::sin(a0),
                                    16 + r * std::cos(a1), 16 + r * std::sin(a1), 1.0,
                                    Rgb{120, 170, 210}, 0.35);
                    }
                break;
            case 2:  // sparkles
                for (int i = 0; i < 6; ++i)
                    tile.Spot(Inside(random), Inside(random), 1.0, 0.5, Rgb{220, 238, 250});
                break;
            case 3:  // foam
                for (int i = 0; i < 10; ++i)
                    tile.Spot(Inside(random), Inside(random), random.Between(0.8, 1.8), 0.8,
                              Rgb{222, 234, 240}, 0.8);
                break;
            case 4:  // a lily pad
                tile.Spot(16, 16, 5.0, 1.0, Rgb{58, 120, 50});
                // The notch ends about 5.4 pixels from the centre, just past the leaf's radius of
                // 5, so it cuts through the rim.
                tile.Stroke(16, 16, 20.5, 13, 1.2, Rgb{40, 78, 60});
                tile.Spot(13, 18, 1.3, 0.6, Rgb{240, 190, 210});
                break;
            case 5:  // shallows
                tile.Spot(16, 16, 9.0, 6.0, Rgb{70, 140, 150}, 0.7);
                break;
            case 6:  // reeds
                for (int i = 0; i < 5; ++i) {
                    const double x = Inside(random), y = Inside(random) + 3;
                    // Roots are set 3 pixels lower than Inside gives, which centres the
                    // 6-pixel-tall reeds on the chosen point.
                    tile.Stroke(x, y, x + random.Between(-1.5, 1.5), y - 6, 1.0, Rgb{96, 120, 60});
                }
                break;
            case 7:  // deep water
                // With a softness of 7 out of a radius of 10, full strength is reached only within
                // 3 pixels of the centre and the depth fades in gradually.
                tile.Spot(16, 16, 10.0, 7.0, Rgb{14, 36, 74}, 0.75);
                break;
            default:
                break;
        }
    };
    return BuildSet(ground, features, 5);
}

QImage Earth() {
    const PeriodicNoise noise(kTileSize, 61);
    const PeriodicNoise clods(kTileSize, 62);
    const Ground ground = [&](int x, int y) {
        const double n = noise.Fractal(x, y, 2, 16);
        Rgb c = Mix(Rgb{86, 60, 38}, Rgb{142, 104, 68}, n);
        return Scale(c, 0.85 + 0.3 * clods.Octave(x, y, 16));
    };
    const Features features = [](TilePainter& tile, int row, FeatureRandom& random) {
        switch (row) {
            case 1:  // pebbles
                for (int i = 0; i < 5; ++i)
                    tile.Pebble(Inside(random), Inside(random), random.Between(1.0, 2.0),
                                Rgb{150, 140, 126});
                break;
            case 2:  // roots
                tile.Stroke(7, 12, 16, 16, 1.2, Rgb{60, 40, 24});
                // This stroke and the next both leave from (16, 16), where the first one ended, so
                // the root forks there.
                tile.Stroke(16, 16, 25, 13, 1.0, Rgb{60, 40, 24});
                tile.Stroke(16, 16, 19, 24, 1.0, Rgb{60, 40, 24});
                break;
            case 3:  // dried cracks
                tile.Stroke(8, 10, 16, 16, 1.0, Rgb{58, 40, 26});
                tile.Stroke(16, 16, 24, 12, 1.0, Rgb{58, 40, 26});
                tile.Stroke(16, 16, 14, 25, 1.0, Rgb{58, 40, 26});
                tile.Stroke(14, 25, 22, 24, 1.0, Rgb{58, 40, 26});
                break;
            case 4:  // sprouts
                for (int i = 0; i < 5; ++i) {
                    const double x = Inside(random), y = Inside(random);
                    tile.Stroke(x, y, x - 1.2, y - 2.5, 1.0, Rgb{90, 140, 52});
                    tile.Stroke(x, y, x + 1.2, y - 2.5, 1.0, Rgb{90, 140, 52});
                }
                break;
            case 5:  // a puddle
                tile.Spot(16, 17, 6.0, 2.0, Rgb{70, 78, 92}, 0.9);
                tile.Spot(14, 15, 2.0, 1.5, Rgb{140, 150, 166}, 0.6);
                break;
            case 6:  // furrows
                for (int i = 0; i < 4; ++i) {
                    const double y = 8.0 + 5.0 * i;
                    tile.Stroke(7, y, 25, y, 1.5, Rgb{66, 46, 28}, 0.7);
                    tile.Stroke(7, y + 1.5, 25, y + 1.5, 1.0, Rgb{156, 118, 80}, 0.5);
                }
                break;
            case 7:  // stones
                tile.Pebble(12, 13, 3.0, Rgb{132, 126, 116});
                tile.Pebble(20, 19, 3.5, Rgb{118, 112, 104});
                break;
            default:
                break;
        }
    };
    return BuildSet(ground, features, 6);
}

QImage Road() {
    // Cobbles 8 pixels square in four courses, every other course set off by half a stone;
    // the pattern repeats every 32 pixels both ways.
    const PeriodicNoise noise(kTileSize, 71);
    // Joints and edges are found from the position within a stone: 0 is the joint, 1 to 7 the
    // face.
    const Ground ground = [&](int x, int y) {
        const int course = y / 8;
        // Odd courses slide by half a stone and wrap at 32, so a stone cut by the tile's edge
        // carries on at the other side: in course 1, x = 31 gives 3 and x = 0 gives 4, both in
        // stone 0. The number of courses is even, so the alternation also holds from one tile to
        // the one below.
        const int shifted = (x + (course % 2) * 4) % kTileSize;
        const int stone = shifted / 8;
        const int sx = shifted % 8;
        const int sy = y % 8;
        const double grain = noise.Fractal(x, y, 4, 16);
        if (sx == 0 || sy == 0) return Scale(Rgb{62, 58, 54}, 0.9 + 0.2 * grain);
        // Gives each stone one of four tones, 0.82, 0.91, 1.00 or 1.09. Stone 2 in course 1 yields
        // 13 % 4 = 1, hence 0.91. Using the shifted stone number keeps both halves of a wrapped
        // stone the same tone.
        const double tone = 0.82 + 0.09 * ((stone * 5 + course * 3) % 4);
        double light = 1.0;
        if (sx == 1 || sy == 1) light = 1.18;
        // Tested after the light edges, so the shadow wins in the two corners where both apply,
        // such as sx = 1 with sy = 7.
        if (sx == 7 || sy == 7) light = 0.78;
        return Scale(Rgb{150, 143, 132}, tone * light * (0.9 + 0.2 * grain));
    };
    const Features features = [](TilePainter& tile, int row, FeatureRandom& random) {
        switch (row) {
            case 1:  // moss in the joints
                for (int y = 0; y < kTileSize; ++y)
                    for (int x = 0; x < kTileSize; ++x) {
                        // Repeats the joint layout of the ground above; if the stone size or the
                        // offset changes there, it has to change here too, or the moss will grow
                        // across the stones.
                        const int shifted = (x + ((y / 8) % 2) * 4) % kTileSize;
                        // The draw comes last in the condition, so random numbers are used up by
                        // joint pixels only.
                        if ((shifted % 8 == 0 || y % 8 == 0) && random.Next() < 0.6)
                            tile.Blend(x, y, Rgb{70, 110, 44}, 0.8);
                    }
                break;
            case 2:  // a cracked stone
                tile.Stroke(13, 10, 17, 14, 1.0, Rgb{50, 46, 42});
                tile.Stroke(17, 14, 15, 19, 1.0, Rgb{50, 46, 42});
                break;
            case 3:  // a puddle
                tile.Spot(16, 16, 6.5, 2.5, Rgb{74, 88, 108}, 0.85);
                tile.Spot(14, 14, 2.0, 1.5, Rgb{150, 164, 186}, 0.5);
                break;
            case 4:  // a stone gone, earth beneath
                for (int y = 9; y < 16; ++y)
                    for (int x = 9; x < 16; ++x) tile.Blend(x, y, Rgb{92, 66, 42}, 0.95);
                break;
            case 5:  // worn smooth and pale
                tile.Spot(16, 16, 10.0, 6.0, Rgb{168, 162, 152}, 0.55);
                break;
            case 6:  // fallen leaves
                for (int i = 0; i < 5; ++i) {
                    const double x = Inside(random), y = Inside(random);
                    tile.Stroke(x - 1.2, y - 0.8, x + 1.2, y + 0.8, 1.8,
                                random.Next() < 0.5 ? Rgb{190, 110, 40} : Rgb{170, 140, 50});
                }
                break;
            case 7:  // a drain grate
                for (int y = 10; y < 22; ++y)
                    for (int x = 10; x < 22; ++x) {
                        // The grate covers pixels 10 to 21 both ways with a one-pixel rim. Inside
                        // it, the columns divisible by 3, namely 12, 15 and 18, are bars and the
                        // rest are dark slots.
                        const bool rim = x == 10 || x == 21 || y == 10 || y == 21;
                        tile.Blend(x, y,
                                   rim ? Rgb{96, 94, 92}
                                       : (x % 3 == 0 ? Rgb{84, 82, 80} : Rgb{22, 20, 20}),
                                   1.0);
                    }
                break;
            default:
                break;
        }
    };
    return BuildSet(ground, features, 7);
}

}  // namespace

// The generator's main saves each image under the name given here. The sets don't depend on one
// another, so their order in the list doesn't affect their pixels.
ImageList BuildTextureSets() {
    return {{"grass.bmp", Grass()}, {"rock.bmp", Rock()},   {"sand.bmp", Sand()},
            {"snow.bmp", Snow()},   {"water.bmp", Water()}, {"earth.bmp", Earth()},
            {"road.bmp", Road()}};
}

}  // namespace Artwork
