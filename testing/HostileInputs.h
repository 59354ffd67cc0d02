#pragma once
// The hostile-input rows every program is run with, and a way to run the real program: its
// exit code, whether a signal ended it, and what it wrote on stdout and stderr.

#include "testing/NobodySanitizerStage.h"
#include "testing/TempDir.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Testing {

struct ProgramResult {
    int exitCode = -1;  // -1 when a signal ended the program
    int signal = 0;
    bool timedOut = false;  // it was still running after the time allowed, and was killed
    std::string out, err;
};

// Long enough for a sanitizer build on a busy machine, short enough that a program waiting
// on a named pipe fails its row instead of hanging the suite.
inline constexpr std::chrono::seconds kProgramTimeLimit{60};

// Runs program with arguments, without a display (the command lines need none). With
// unprivileged, a root test process drops to nobody in the child first, so a read-only
// folder is read-only to the program too. A program still running after timeLimit is killed.
inline ProgramResult RunProgram(const std::filesystem::path& program,
                                const std::vector<std::string>& arguments,
                                const std::filesystem::path& scratch, bool unprivileged = false,
                                std::chrono::milliseconds timeLimit = kProgramTimeLimit) {
    const std::filesystem::path outFile = scratch / "program-stdout.txt";
    const std::filesystem::path errFile = scratch / "program-stderr.txt";
    std::vector<std::string> argv0 = {program.string()};
    argv0.insert(argv0.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : argv0) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const bool drop = unprivileged && ::geteuid() == 0;
    NobodySanitizerStage stage;
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        // The program is opened before privileges are dropped: the checkout it was built in
        // may lie in a folder nobody cannot enter, and only the file itself must be runnable.
        const int executable = ::open(argv[0], O_RDONLY);
        if (drop) {
            stage.UseInChild();
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
        }
        if (executable >= 0) ::fexecve(executable, argv.data(), environ);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ProgramResult result;
    int status = 0;
    if (child < 0) {
        ADD_FAILURE() << "could not run " << program;
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) break;
        if (ended < 0) {
            ADD_FAILURE() << "could not wait for " << program;
            return result;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            result.timedOut = true;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        ::usleep(10000);
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = ReadBytes(outFile);
    result.err = ReadBytes(errFile);
    std::error_code ignored;
    std::filesystem::remove(outFile, ignored);
    std::filesystem::remove(errFile, ignored);
    return result;
}

// What a hostile input row gives in place of a valid file.
enum class Hostile {
    Empty,        // a file of no bytes
    Truncated,    // the first half of the valid file
    RandomBytes,  // as many random bytes as the valid file has (fixed seed)
    TooLong,      // the valid file a hundred times over
    Missing,      // a path that does not exist
    Directory,    // a folder where the file should be
};

inline const char* HostileName(Hostile kind) {
    switch (kind) {
        case Hostile::Empty:
            return "Empty";
        case Hostile::Truncated:
            return "Truncated";
        case Hostile::RandomBytes:
            return "RandomBytes";
        case Hostile::TooLong:
            return "TooLong";
        case Hostile::Missing:
            return "Missing";
        case Hostile::Directory:
            return "Directory";
    }
    return "?";
}

inline constexpr Hostile kHostileKinds[] = {Hostile::Empty,       Hostile::Truncated,
                                            Hostile::RandomBytes, Hostile::TooLong,
                                            Hostile::Missing,     Hostile::Directory};

// Puts the hostile form of `valid` at path (nothing at all for Missing).
inline void MakeHostile(Hostile kind, const std::string& valid, const std::filesystem::path& path) {
    switch (kind) {
        case Hostile::Empty:
            WriteBytes(path, "");
            break;
        case Hostile::Truncated:
            WriteBytes(path, valid.substr(0, valid.size() / 2));
            break;
        case Hostile::RandomBytes: {
            std::mt19937 random(20261220);
            std::string bytes(valid.size(), '\0');
            for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
            WriteBytes(path, bytes);
            break;
        }
        case Hostile::TooLong: {
            std::string bytes;
            bytes.reserve(valid.size() * 100);
            for (int i = 0; i < 100; ++i) bytes += valid;
            WriteBytes(path, bytes);
            break;
        }
        case Hostile::Missing:
            break;
        case Hostile::Directory:
            std::filesystem::create_directories(path);
            break;
    }
}

// A sanitizer report in a program's stderr, as it reads when the report is not sent to a log
// file instead.
inline bool HasSanitizerReport(const std::string& text) {
    return text.find("ERROR: AddressSanitizer") != std::string::npos ||
           text.find("ERROR: LeakSanitizer") != std::string::npos ||
           text.find("runtime error:") != std::string::npos;
}

// One row of a program's hostile-input table: the arguments, the documented exit code, and
// whether the output file is then in place. A failing row must name `named` on stderr and
// leave nothing under the output's name. Before the run the output is removed, unless the
// row plants something there itself (plant); check looks at what the run left.
struct HostileRow {
    std::string name;
    std::vector<std::string> arguments;
    int exitCode = 1;
    std::string named;
    std::filesystem::path output;
    bool unprivileged = false;
    // When not 0, stderr must be no longer: a message quotes a huge bad value only in part.
    std::size_t maxErrorBytes = 0;
    std::string reason{};  // when not empty, a failing row's stderr must hold it too
    std::function<void()> plant{};
    std::function<void()> check{};
    // The output's name holds something the row put there (one of the program's inputs, a
    // named pipe): a failing row must leave it as it was, what it is and what it holds.
    bool outputKept = false;
};

// What is at a name, for comparing before and after a run: its kind (a link stays a link),
// and a regular file's bytes. Nothing else is opened: reading a named pipe would wait.
inline std::string Snapshot(const std::filesystem::path& path) {
    std::error_code code;
    const auto own = std::filesystem::symlink_status(path, code).type();
    const auto followed = std::filesystem::status(path, code).type();
    std::string text = std::to_string(static_cast<int>(own)) + "/" +
                       std::to_string(static_cast<int>(followed)) + ":";
    if (followed == std::filesystem::file_type::regular) text += ReadBytes(path);
    return text;
}

// The safe writer's hidden temporary files in folder.
inline std::size_t TemporaryFileCount(const std::filesystem::path& folder) {
    std::size_t count = 0;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 5 && name[0] == '.' && name.compare(name.size() - 5, 5, ".part") == 0) {
            ++count;
        }
    }
    return count;
}

