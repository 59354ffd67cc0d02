#pragma once
// contourist's command line:
//   contourist --import PICTURE --export OUT.hmp [--preview OUT.png]
//   contourist --import-hmp IN.hmp --export OUT.hmp [--preview OUT.png]
// The same engine as the window; no display is needed.

#include <QCommandLineParser>

namespace HeightMap {

void AddContouristOptions(QCommandLineParser& parser);

// Runs a parsed command line. Returns 0 on success, 1 when a file cannot be read or written
// (the message names it; no output file is left behind) and 2 for a wrong combination of
// options.
int RunContouristCommand(const QCommandLineParser& parser);

}  // namespace HeightMap
