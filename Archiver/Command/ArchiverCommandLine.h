#pragma once
// archiver --out LEVEL.dat [--light F.lmp] [--height F.hmp] [--texture F.tmp] [--object F.omp]
//
// Packs the given files into LEVEL.dat in the order light, texture, height, object, exactly
// as the window's "&Compile" does. Exit 0 when the archive is in place, 1 with the packer's
// error text on stderr when it failed or with the refusal when the request makes no level
// (no file to pack, an archive name with no base name: see RefusalOf; an archive already of
// that name is left as it was), 2 for a usage error. A file whose base name differs from the
// archive's gets a warning on stderr (the game would not find it) and is packed.

#include <QCommandLineParser>

namespace Archiver {

void AddArchiverOptions(QCommandLineParser& parser);
int RunArchiverCommand(const QCommandLineParser& parser);

}  // namespace Archiver