inline void ExpectRow(const std::filesystem::path& program, const HostileRow& row,
                      const std::filesystem::path& scratch) {
    SCOPED_TRACE(row.name);
    const std::filesystem::path& output = row.output;
    std::error_code ignored;
    if (row.plant) {
        row.plant();
    } else {
        std::filesystem::remove(output, ignored);
    }
    const std::string before = row.outputKept ? Snapshot(output) : std::string();
    const std::filesystem::path folder =
        output.has_parent_path() ? output.parent_path() : std::filesystem::path(".");
    const std::size_t temporaryBefore = TemporaryFileCount(folder);
    const ProgramResult result = RunProgram(program, row.arguments, scratch, row.unprivileged);
    EXPECT_FALSE(result.timedOut) << "still running after " << kProgramTimeLimit.count() << " s";
    EXPECT_EQ(result.signal, 0) << result.err;
    EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
    EXPECT_FALSE(HasSanitizerReport(result.err)) << result.err;
    if (row.exitCode == 0) {
        EXPECT_TRUE(std::filesystem::is_regular_file(output)) << output;
    } else {
        EXPECT_NE(result.err.find(row.named), std::string::npos)
            << "stderr does not name " << row.named << ":\n"
            << result.err;
        EXPECT_NE(result.err.find(row.reason), std::string::npos)
            << "stderr does not say " << row.reason << ":\n"
            << result.err.substr(0, 2000);
        if (row.outputKept) {
            EXPECT_TRUE(Snapshot(output) == before) << output << " was changed";
        } else {
            EXPECT_FALSE(std::filesystem::exists(output)) << output << " was left behind";
        }
    }
    EXPECT_LE(TemporaryFileCount(folder), temporaryBefore)
        << "a temporary file was left in " << folder;
    if (row.maxErrorBytes != 0) {
        EXPECT_LE(result.err.size(), row.maxErrorBytes) << result.err.substr(0, 2000);
    }
    if (row.check) row.check();
}

