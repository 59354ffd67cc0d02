/*
 * Starts a child program with a merged environment and sees to its end. A failed spawn leaves pid_
 * at 0, which makes Running() false and the destructor do nothing. Running() also reaps the child
 * and notes that in ended_, so a pid the system may have given to another process is not waited
 * for or signalled.
 */
#include "bench/GameProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

extern char** environ;

namespace Bench {

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
    std::vector<std::string> variables = environment;
    for (char** inherited = environ; *inherited != nullptr; ++inherited) {
        const char* equals = std::strchr(*inherited, '=');
        const std::size_t nameLength = equals ? static_cast<std::size_t>(equals - *inherited) : 0;
        bool replaced = false;
        // Compares whole names: for an inherited "DISPLAY=:0" the length is 7, and "DISPLAY=:5"
        // replaces it because its character 7 is '=' and the first 7 match.
        for (const std::string& own : environment) {
            replaced = replaced || (own.size() > nameLength && own[nameLength] == '=' &&
                                    own.compare(0, nameLength, *inherited, nameLength) == 0);
        }
        if (!replaced) variables.emplace_back(*inherited);
    }
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    // Pointers are taken only now, as growing either vector could move its strings.
    for (std::string& word : words) argv.push_back(word.data());
    for (std::string& variable : variables) envp.push_back(variable.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    startedAt_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
                     .count();
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        pid_ = 0;
}

bool GameProcess::Running() {
    if (pid_ <= 0 || ended_) return false;
    int status = 0;
    ended_ = waitpid(pid_, &status, WNOHANG) == pid_;
    return !ended_;
}

GameProcess::~GameProcess() {
    if (!Running()) return;
    kill(pid_, SIGTERM);
    // Up to 200 polls 10 ms apart, ending early once Running() has reaped the child.
    for (int wait = 0; wait < 200 && Running(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (Running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace Bench
