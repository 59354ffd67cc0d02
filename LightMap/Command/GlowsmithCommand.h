#pragma once
// glowsmith's command line:
//   glowsmith --heightmap IN.hmp --lights LIGHTS.json (--v1 | --v2) --out OUT.lmp
//             [--preview OUT.png]
// Version 1 writes the four-corner light map, version 2 the six-vertex one the game reads.

#include <QCommandLineParser>

namespace LightMap {

void AddGlowsmithOptions(QCommandLineParser& parser);

// Exit 0 on success; 1 when a file cannot be read or written (nothing is written when an
// input is bad); 2 for missing or conflicting options.
int RunGlowsmithCommand(const QCommandLineParser& parser);

}  // namespace LightMap