// The rows every program shares for one input: each hostile kind in place of a valid file.
// `accepted` lists the kinds the format's own rules take (exit 0); `makeArguments` gets the
// hostile input's path.
template <typename MakeArguments>
void AddInputRows(std::vector<HostileRow>& rows, const std::string& input, const std::string& valid,
                  const std::filesystem::path& folder, const std::vector<Hostile>& accepted,
                  const std::filesystem::path& output, MakeArguments makeArguments) {
    for (const Hostile kind : kHostileKinds) {
        const std::filesystem::path path = folder / (std::string(HostileName(kind)) + "-" + input);
        MakeHostile(kind, valid, path);
        HostileRow row;
        row.name = input + " " + HostileName(kind);
        row.arguments = makeArguments(path.string());
        row.exitCode = 1;
        for (const Hostile ok : accepted) {
            if (ok == kind) row.exitCode = 0;
        }
        row.named = path.filename().string();
        row.output = output;
        rows.push_back(row);
    }
}

// The rows for an input that is no file at all, refused by name: a named pipe (reading it
// would wait for a writer for ever) and a device that never ends. makeArguments gets the path.
template <typename MakeArguments>
void AddNotRegularRows(std::vector<HostileRow>& rows, const std::string& input,
                       const std::filesystem::path& folder, const std::filesystem::path& output,
                       MakeArguments makeArguments) {
    const std::filesystem::path pipe = folder / ("Fifo-" + input);
    std::error_code ignored;
    std::filesystem::remove(pipe, ignored);
    if (::mkfifo(pipe.c_str(), 0666) != 0) ADD_FAILURE() << "cannot make the named pipe " << pipe;
    rows.push_back({input + " Fifo", makeArguments(pipe.string()), 1, pipe.filename().string(),
                    output, false, 0, "it is a named pipe, not a regular file"});
    rows.push_back({input + " Device", makeArguments("/dev/zero"), 1, "/dev/zero", output, false, 0,
                    "it is a device, not a regular file"});
}

// The rows of a JSON settings file that is not one a person or a tool would write: larger
// than any (2 MiB of zero bytes), nested far deeper than any, and holding a key or a text
// of 100 000 characters, which the message may quote only in part.
template <typename MakeArguments>
void AddJsonSettingsRows(std::vector<HostileRow>& rows, const std::string& input,
                         const std::filesystem::path& folder, const std::filesystem::path& output,
                         MakeArguments makeArguments) {
    const std::string longText(100000, 'x');
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"Zeros", std::string(2 * 1024 * 1024, '\0'), "is larger than 1 MiB"},
        {"Deep", std::string(100000, '[') + std::string(100000, ']'), "nested more than 64 deep"},
        {"LongKey", "{\"" + longText + "\": 1}", "unknown"},
        {"LongToken", "{\"" + longText, "not valid JSON"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = folder / (std::string(c.name) + "-" + input);
        WriteBytes(path, c.bytes);
        rows.push_back({input + " " + c.name, makeArguments(path.string()), 1,
                        path.filename().string(), output, false, 400, c.reason});
    }
}

