#pragma once
// Runs another program and waits for it: its arguments handed over as the bytes they are
// (no shell sees them, and no text conversion: a file name that is not UTF-8 reaches the
// child unchanged, which QProcess cannot promise), its standard input, output and error
// output ours.

#include <filesystem>
#include <string>
#include <vector>

namespace Platform::Process {

struct ChildOutcome {
    bool started = false;
    int exitCode = -1;  // when it ended by itself
    int signal = 0;     // the signal that ended it, or 0
    std::string error;  // why it could not be started, or the signal that ended it
};

ChildOutcome RunChildProgram(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments);

}  // namespace Platform::Process
