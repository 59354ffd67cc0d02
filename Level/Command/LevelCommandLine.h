#pragma once
// brassvolt-level LEVEL-FOLDER [--program-dir DIR]
//
// Makes levels/<name>.dat in the program directory from the level folder <name>/ (see
// LevelFolder.h) through the four tools' command lines (LevelSteps.h), each found beside
// brassvolt-level itself. Every command line is printed before it runs; the intermediate
// maps live in a scratch folder that is removed afterwards. Exit 0 when the archive is in
// place; 1 when the folder, its name, the program directory or a tool is not right, or a step
// failed (the tool's own message, then which step stopped the build; an archive already of
// that name is left as it was); 2 for a usage error.

#include <QCommandLineParser>

namespace Level {

void AddLevelOptions(QCommandLineParser& parser);
int RunLevelCommand(const QCommandLineParser& parser);

}  // namespace Level