// The rows of an output that is already there and is kept what it is: a symbolic link to an
// existing file (the file it leads to gets the new content, the link stays a link) and a file
// of mode 0600 (it stays 0600). The new content is what a first row writes to a plain new file
// of its own. makeArguments gets the output path to use.
template <typename MakeArguments>
void AddKeptOutputRows(std::vector<HostileRow>& rows, const std::filesystem::path& folder,
                       const std::string& outputName, MakeArguments makeArguments) {
    namespace fs = std::filesystem;
    const fs::path plain = folder / ("plain-" + outputName);
    rows.push_back(
        {outputName + ": a new plain file", makeArguments(plain.string()), 0, "", plain, false});
    const fs::path real = folder / "linked" / outputName;
    const fs::path link = folder / ("link-" + outputName);
    HostileRow linked{outputName + ": a link to an existing file",
                      makeArguments(link.string()),
                      0,
                      "",
                      link,
                      false};
    linked.plant = [real, link] {
        fs::create_directories(real.parent_path());
        WriteBytes(real, "the file behind the link");
        std::error_code ignored;
        fs::remove(link, ignored);
        fs::create_symlink(fs::path("linked") / real.filename(), link);
    };
    linked.check = [real, link, plain] {
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << link << " is no longer a link";
        EXPECT_EQ(fs::read_symlink(link), fs::path("linked") / real.filename());
        EXPECT_TRUE(ReadBytes(real) == ReadBytes(plain)) << real << " did not get the new content";
    };
    rows.push_back(linked);
    const fs::path privateFile = folder / ("private-" + outputName);
    HostileRow kept{outputName + ": a file of mode 0600",
                    makeArguments(privateFile.string()),
                    0,
                    "",
                    privateFile,
                    false};
    kept.plant = [privateFile] {
        WriteBytes(privateFile, "an earlier private file");
        fs::permissions(privateFile, fs::perms::owner_read | fs::perms::owner_write);
    };
    kept.check = [privateFile, plain] {
        EXPECT_EQ(fs::status(privateFile).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(ReadBytes(privateFile) == ReadBytes(plain))
            << privateFile << " did not get the new content";
    };
    rows.push_back(kept);
}

// The rows of an output that is no regular file: a named pipe and a socket at its name are
// refused by name and stay what they are (a plain file in their place would cut off whatever
// reads the pipe or listens on the socket).
template <typename MakeArguments>
void AddSpecialOutputRows(std::vector<HostileRow>& rows, const std::filesystem::path& folder,
                          const std::string& outputName, MakeArguments makeArguments) {
    namespace fs = std::filesystem;
    const fs::path pipe = folder / ("fifo-" + outputName);
    HostileRow piped{outputName + ": a named pipe",
                     makeArguments(pipe.string()),
                     1,
                     pipe.filename().string(),
                     pipe,
                     false,
                     0,
                     "not a regular file"};
    piped.plant = [pipe] {
        std::error_code ignored;
        fs::remove(pipe, ignored);
        if (::mkfifo(pipe.c_str(), 0666) != 0) ADD_FAILURE() << "cannot make " << pipe;
    };
    piped.outputKept = true;
    rows.push_back(piped);
    const fs::path socketPath = folder / ("sock-" + outputName);
    HostileRow socketRow{outputName + ": a socket",
                         makeArguments(socketPath.string()),
                         1,
                         socketPath.filename().string(),
                         socketPath,
                         false,
                         0,
                         "not a regular file"};
    socketRow.plant = [socketPath] {
        std::error_code ignored;
        fs::remove(socketPath, ignored);
        // A socket's own path must fit sockaddr_un: it is made under a short name and then
        // moved into place, which keeps it a socket.
        char shortFolder[] = "/tmp/bvsock-XXXXXX";
        if (::mkdtemp(shortFolder) == nullptr) {
            ADD_FAILURE() << "no folder for a socket";
            return;
        }
        const fs::path made = fs::path(shortFolder) / "s";
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, made.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ADD_FAILURE() << "cannot make a socket";
        if (fd >= 0) ::close(fd);  // the socket file stays
        fs::rename(made, socketPath, ignored);
        if (ignored) ADD_FAILURE() << "cannot move the socket to " << socketPath;
        fs::remove(shortFolder, ignored);
    };
    socketRow.outputKept = true;
    rows.push_back(socketRow);
}

// The rows of output names as long as the file system takes (255 bytes, and 240): the hidden
// temporary file beside them is longer still and must be named otherwise.
template <typename MakeArguments>
void AddLongOutputNameRows(std::vector<HostileRow>& rows, const std::filesystem::path& folder,
                           const std::string& extension, MakeArguments makeArguments) {
    for (const std::size_t length : {std::size_t{240}, std::size_t{255}}) {
        const std::string name = std::string(length - extension.size(), 'n') + extension;
        const std::filesystem::path path = folder / name;
        rows.push_back({"output name of " + std::to_string(length) + " bytes",
                        makeArguments(path.string()), 0, "", path, false});
    }
}

// One of a program's inputs, as the output rows below name it.
struct NamedInput {
    std::string role;  // "--lights": for the row's name
    std::filesystem::path path;
};

// The rows of an output that is one of the program's inputs, given as the input's own name,
// through a symbolic link, a hard link and another spelling ("folder/./name"): each is
// refused (exit 1, naming the output and "is the same file as") and the input is left as it
// was. makeArguments gets the output path to use; the input it names stays in place.
template <typename MakeArguments>
void AddOutputIsInputRows(std::vector<HostileRow>& rows, const std::string& output,
                          const std::vector<NamedInput>& inputs, MakeArguments makeArguments) {
    namespace fs = std::filesystem;
    for (const NamedInput& input : inputs) {
        const fs::path folder = input.path.parent_path();
        const fs::path link = folder / ("symlink-to-" + input.path.filename().string());
        const fs::path hard = folder / ("hardlink-to-" + input.path.filename().string());
        const fs::path spelled = folder / "." / input.path.filename();
        const struct {
            const char* how;
            fs::path path;
            std::function<void()> plant;
        } spellings[] = {
            {"itself", input.path, [] {}},
            {"a link to it", link,
             [link, input] {
                 std::error_code ignored;
                 fs::remove(link, ignored);
                 fs::create_symlink(input.path.filename(), link);
             }},
            {"a hard link to it", hard,
             [hard, input] {
                 std::error_code ignored;
                 fs::remove(hard, ignored);
                 fs::create_hard_link(input.path, hard);
             }},
            {"another spelling", spelled, [] {}},
        };
        for (const auto& spelling : spellings) {
            HostileRow row{output + " is " + input.role + ", " + spelling.how,
                           makeArguments(spelling.path.string()),
                           1,
                           spelling.path.filename().string(),
                           spelling.path,
                           false,
                           0,
                           "is the same file as"};
            const fs::path kept = input.path;
            const std::string bytes = ReadBytes(input.path);
            const auto plantName = spelling.plant;
            row.plant = [plantName] { plantName(); };
            row.check = [kept, bytes] {
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kept))) << kept;
                EXPECT_TRUE(ReadBytes(kept) == bytes) << kept << " was changed";
            };
            row.outputKept = true;
            rows.push_back(row);
        }
    }
}

// The output rows: a destination folder that does not exist, one that is read-only, the kept
// outputs, the outputs that are no regular file and the longest output names above. makeArguments
// gets the output path to use.
template <typename MakeArguments>
void AddOutputRows(std::vector<HostileRow>& rows, const std::filesystem::path& folder,
                   const std::string& outputName, MakeArguments makeArguments) {
    const std::filesystem::path missing = folder / "no-such-folder" / outputName;
    rows.push_back({"output folder missing", makeArguments(missing.string()), 1,
                    missing.parent_path().string(), missing, false});
    const std::filesystem::path locked = folder / "read-only";
    std::filesystem::create_directories(locked);
    std::filesystem::permissions(
        locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                    std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    rows.push_back({"output folder read-only", makeArguments((locked / outputName).string()), 1,
                    outputName, locked / outputName, true});
    AddKeptOutputRows(rows, folder, outputName, makeArguments);
    AddSpecialOutputRows(rows, folder, outputName, makeArguments);
    const std::size_t dot = outputName.rfind('.');
    AddLongOutputNameRows(rows, folder,
                          dot == std::string::npos ? std::string() : outputName.substr(dot),
                          makeArguments);
}

}  // namespace Testing
