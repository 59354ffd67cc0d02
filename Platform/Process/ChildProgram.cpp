/*
 * Spawns the child with our environment and blocks until it ends. The outcome tells apart a child
 * that never started, one that exited with a code and one killed by a signal.
 */
#include "Platform/Process/ChildProgram.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>

extern char** environ;

namespace Platform::Process {

ChildOutcome RunChildProgram(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {program.native()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `words`, which must not change or go away before the
    // spawn.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    ChildOutcome outcome;
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) {
        // posix_spawn returns its error number, so errno is not consulted.
        outcome.error = std::strerror(spawned);
        return outcome;
    }
    outcome.started = true;
    int status = 0;
    // A signal handled here can interrupt the wait; asking again keeps the child from being left
    // unreaped.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            outcome.error = std::strerror(errno);
            return outcome;
        }
    }
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
        outcome.error = "killed by signal " + std::to_string(outcome.signal) + ", " +
                        ::strsignal(outcome.signal);
    }
    return outcome;
}

}  // namespace Platform::Process
