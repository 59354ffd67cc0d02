#pragma once
// One tool run as a child program: started with an argument vector (no shell sees the
// arguments, so a file name with spaces, quotes or a dollar sign stays one argument), its
// output and error output going straight to ours, waited for until it ends.

#include <QString>
#include <QStringList>

#include "Level/Engine/LevelBuild.h"

namespace Level {

// The program's exit code, or a failure text when it could not be started or crashed.
StepOutcome RunToolProcess(const QString& program, const QStringList& arguments);

}  // namespace Level
