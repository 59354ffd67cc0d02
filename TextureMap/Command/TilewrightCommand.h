#pragma once
// tilewright's command line: generate a texture map from a height map and a rules file, and
// optionally a preview picture of it, with no window.
//
//   tilewright --heightmap IN.hmp --rules RULES.json --export OUT.tmp [--preview OUT.png]

#include <QCommandLineParser>

namespace TextureMap {

void AddTilewrightOptions(QCommandLineParser& parser);

// Runs a parsed command line; returns the exit code (0 done, 1 a file failed, 2 usage). On
// failure no output file is written.
int RunTilewrightCommand(const QCommandLineParser& parser);

}  // namespace TextureMap
